// Socket calls as the DOS game makes them: request records through the
// request queue of the simulated device, executed by the transport in this
// process with real Winsock.
#include <winsock.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flat_hostent_reader.h"
#include "queue_numbers.h"
#include "socket_table.h"
#include "transport_on_device_fixture.h"
#include "udp_peer.h"

namespace {

constexpr uint32_t FAILED = uint32_t(SOCKET_ERROR);
constexpr uint32_t MARK = 0x5EED1234;

uint32_t WordAt(const SocketCallRecord& record, uint32_t offset) {
  uint32_t value = 0;
  memcpy(&value, record.bytes() + offset, 4);
  return value;
}

uint16_t HalfAt(const SocketCallRecord& record, uint32_t offset) {
  uint16_t value = 0;
  memcpy(&value, record.bytes() + offset, 2);
  return value;
}

class SocketCallExecutorTest : public TransportOnDeviceTest {
 protected:
  // The transport address of a record offset.
  uint32_t AddressOf(const SocketCallRecord& record, uint32_t offset) {
    return game.address(record.bytes()) + offset;
  }
  // Leaves a last error other than WSAEFAULT, by a close of no socket.
  void SetOtherLastError() {
    ASSERT_EQ(FAILED, CloseSocket(0x7FFFFFF0));
    ASSERT_EQ(uint32_t(WSAENOTSOCK), LastError());
  }
};

TEST_F(SocketCallExecutorTest, EveryRequestEndsDoneInTheReplyQueueAfterTwoWakeUps) {
  struct Case {
    const char* what;
    int16_t opcode;
    bool known;
  } cases[] = {
      {"opcode 10", 10, false},
      {"an opcode with its top bit set", int16_t(0x8000 | SOCKCALL_SOCKET), false},
      {"opcode 0", 0, false},
      {"opcode 18", 18, false},
      {"the flush", SOCKCALL_FLUSH, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SocketCallRecord reply = Call(c.opcode, [](SocketCallRecord& r) {
      r.setAuxWord(0xA5A5);
      r.setFirstArg(0x11223344);
      r.setResult(MARK);  // over the argument's high half
    });

    ASSERT_TRUE(reply.bytes()) << "no reply in queue 45";
    EXPECT_EQ(2u, wakeUps);
    EXPECT_EQ(1, reply.done());
    EXPECT_EQ(0, reply.opcode());
    // Offsets 8 to 11 hold the result, untouched; offsets 6 and 7 are the
    // argument's low half.
    EXPECT_EQ(MARK, reply.result());
    if (c.known) {
      EXPECT_EQ(0xA5A5, reply.auxWord());
      EXPECT_EQ(0x3344, HalfAt(reply, SocketCallRecord::FIRST_ARG));
    } else {
      EXPECT_EQ(0, reply.auxWord());
      EXPECT_EQ(0, HalfAt(reply, SocketCallRecord::FIRST_ARG));
    }
    EXPECT_EQ(0u, Count(REQUEST_QUEUE));
    EXPECT_EQ(1u, Count(REQUEST_BUFFER_QUEUE));
  }
}

TEST_F(SocketCallExecutorTest, SocketsTakeTheFirstFreeSlotAndLeaveItWhenClosed) {
  std::vector<uint32_t> opened;
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    opened.push_back(OpenSocket());
    ASSERT_NE(FREE_SLOT, opened.back());
    EXPECT_EQ(opened.back(), SlotEntry(slot));
  }
  // The 21st socket is made and returned, and gets no slot.
  uint32_t extra = OpenSocket();
  ASSERT_NE(FREE_SLOT, extra);
  EXPECT_EQ(-1, sockets.slotOf(extra));
  EXPECT_EQ(0u, CloseSocket(extra));

  // Slot 3 freed is the next socket's.
  EXPECT_EQ(0u, CloseSocket(opened[3]));
  EXPECT_EQ(FREE_SLOT, SlotEntry(3));
  opened[3] = OpenSocket();
  EXPECT_EQ(opened[3], SlotEntry(3));

  // A close that fails (the socket is gone already) frees the slot too.
  ASSERT_EQ(0, closesocket(SOCKET(opened[7])));
  EXPECT_EQ(FAILED, CloseSocket(opened[7]));
  EXPECT_EQ(uint32_t(WSAENOTSOCK), LastError());
  EXPECT_EQ(FREE_SLOT, SlotEntry(7));

  // A socket that cannot be made answers -1 and takes no slot.
  SocketCallRecord failed = Call(SOCKCALL_SOCKET, [](SocketCallRecord& r) {
    r.setFirstArg(9999);
    r.setSecondArg(SOCK_DGRAM);
    r.setThirdArg(IPPROTO_UDP);
  });
  EXPECT_EQ(FAILED, failed.result());
  EXPECT_EQ(uint32_t(WSAEAFNOSUPPORT), LastError());
  EXPECT_EQ(FREE_SLOT, SlotEntry(7));
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    if (slot != 7) {
      EXPECT_EQ(0u, CloseSocket(opened[slot]));
    }
  }
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    EXPECT_EQ(FREE_SLOT, SlotEntry(slot)) << "slot " << slot;
  }
}

