/*
 * Unit tests for NodeBridge over RecordingDevicePlatform, which logs every device operation and
 * answers from what the test set up. SetUp gives control codes 1 (INIT) and 2 (GET_BASE) patterned
 * 40-byte replies, so each word copied into the init block shows which reply and offset it came
 * from. Each test then checks the order and arguments of the recorded calls, the value returned,
 * and what the block holds afterwards. Success, failing control calls, a failing open and the
 * zero-handle shortcut are all covered.
 */
#include "node_bridge.h"

#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "node_pool_table.h"
#include "recording_device_platform.h"

namespace {

using Call = RecordingDevicePlatform::Call;

// 40 reply bytes, byte i holding first + i: every word tells where it came
// from.
std::vector<uint8_t> patternReply(uint8_t first) {
  std::vector<uint8_t> reply(40);
  for (size_t i = 0; i < reply.size(); ++i) {
    reply[i] = uint8_t(first + i);
  }
  return reply;
}

std::vector<uint8_t> bytesOf(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

class NodeBridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    block.window = 0x00010040;
    block.message = 2024;
    block.totalBytes = 30000;
    // The block carries the table's address as a 32-bit value; the first test expects the
    // SET_POOLS input to be the 512 bytes found at that address.
    block.poolTable = uint32_t(reinterpret_cast<uintptr_t>(&table));
    // One nonzero row makes the table's bytes tell apart from an all-zero table in the SET_POOLS
    // comparison.
    table.rows[60] = {16, 256};
    // INIT reply bytes run 0x00 to 0x27 and GET_BASE bytes 0x80 to 0xA7, so the two replies never
    // share a byte value.
    platform.replies[1] = patternReply(0x00);
    platform.replies[2] = patternReply(0x80);
  }

  // Only control calls are kept, in the order issued; opens, closes and fast calls are skipped.
  std::vector<uint32_t> controlCodes() const {
    std::vector<uint32_t> codes;
    for (const Call& call : platform.calls) {
      if (call.operation == RecordingDevicePlatform::DEVICE_IO_CONTROL) {
        codes.push_back(call.code);
      }
    }
    return codes;
  }

  bool closed() const {
    for (const Call& call : platform.calls) {
      if (call.operation == RecordingDevicePlatform::CLOSE_HANDLE) {
        return true;
      }
    }
    return false;
  }

  // platform is declared before bridge, so it is constructed first and already exists when bridge
  // is given it.
  RecordingDevicePlatform platform;
  NodeBridge bridge{platform};
  NodePoolTable table = {};
  DeviceInitBlock block = {};
};

TEST_F(NodeBridgeTest, InitOpensTheDeviceThenInitGetBaseAndSetPools) {
  EXPECT_EQ(0u, bridge.initVxD(&block));

  // One open and three control calls, and no close: on success the handle stays open.
  ASSERT_EQ(4u, platform.calls.size());
  const Call& open = platform.calls[0];
  EXPECT_EQ(RecordingDevicePlatform::CREATE_FILE, open.operation);
  EXPECT_EQ("\\\\.\\ZNodVxD.VXD", open.path);
  EXPECT_EQ(0u, open.access);
  EXPECT_EQ(0u, open.sharing);
  EXPECT_EQ(3u, open.disposition);  // OPEN_EXISTING
  EXPECT_EQ(0x04000000u, open.flags);  // FILE_FLAG_DELETE_ON_CLOSE

  // INIT, GET_BASE, then SET_POOLS as code 5, all on the handle that createFile returned.
  EXPECT_EQ(std::vector<uint32_t>({1, 2, 5}), controlCodes());
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(0x00C0FFEEu, platform.calls[i].device);
    EXPECT_EQ(40u, platform.calls[i].outputSize);
  }

  // INIT sees the block with the handle, GET_BASE also with initResult.
  DeviceInitBlock sent;
  // The 36 input bytes are the block itself, and by the time INIT is sent its device field already
  // holds the opened handle.
  ASSERT_EQ(36u, platform.calls[1].input.size());
  memcpy(&sent, platform.calls[1].input.data(), 36);
  EXPECT_EQ(0x00C0FFEEu, sent.device);
  EXPECT_EQ(0u, sent.initResult);
  EXPECT_EQ(30000u, sent.totalBytes);
  ASSERT_EQ(36u, platform.calls[2].input.size());
  memcpy(&sent, platform.calls[2].input.data(), 36);
  // INIT reply bytes 20 to 23 are 0x14 to 0x17, read little-endian as 0x17161514; GET_BASE
  // receives that in the block while queueBase is still 0.
  EXPECT_EQ(0x17161514u, sent.initResult);
  EXPECT_EQ(0u, sent.queueBase);

  EXPECT_EQ(bytesOf(&table, 512), platform.calls[3].input);
  EXPECT_FALSE(closed());
}

