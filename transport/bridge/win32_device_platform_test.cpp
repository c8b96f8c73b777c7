// The real build of the library on a machine without the node device. The
// device's gate is stood in for by an exception handler: raising interrupt
// 0x48 from user mode faults, and the handler answers as the gate would.
#include <windows.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "nodvxd_library.h"

namespace {

// Records the full context of each raised gate, along with the EAX and ECX values the handler
// writes back as the device's answer.
struct GateStandIn {
  std::vector<CONTEXT> raised;
  DWORD eaxAnswer = 0;
  DWORD ecxAnswer = 0;
};
// The vectored handler takes no context argument, so its state is global, and SetUp resets it
// before each test.
GateStandIn gate;

LONG CALLBACK answerGate(EXCEPTION_POINTERS* exception) {
  CONTEXT* context = exception->ContextRecord;
  const uint8_t* instruction = reinterpret_cast<const uint8_t*>(context->Eip);
  // Only the two-byte int 0x48 instruction is answered, and any other exception is passed on to
  // the next handler.
  if (instruction[0] != 0xCD || instruction[1] != 0x48) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  gate.raised.push_back(*context);
  context->Eax = gate.eaxAnswer;
  context->Ecx = gate.ecxAnswer;
  // Stepping past the two instruction bytes resumes the thread as if the gate had returned.
  context->Eip += 2;
  return EXCEPTION_CONTINUE_EXECUTION;
}

class Win32DevicePlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.load("nodvxd.dll"));
    gate = GateStandIn();
    // Passing 1 puts the handler first in the chain, so it sees the fault before any other
    // handler.
    handler = AddVectoredExceptionHandler(1, answerGate);
  }
  void TearDown() override { RemoveVectoredExceptionHandler(handler); }

  NodVxdLibrary library;
  void* handler = nullptr;
};

TEST_F(Win32DevicePlatformTest, WithoutTheDeviceInitReturnsTheOpenError) {
  // This open confirms the device is absent and captures the open error that initVxD is expected
  // to return.
  HANDLE probe = CreateFileA("\\\\.\\ZNodVxD.VXD", 0, 0, nullptr,
                             OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_EQ(INVALID_HANDLE_VALUE, probe) << "this machine has the device";
  DWORD openError = GetLastError();
  DeviceInitBlock block = {};
  block.window = 0x1234;
  block.message = 2024;
  block.totalBytes = 30000;
  block.poolTable = 0x5678;
  DeviceInitBlock before = block;

  uint32_t result = library.initVxD(&block);

  EXPECT_EQ(openError, result);
  EXPECT_NE(0u, result);
  EXPECT_EQ(0u, block.device);
  // Apart from device staying 0, no other field of the block is written on failure.
  EXPECT_EQ(0, memcmp(&before, &block, sizeof(block)));
}

TEST_F(Win32DevicePlatformTest, FastCallsRaiseTheGateWithTheirRegisters) {
  gate.eaxAnswer = 0x0BADF00D;
  gate.ecxAnswer = 0x00C0FFEE;
  uint32_t out = 0;

  EXPECT_EQ(0x0BADF00Du, library.moveTo(1, 58, 43));
  EXPECT_EQ(0x0BADF00Du, library.getQueueCtr(1, 45));
  EXPECT_EQ(0x0BADF00Du, library.getNode(1, 46));
  EXPECT_EQ(0x0BADF00Du, library.flushNodes(1, 3, 4));
  EXPECT_EQ(0x0BADF00Du, library.mCount(1, 5, 6));
  EXPECT_EQ(0x0BADF00Du, library.getMasterNode(1, &out));
  EXPECT_EQ(0x0BADF00Du, library.sanityCheck(1));

  ASSERT_EQ(7u, gate.raised.size());
  const DWORD ANY = 0xFFFFFFFF;  // a register the call does not set
  // All the EAX values share 0x18AA in their low word and differ in their high word, while EBX and
  // ECX carry each call's arguments in order.
  struct Raised { DWORD eax, ebx, ecx; } expected[] = {
      {0x000718AA, 58, 43},  {0x000618AA, 45, ANY}, {0x000818AA, 46, ANY},
      {0x000918AA, 3, 4},    {0x000A18AA, 5, 6},    {0x000B18AA, ANY, ANY},
      {0x000C18AA, ANY, ANY},
  };
  for (size_t i = 0; i < gate.raised.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].eax, gate.raised[i].Eax);
    if (expected[i].ebx != ANY) {
      EXPECT_EQ(expected[i].ebx, gate.raised[i].Ebx);
    }
    if (expected[i].ecx != ANY) {
      EXPECT_EQ(expected[i].ecx, gate.raised[i].Ecx);
    }
  }
  // getMasterNode's out parameter receives ECX from the gate's answer.
  EXPECT_EQ(0x00C0FFEEu, out);
}

TEST_F(Win32DevicePlatformTest, AZeroHandleRaisesNoGate) {
  uint32_t out = 7;
  // Handle 0 is refused before the gate is raised, so nothing is recorded and out stays 7.
  library.moveTo(0, 58, 43);
  library.getMasterNode(0, &out);
  library.sanityCheck(0);
  EXPECT_TRUE(gate.raised.empty());
  EXPECT_EQ(7u, out);
}

TEST_F(Win32DevicePlatformTest, UninitClosesTheHandleEvenWhenTheCallFails) {
  // An event is no device: every control call on it fails.
  HANDLE handle = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(handle != nullptr);
  uint32_t device = uint32_t(reinterpret_cast<uintptr_t>(handle));

  // wakeUp reports the failed control call as 1 and leaves the handle open.
  EXPECT_EQ(1u, library.wakeUp(device));
  DWORD flags = 0;
  EXPECT_TRUE(GetHandleInformation(handle, &flags));

  // uninitVxD returns 0 anyway, and the handle is closed, since GetHandleInformation then fails.
  EXPECT_EQ(0u, library.uninitVxD(device, 0x1234));
  EXPECT_FALSE(GetHandleInformation(handle, &flags));
}

}  // namespace