TEST_F(SocketCallExecutorTest, BindGetsocknameIoctlsocketAndSetsockoptReachTheSocket) {
  uint32_t socket = OpenSocket(false);
  ASSERT_NE(FREE_SLOT, socket);
  SocketAddress bound = SocketName(SOCKET(socket));
  EXPECT_EQ(inet_addr("127.0.0.1"), bound.address());
  EXPECT_NE(0, bound.port());

  // The game says 4 bytes; the transport gives the call 16.
  SocketCallRecord name = Call(SOCKCALL_GETSOCKNAME, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    r.setLengthWord(4);
  });
  EXPECT_EQ(0u, name.result());
  EXPECT_EQ(16u, name.lengthWord());
  EXPECT_EQ(bound, SocketAddress::of(name.at(SocketCallRecord::OUTPUT, 16)));

  // The argument word comes back as the call leaves it.
  SocketCallRecord pending = Call(SOCKCALL_IOCTLSOCKET, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    r.setSecondArg(uint32_t(FIONREAD));
    r.setThirdArg(MARK);
  });
  EXPECT_EQ(0u, pending.result());
  EXPECT_EQ(0u, pending.thirdArg());

  SocketCallRecord option = Call(SOCKCALL_SETSOCKOPT, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    r.setSecondArg(SOL_SOCKET);
    r.setThirdArg(SO_BROADCAST);
    r.setOptionLength(4);
    uint32_t on = 1;
    memcpy(r.at(SocketCallRecord::OPTION_VALUE, 4), &on, 4);
  });
  EXPECT_EQ(0u, option.result());
  BOOL broadcast = FALSE;
  int size = sizeof(broadcast);
  ASSERT_EQ(0, getsockopt(SOCKET(socket), SOL_SOCKET, SO_BROADCAST,
                          reinterpret_cast<char*>(&broadcast), &size));
  EXPECT_TRUE(broadcast);

  // A second bind of the same socket fails as Winsock says.
  SocketCallRecord again = Call(SOCKCALL_BIND, [&](SocketCallRecord& r) {
    r.setFirstArg(socket);
    r.setSecondArg(16);
    memcpy(r.at(SocketCallRecord::THIRD_ARG, 16), bound.bytes, 16);
  });
  EXPECT_EQ(FAILED, again.result());
  EXPECT_EQ(uint32_t(WSAEINVAL), LastError());
  EXPECT_EQ(0u, CloseSocket(socket));
}

TEST_F(SocketCallExecutorTest, NamesAndAddressesAreLookedUp) {
  hostent* local = gethostbyname("localhost");
  ASSERT_TRUE(local);
  HostEntry expected;
  expected.name = local->h_name;
  for (char** alias = local->h_aliases; *alias; ++alias) {
    expected.aliases.push_back(*alias);
  }
  expected.addressType = uint16_t(local->h_addrtype);
  expected.addressLength = uint16_t(local->h_length);
  for (char** address = local->h_addr_list; *address; ++address) {
    expected.addresses.emplace_back(*address, *address + local->h_length);
  }

  SocketCallRecord byName = Call(SOCKCALL_GETHOSTBYNAME, [](SocketCallRecord& r) {
    memcpy(r.at(SocketCallRecord::FIRST_ARG, 10), "localhost", 10);
  });
  // The name right after the head, at offset 24, as an address of the
  // transport's process; the entry lies whole in the node.
  EXPECT_EQ(AddressOf(byName, 24), byName.result());
  HostEntry entry;
  ASSERT_TRUE(readFlatHostent(byName.bytes(), byName.bytesSize(),
                              game.address(byName.bytes()), &entry));
  EXPECT_EQ(expected.name, entry.name);
  EXPECT_EQ(expected.aliases, entry.aliases);
  EXPECT_EQ(expected.addressType, entry.addressType);
  EXPECT_EQ(expected.addressLength, entry.addressLength);
  EXPECT_EQ(expected.addresses, entry.addresses);
  EXPECT_EQ(AddressOf(byName, 24 + expected.name.size() + 1),
            WordAt(byName, 12));  // h_aliases: right after the name

  uint32_t loopback = inet_addr("127.0.0.1");
  SocketCallRecord byAddress = Call(SOCKCALL_GETHOSTBYADDR, [&](SocketCallRecord& r) {
    r.setFirstArg(4);
    r.setSecondArg(AF_INET);
    r.setThirdArg(loopback);
  });
  ASSERT_NE(0u, byAddress.result());
  ASSERT_TRUE(readFlatHostent(byAddress.bytes(), byAddress.bytesSize(),
                              game.address(byAddress.bytes()), &entry));
  EXPECT_EQ(gethostbyaddr(reinterpret_cast<const char*>(&loopback), 4, AF_INET)->h_name,
            entry.name);

  char hostName[256] = {};
  ASSERT_EQ(0, gethostname(hostName, sizeof(hostName)));
  SocketCallRecord own = Call(SOCKCALL_GETHOSTNAME);
  EXPECT_EQ(0u, own.result());
  EXPECT_EQ(512u, own.lengthWord());
  EXPECT_STREQ(hostName, reinterpret_cast<const char*>(own.at(16, 1)));

  struct Text {
    const char* text;
    uint32_t result;
  } texts[] = {{"127.0.0.1", loopback}, {"10.1.2.3", inet_addr("10.1.2.3")},
               {"no address", INADDR_NONE}};
  for (const Text& t : texts) {
    SocketCallRecord converted = Call(SOCKCALL_INET_ADDR, [&](SocketCallRecord& r) {
      strcpy(reinterpret_cast<char*>(r.at(6, strlen(t.text) + 1)), t.text);
    });
    EXPECT_EQ(t.result, converted.result()) << t.text;
  }
}