TEST_F(NodeBridgeTest, InitCopiesTheReplyFieldsAndNothingElse) {
  ASSERT_EQ(0u, bridge.initVxD(&block));

  EXPECT_EQ(0x00010040u, block.window);
  EXPECT_EQ(2024u, block.message);
  EXPECT_EQ(30000u, block.totalBytes);
  EXPECT_EQ(0x00C0FFEEu, block.device);
  EXPECT_EQ(0x93929190u, block.queueBase);    // GET_BASE, offset 16
  EXPECT_EQ(0x17161514u, block.initResult);   // INIT, offset 20
  EXPECT_EQ(0x9B9A9998u, block.baseResult1);  // GET_BASE, offset 24
  EXPECT_EQ(0x9D9Cu, block.baseResult2);      // GET_BASE, offset 28, low half
  EXPECT_EQ(0xA1A0u, block.baseResult3);      // GET_BASE, offset 32, low half
  EXPECT_EQ(uint32_t(reinterpret_cast<uintptr_t>(&table)), block.poolTable);
}

TEST_F(NodeBridgeTest, AFailingControlCallReturns50AndKeepsWhatCameBefore) {
  struct Case {
    uint32_t failingCode;
    std::vector<uint32_t> codesIssued;
    uint32_t initResult, queueBase, baseResult1;
    uint16_t baseResult2, baseResult3;
  } cases[] = {
      {1, {1}, 0, 0, 0, 0, 0},
      {2, {1, 2}, 0x17161514, 0, 0, 0, 0},
      {5, {1, 2, 5}, 0x17161514, 0x93929190, 0x9B9A9998, 0x9D9C, 0xA1A0},
  };
  // The recording platform writes a reply even when the call then fails, yet the case for code 1
  // still expects initResult 0, so a failing call's reply is never copied. Each later case keeps
  // the fields from the calls that succeeded before it, and no case closes the handle.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingCode);
    // A fresh platform per case keeps earlier cases' calls out of the log.
    RecordingDevicePlatform failing;
    failing.replies = platform.replies;
    failing.failingCodes = {c.failingCode};
    DeviceInitBlock b = block;

    EXPECT_EQ(50u, NodeBridge(failing).initVxD(&b));

    // Copying the log into the fixture's platform lets controlCodes and closed read it.
    platform.calls = failing.calls;
    EXPECT_EQ(c.codesIssued, controlCodes());
    EXPECT_FALSE(closed());
    EXPECT_EQ(0x00C0FFEEu, b.device);
    EXPECT_EQ(c.initResult, b.initResult);
    EXPECT_EQ(c.queueBase, b.queueBase);
    EXPECT_EQ(c.baseResult1, b.baseResult1);
    EXPECT_EQ(c.baseResult2, b.baseResult2);
    EXPECT_EQ(c.baseResult3, b.baseResult3);
  }
}

TEST_F(NodeBridgeTest, AFailedOpenReturnsItsErrorAndLeavesTheBlock) {
  platform.handle = 0;
  // A zero handle makes the open fail, and initVxD hands back the platform's error value
  // unchanged.
  platform.openError = 1168;
  DeviceInitBlock before = block;

  EXPECT_EQ(1168u, bridge.initVxD(&block));

  EXPECT_EQ(1u, platform.calls.size());
  // Byte-for-byte: not even the device field is written when the open fails.
  EXPECT_EQ(0, memcmp(&before, &block, sizeof(block)));
}

TEST_F(NodeBridgeTest, UninitSendsTheValueAndClosesWhateverTheDeviceSays) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    platform.calls.clear();
    platform.failingCodes.clear();
    if (fails) {
      platform.failingCodes.insert(3);
    }

    // 0 whether the control call succeeds or fails, and the close follows in both cases.
    EXPECT_EQ(0u, bridge.uninitVxD(0x00C0FFEE, 0x00010040));

    ASSERT_EQ(2u, platform.calls.size());
    EXPECT_EQ(3u, platform.calls[0].code);
    EXPECT_EQ(0x00C0FFEEu, platform.calls[0].device);
    // The value 0x00010040 is sent as four little-endian bytes.
    EXPECT_EQ(std::vector<uint8_t>({0x40, 0x00, 0x01, 0x00}),
              platform.calls[0].input);
    EXPECT_EQ(40u, platform.calls[0].outputSize);
    EXPECT_EQ(RecordingDevicePlatform::CLOSE_HANDLE,
              platform.calls[1].operation);
    EXPECT_EQ(0x00C0FFEEu, platform.calls[1].device);
  }
}

