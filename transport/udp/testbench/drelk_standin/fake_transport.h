#ifndef NODVXD_FAKE_TRANSPORT_H
#define NODVXD_FAKE_TRANSPORT_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "datagram_header.h"
#include "node_pool_table.h"
#include "nodvxd_library.h"
#include "socket_address.h"
#include "socket_call_record.h"

// For tests: the transport's part, played minimally in the test's process
// on the simulated node device (the simulated nodvxd.dll, loaded by name).
// It sets the device up as the transport does (request node in queue 44,
// socket table in queue 41) and runs a thread with a message-only window
// that the device notifies. That thread executes socket calls with canned
// answers (below), moves each executed request from 46 to 45 and wakes the
// device twice; it takes every sent datagram out of its send queue and hands
// it to the network, which by default echoes it back into the slot's receive
// queue from the address it was sent to. A DOS game started by the test
// inherits the device.
//
// Canned answers: `socket` gives FIRST_SOCKET, FIRST_SOCKET + 1, … and puts
// it into the first free slot; `bind` to port 0 gives FIRST_PORT, then
// FIRST_PORT + 1, …; `getsockname` gives the bound address; `gethostbyname`
// knows "localhost" (127.0.0.1) only, else result 0 and the last error
// 11001; `inet_addr` is Winsock's; `ioctlsocket` answers 0 and leaves its
// argument; `closesocket` frees the slot and answers 0 (WSAENOTSOCK, -1, for
// a socket it never gave); the flush sends what the send queues of the slots
// in use hold; other opcodes clear the auxiliary word and offsets 6 and 7.
class FakeTransport {
 public:
  static constexpr uint32_t FIRST_SOCKET = 0x1F0;
  static constexpr uint16_t FIRST_PORT = 40000;
  static constexpr uint32_t LOOPBACK = 0x0100007F;  // 127.0.0.1, network order

  struct Sent {
    uint32_t slot;
    uint16_t used;
    bool flushed;  // sent by a flush request
    DatagramHeader header;
    std::vector<uint8_t> payload;
  };
  // Gets each datagram that the game sends, on the transport's thread.
  using Network = std::function<void(FakeTransport&, const Sent&)>;

  FakeTransport();
  ~FakeTransport();
  FakeTransport(const FakeTransport&) = delete;
  FakeTransport& operator=(const FakeTransport&) = delete;

  // Loads the library, starts the thread and sets the device up; the
  // device's id is then in this process's environment.
  bool start();
  // Uninitialises the device (a waiting game is woken) and ends the thread.
  void stop();

  // While off, requests stay in queue 46 unanswered.
  void setAnswering(bool on);
  void setNetwork(Network network);
  // Files a received datagram into the slot's receive queue, as the
  // transport's receive thread does.
  bool file(uint32_t slot, uint32_t socket, const SocketAddress& from,
            const uint8_t* payload, uint32_t length);
  // Files `used` bytes as they are into a node of the slot's receive queue.
  bool fileNode(uint32_t slot, const uint8_t* data, uint32_t used);

  // Each request record as it arrived, its first RECORDED_BYTES bytes.
  static constexpr uint32_t RECORDED_BYTES = 64;
  std::vector<std::vector<uint8_t>> requests() const;
  std::vector<Sent> sent() const;
  uint32_t wakeUps() const;
  uint32_t queueCount(uint32_t queue) const;
  uint32_t socketInSlot(uint32_t slot) const;

 private:
  static DWORD WINAPI threadMain(void* self);
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
  void serviceQueues();
  void execute(SocketCallRecord& record);
  void flattenHost(SocketCallRecord& record);
  void send(uint32_t slot, uint32_t queue, bool flushed);
  uint8_t* allocNode(uint32_t queue, uint32_t bytes);
  void freeNode(uint32_t queue);
  uint32_t* table() const;

  NodVxdLibrary library;
  NodePoolTable pools;
  DeviceInitBlock block = {};
  HANDLE thread = nullptr;
  HANDLE ready = nullptr;
  DWORD threadId = 0;
  HWND window = nullptr;
  mutable CRITICAL_SECTION lock;
  bool answering = true;
  Network network;
  std::vector<std::vector<uint8_t>> requestLog;
  std::vector<Sent> sentLog;
  std::map<uint32_t, SocketAddress> bound;
  uint32_t sockets = 0;
  uint32_t ports = 0;
  uint32_t lastError = 0;
  uint32_t wakeUpCount = 0;
};

#endif