// The game's lengths and texts are held against the request node (512
// bytes): a call that would read past it is not made; SOCKET_ERROR (a
// look-up 0) and WSAEFAULT answer it. One byte less and the call is made,
// and Winsock answers.
TEST_F(SocketCallExecutorTest, CallsThatWouldReadPastTheNodeAreNotMade) {
  uint32_t socket = OpenSocket();
  ASSERT_NE(FREE_SLOT, socket);
  auto bind = [&](uint32_t length) {
    return [=](SocketCallRecord& r) {
      r.setFirstArg(socket);
      r.setSecondArg(length);
    };
  };
  auto byAddress = [](uint32_t length) {
    return [=](SocketCallRecord& r) {
      r.setFirstArg(length);
      r.setSecondArg(AF_INET);
    };
  };
  auto option = [&](uint32_t length) {
    return [=](SocketCallRecord& r) {
      r.setFirstArg(socket);
      r.setSecondArg(SOL_SOCKET);
      r.setThirdArg(SO_BROADCAST);
      r.setOptionLength(length);
    };
  };
  auto noNul = [](SocketCallRecord& r) {
    memset(r.at(6, r.roomFrom(6)), 'a', r.roomFrom(6));
  };
  struct Case {
    const char* what;
    int16_t opcode;
    std::function<void(SocketCallRecord&)> fill;
    uint32_t refused;
  } cases[] = {
      {"bind, 100000 address bytes", SOCKCALL_BIND, bind(100000), FAILED},
      {"bind, 499 address bytes", SOCKCALL_BIND, bind(499), FAILED},
      {"bind, a negative length", SOCKCALL_BIND, bind(uint32_t(-16)), FAILED},
      {"gethostbyaddr, 499 address bytes", SOCKCALL_GETHOSTBYADDR, byAddress(499), 0},
      {"setsockopt, 491 value bytes", SOCKCALL_SETSOCKOPT, option(491), FAILED},
      {"setsockopt, 0xFFFFFFFF value bytes", SOCKCALL_SETSOCKOPT, option(0xFFFFFFFF),
       FAILED},
      {"gethostbyname, no NUL in the node", SOCKCALL_GETHOSTBYNAME, noNul, 0},
      {"inet_addr, no NUL in the node", SOCKCALL_INET_ADDR, noNul, FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetOtherLastError();
    SocketCallRecord reply = Call(c.opcode, c.fill);
    ASSERT_TRUE(reply.bytes());
    EXPECT_EQ(c.refused, reply.result());
    EXPECT_EQ(uint32_t(WSAEFAULT), LastError());
  }

  // Within the node the calls are made: Winsock's own answers.
  SetOtherLastError();
  EXPECT_EQ(FAILED, Call(SOCKCALL_BIND, bind(498)).result());
  EXPECT_NE(uint32_t(WSAEFAULT), LastError());
  EXPECT_EQ(0u, Call(SOCKCALL_SETSOCKOPT, option(490)).result());
  SocketCallRecord lastByte = Call(SOCKCALL_INET_ADDR, [](SocketCallRecord& r) {
    memset(r.at(6, r.roomFrom(6) - 1), '1', r.roomFrom(6) - 1);
  });
  EXPECT_EQ(uint32_t(INADDR_NONE), lastByte.result());
  EXPECT_EQ(0u, CloseSocket(socket));
}

}  // namespace