TEST_F(NodeBridgeTest, WakeUpReturnsOneWhateverTheDeviceSays) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    platform.calls.clear();
    platform.failingCodes.clear();
    if (fails) {
      platform.failingCodes.insert(4);
    }

    // 1 both when the control call succeeds and when it fails.
    EXPECT_EQ(1u, bridge.wakeUp(0x00C0FFEE));

    ASSERT_EQ(1u, platform.calls.size());
    EXPECT_EQ(4u, platform.calls[0].code);
    EXPECT_TRUE(platform.calls[0].input.empty());
    EXPECT_EQ(40u, platform.calls[0].outputSize);
  }
}

TEST_F(NodeBridgeTest, AZeroHandleReachesNoDevice) {
  uint32_t out = 0x5555;
  struct Case {
    const char* name;
    std::function<uint32_t()> call;
    uint32_t result;
  } cases[] = {
      {"uninit", [&] { return bridge.uninitVxD(0, 1); }, 0},
      {"wakeUp", [&] { return bridge.wakeUp(0); }, 0},
      {"getQueueCtr", [&] { return bridge.getQueueCtr(0, 1); }, 0xFFFFFFFF},
      {"moveTo", [&] { return bridge.moveTo(0, 58, 43); }, 0},
      {"getNode", [&] { return bridge.getNode(0, 58); }, 0},
      {"getMasterNode", [&] { return bridge.getMasterNode(0, &out); }, 0},
      {"flushNodes", [&] { return bridge.flushNodes(0, 1, 2); }, 0},
      {"mCount", [&] { return bridge.mCount(0, 1, 2); }, 0},
      {"sanityCheck", [&] { return bridge.sanityCheck(0); }, 0xFFFFFFFF},
  };
  // A nonzero gate answer would change the results if any fast call got through; the empty log
  // shows none did.
  platform.gateAnswer = {0x12345678, 0, 0x9ABCDEF0};
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.call()) << c.name;
  }
  EXPECT_TRUE(platform.calls.empty());
  EXPECT_EQ(0x5555u, out);
}

TEST_F(NodeBridgeTest, FastCallsLoadTheFunctionWordAndReturnEax) {
  uint32_t out = 0;
  // raised holds EAX, EBX and ECX as the bridge should raise them. EAX differs per function in its
  // high half, 6 to 0x0C, with 0x18AA as the low half throughout. EBX and ECX carry the first and
  // second arguments, 0 where there are none. The handle 7 goes into no register; it only needs to
  // be nonzero.
  struct Case {
    const char* name;
    std::function<uint32_t()> call;
    GateRegisters raised;
  } cases[] = {
      {"getQueueCtr", [&] { return bridge.getQueueCtr(7, 45); }, {0x000618AA, 45, 0}},
      {"moveTo", [&] { return bridge.moveTo(7, 58, 43); }, {0x000718AA, 58, 43}},
      {"getNode", [&] { return bridge.getNode(7, 46); }, {0x000818AA, 46, 0}},
      {"flushNodes", [&] { return bridge.flushNodes(7, 3, 4); }, {0x000918AA, 3, 4}},
      {"mCount", [&] { return bridge.mCount(7, 5, 6); }, {0x000A18AA, 5, 6}},
      {"getMasterNode", [&] { return bridge.getMasterNode(7, &out); }, {0x000B18AA, 0, 0}},
      {"sanityCheck", [&] { return bridge.sanityCheck(7); }, {0x000C18AA, 0, 0}},
  };
  platform.gateAnswer = {0x89ABCDEF, 0, 0x01234567};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.calls.clear();

    // Every fast call returns the gate's EAX unchanged.
    EXPECT_EQ(0x89ABCDEFu, c.call());

    ASSERT_EQ(1u, platform.calls.size());
    const GateRegisters& raised = platform.calls[0].registers;
    EXPECT_EQ(c.raised.eax, raised.eax);
    EXPECT_EQ(c.raised.ebx, raised.ebx);
    EXPECT_EQ(c.raised.ecx, raised.ecx);
  }
  EXPECT_EQ(0x01234567u, out);  // ECX of getMasterNode
}

}  // namespace
