// Winsock's header before windows.h, which the class's header includes.
#include <winsock2.h>

#include "fake_transport.h"

#include <algorithm>
#include <cstring>

#include "queue_node.h"
#include "queue_numbers.h"
#include "socket_table.h"

namespace {

// The message number handed to the device together with the window in block; windowProc runs a
// pass over the queues for it, and setAnswering posts it itself.
constexpr UINT MESSAGE = 2024;
constexpr uint32_t WSAENOTSOCK_CODE = 10038;
constexpr uint32_t WSAHOST_NOT_FOUND_CODE = 11001;

// These helpers treat 32-bit device values as pointers in this process and turn pointers back into
// such values.
QueueNode* nodeAt(uint32_t address) {
  return reinterpret_cast<QueueNode*>(uintptr_t(address));
}

uint8_t* dataOf(uint32_t node) {
  return reinterpret_cast<uint8_t*>(uintptr_t(nodeAt(node)->data));
}

uint32_t addressOf(const void* pointer) {
  return uint32_t(reinterpret_cast<uintptr_t>(pointer));
}

class Locked {
 public:
  explicit Locked(CRITICAL_SECTION& section) : section(section) {
    EnterCriticalSection(&section);
  }
  ~Locked() { LeaveCriticalSection(&section); }

 private:
  CRITICAL_SECTION& section;
};

// The echo files the payload back into the slot it was sent from, for the same socket and from the
// destination address, so the game sees the reply come from the peer it wrote to.
void echo(FakeTransport& transport, const FakeTransport::Sent& sent) {
  transport.file(sent.slot, sent.header.socketHandle,
                 SocketAddress::of(sent.header.address), sent.payload.data(),
                 uint32_t(sent.payload.size()));
}

}  // namespace

FakeTransport::FakeTransport() : network(echo) {
  InitializeCriticalSection(&lock);
}

FakeTransport::~FakeTransport() {
  stop();
  DeleteCriticalSection(&lock);
}

// The steps run in a required order: the window thread must have created the window before initVxD
// receives its handle; the request buffer and the socket table are taken from the pools; and every
// slot is marked free. Any failure returns false.
bool FakeTransport::start() {
  if (!library.load("nodvxd.dll")) {
    return false;
  }
  ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread = CreateThread(nullptr, 0, threadMain, this, 0, &threadId);
  if (!thread || WaitForSingleObject(ready, 10000) != WAIT_OBJECT_0 || !window) {
    return false;
  }
  pools = transportPoolTable();
  block.window = addressOf(window);
  block.message = MESSAGE;
  block.totalBytes = DEVICE_MEMORY_BYTES;
  block.poolTable = addressOf(&pools);
  if (library.initVxD(&block) != 0) {
    return false;
  }
  // The lock is held until the table is filled, so a pass that the device triggers early on the
  // window thread waits until the setup is complete.
  Locked locked(lock);
  if (!allocNode(REQUEST_BUFFER_QUEUE, REQUEST_BUFFER_SIZE) ||
      !allocNode(SOCKET_TABLE_QUEUE, SOCKET_TABLE_BYTES)) {
    return false;
  }
  std::fill(table(), table() + SOCKET_SLOT_COUNT, FREE_SLOT);
  return true;
}

void FakeTransport::stop() {
  {
    Locked locked(lock);  // not in the middle of a pass
    if (block.device) {
      library.uninitVxD(block.device, block.window);
      // Zeroing the device makes any later pass return at once, and it keeps a second stop() from
      // calling uninitVxD again.
      block.device = 0;
    }
  }
  if (thread) {
    // WM_QUIT ends threadMain's GetMessage loop, after which the thread destroys the window.
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    thread = nullptr;
  }
  if (ready) {
    CloseHandle(ready);
    ready = nullptr;
  }
}

DWORD WINAPI FakeTransport::threadMain(void* parameter) {
  FakeTransport* self = static_cast<FakeTransport*>(parameter);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = windowProc;
  windowClass.lpszClassName = "FakeTransport";
  RegisterClassA(&windowClass);
  self->window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0,
                                 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  // The pointer is stored before ready is set, so every MESSAGE that the thread dispatches can
  // find the transport; windowProc still skips the pass if the pointer is null.
  SetWindowLongPtrA(self->window, GWLP_USERDATA, LONG_PTR(self));
  SetEvent(self->ready);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    DispatchMessageA(&message);
  }
  DestroyWindow(self->window);
  return 0;
}

LRESULT CALLBACK FakeTransport::windowProc(HWND window, UINT message,
                                           WPARAM w, LPARAM l) {
  if (message == MESSAGE) {
    auto self = reinterpret_cast<FakeTransport*>(
        GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self) {
      self->serviceQueues();
    }
    return 0;
  }
  return DefWindowProcA(window, message, w, l);
}

void FakeTransport::setAnswering(bool on) {
  Locked locked(lock);
  answering = on;
  if (on) {
    // windowProc ignores the parameters, so this post simply runs a pass on the window thread,
    // which answers any requests that waited while answering was off.
    PostMessageA(window, MESSAGE, REQUEST_QUEUE, 0);
  }
}

void FakeTransport::setNetwork(Network replacement) {
  Locked locked(lock);
  network = replacement;
}

void FakeTransport::serviceQueues() {
  Locked locked(lock);
  if (!block.device) {
    return;
  }
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    // This getNode call only checks that the queue is not empty; send() reads the node at the
    // head, and freeNode returns it to its pool.
    while (library.getNode(block.device, SEND_QUEUE_FIRST + slot)) {
      send(slot, SEND_QUEUE_FIRST + slot, false);
    }
  }
  // While answering is off, requests stay in REQUEST_QUEUE unanswered; the test relies on this to
  // get exit code 3.
  while (answering) {
    uint32_t node = library.getNode(block.device, REQUEST_QUEUE);
    if (!node) {
      break;
    }
    uint8_t* data = dataOf(node);
    // The first RECORDED_BYTES are logged before execute() writes the results, so the log shows
    // each request as the game wrote it.
    requestLog.emplace_back(data, data + RECORDED_BYTES);
    SocketCallRecord record(data, nodeAt(node)->capacity);
    execute(record);
    record.setDone(1);
    record.setOpcode(0);
    library.moveTo(block.device, REQUEST_QUEUE, REPLY_QUEUE);
    // Each answered request gives two wake-ups; a session of 8 calls therefore gives the "wake-ups
    // 16 for 8 calls" line that the test expects.
    library.wakeUp(block.device);
    library.wakeUp(block.device);
    wakeUpCount += 2;
  }
}

void FakeTransport::execute(SocketCallRecord& record) {
  uint32_t socket = record.firstArg();
  switch (record.opcode()) {
    case SOCKCALL_SOCKET: {
      // Handles count up from FIRST_SOCKET and are never reused; the first handle, 496 in the
      // test, takes slot 0. When every slot is taken, the handle is still returned but gets no
      // slot.
      uint32_t created = FIRST_SOCKET + sockets++;
      uint32_t* free = std::find(table(), table() + SOCKET_SLOT_COUNT, FREE_SLOT);
      if (free != table() + SOCKET_SLOT_COUNT) {
        *free = created;
      }
      record.setResult(created);
      break;
    }
    case SOCKCALL_CLOSESOCKET: {
      uint32_t* entry = std::find(table(), table() + SOCKET_SLOT_COUNT, socket);
      // "Known" means created at some point, so closing a handle again still succeeds; only a
      // handle never created sets WSAENOTSOCK and returns -1.
      bool known = socket >= FIRST_SOCKET && socket < FIRST_SOCKET + sockets;
      if (entry != table() + SOCKET_SLOT_COUNT) {
        *entry = FREE_SLOT;
      }
      lastError = known ? 0 : WSAENOTSOCK_CODE;
      record.setResult(known ? 0 : 0xFFFFFFFF);
      break;
    }
    case SOCKCALL_BIND: {
      SocketAddress address =
          SocketAddress::of(record.at(SocketCallRecord::THIRD_ARG, 16));
      // Port 0 asks for a port to be chosen: binds with port 0 get FIRST_PORT, then FIRST_PORT +
      // 1, and so on, so the first is 40000 in the test.
      if (address.port() == 0) {
        address = SocketAddress::ipv4(address.address(), FIRST_PORT + ports++);
      }
      bound[socket] = address;
      record.setResult(0);
      break;
    }
    case SOCKCALL_GETSOCKNAME:
      record.setLengthWord(16);
      memcpy(record.at(SocketCallRecord::OUTPUT, 16), bound[socket].bytes, 16);
      record.setResult(0);
      break;
    case SOCKCALL_GETHOSTBYNAME: {
      const char* name = record.text(SocketCallRecord::FIRST_ARG);
      // Only "localhost" resolves; any other name fails with HOST_NOT_FOUND and result 0.
      if (name && strcmp(name, "localhost") == 0) {
        flattenHost(record);
      } else {
        lastError = WSAHOST_NOT_FOUND_CODE;
        record.setResult(0);
      }
      break;
    }
    case SOCKCALL_INET_ADDR: {
      const char* text = record.text(SocketCallRecord::FIRST_ARG);
      record.setResult(text ? inet_addr(text) : 0xFFFFFFFF);
      break;
    }
    case SOCKCALL_IOCTLSOCKET:
      record.setResult(0);
      break;
    case SOCKCALL_GETLASTERROR:
      record.setResult(lastError);
      break;
    case SOCKCALL_FLUSH:
      // FLUSH sends the queued datagrams of occupied slots only, marking them as flushed, and
      // leaves the result untouched; the test expects "flush: result untouched".
      for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
        while (table()[slot] != FREE_SLOT &&
               library.getNode(block.device, SEND_QUEUE_FIRST + slot)) {
          send(slot, SEND_QUEUE_FIRST + slot, true);
        }
      }
      break;
    default:
      // For an unknown opcode, the aux word and the first two argument bytes are zeroed, and the
      // result is not set.
      record.setAuxWord(0);
      memset(record.at(SocketCallRecord::FIRST_ARG, 2), 0, 2);
      break;
  }
}

// "localhost", no alias, 127.0.0.1, laid out from offset 8 with this
// process's addresses.
void FakeTransport::flattenHost(SocketCallRecord& record) {
  // The layout runs as follows: the name at 24 (10 bytes with its NUL), an empty alias list at 34,
  // an address list at 38 (one pointer and a null), and the address at 46. Offsets 8 to 23 hold
  // the pointers as absolute addresses, base plus offset.
  uint8_t* data = record.bytes();
  uint32_t base = addressOf(data);
  auto put32 = [&](uint32_t offset, uint32_t value) {
    memcpy(data + offset, &value, 4);
  };
  static const char name[] = "localhost";
  uint32_t nameAt = 24;
  uint32_t aliasesAt = nameAt + sizeof(name);
  uint32_t listAt = aliasesAt + 4;
  uint32_t bytesAt = listAt + 8;
  memcpy(data + nameAt, name, sizeof(name));
  put32(8, base + nameAt);
  put32(12, base + aliasesAt);
  // Two 16-bit fields are packed into one little-endian word: the low half is 2 and the high half
  // is 4.
  put32(16, 2 | 4 << 16);  // h_addrtype 2, h_length 4
  put32(20, base + listAt);
  put32(aliasesAt, 0);
  put32(listAt, base + bytesAt);
  put32(listAt + 4, 0);
  put32(bytesAt, LOOPBACK);
}

void FakeTransport::send(uint32_t slot, uint32_t queue, bool flushed) {
  uint32_t node = library.getNode(block.device, queue);
  Sent sent = {};
  sent.slot = slot;
  sent.used = nodeAt(node)->used;
  sent.flushed = flushed;
  const uint8_t* data = dataOf(node);
  memcpy(&sent.header, data, sizeof(sent.header));
  // The claimed payload length is capped at the node's capacity minus 32, so it cannot read past
  // the node; the payload starts at byte 32.
  uint32_t length = std::min<uint32_t>(sent.header.payloadLength,
                                       nodeAt(node)->capacity - 32);
  sent.payload.assign(data + 32, data + 32 + length);
  // The node goes back to its pool before network runs, so a reply filed by the echo can reuse it.
  freeNode(queue);
  sentLog.push_back(sent);
  // network runs inside serviceQueues' lock; file() takes the same lock again in fileNode, which
  // is allowed because a critical section may be entered again by the thread that holds it.
  network(*this, sent);
}

bool FakeTransport::file(uint32_t slot, uint32_t socket,
                         const SocketAddress& from, const uint8_t* payload,
                         uint32_t length) {
  // The node holds the header, the payload and 4 more bytes, all starting zeroed.
  std::vector<uint8_t> node(sizeof(DatagramHeader) + length + 4, 0);
  DatagramHeader header = {};
  header.socketHandle = socket;
  header.payloadLength = length;
  header.addressLength = 16;
  memcpy(header.address, from.bytes, 16);
  memcpy(node.data(), &header, sizeof(header));
  memcpy(node.data() + sizeof(header), payload, length);
  return fileNode(slot, node.data(), uint32_t(node.size()));
}

bool FakeTransport::fileNode(uint32_t slot, const uint8_t* bytes,
                             uint32_t used) {
  Locked locked(lock);
  // The node is filled in the staging queue, then moved to the queue numbered like the slot. The
  // call returns false when no pool class that fits has a free node.
  uint8_t* data = allocNode(RECV_STAGING_QUEUE, used);
  if (!data) {
    return false;
  }
  memcpy(data, bytes, used);
  library.moveTo(block.device, RECV_STAGING_QUEUE, slot);
  return true;
}

uint8_t* FakeTransport::allocNode(uint32_t queue, uint32_t bytes) {
  // The classes are tried in index order; the first one whose data size fits and that still has a
  // free node gives the node, so an empty class falls through to the next. used is set to the
  // requested size, not the capacity.
  for (uint32_t k = 0; k < POOL_CLASS_COUNT; ++k) {
    if (POOL_DATA_SIZES[k] < bytes) {
      continue;
    }
    uint32_t node = library.moveTo(block.device, POOL_QUEUE_FIRST + k, queue);
    if (node) {
      nodeAt(node)->used = uint16_t(bytes);
      return dataOf(node);
    }
  }
  return nullptr;
}

void FakeTransport::freeNode(uint32_t queue) {
  uint32_t node = library.getNode(block.device, queue);
  for (uint32_t k = 0; node && k < POOL_CLASS_COUNT; ++k) {
    // The node goes back to the class whose data size equals its capacity; a node whose capacity
    // matches no class stays in the queue.
    if (POOL_DATA_SIZES[k] == nodeAt(node)->capacity) {
      library.moveTo(block.device, queue, POOL_QUEUE_FIRST + k);
    }
  }
}

// The table is found again on each call as the head node of SOCKET_TABLE_QUEUE; no pointer to it
// is kept.
uint32_t* FakeTransport::table() const {
  return reinterpret_cast<uint32_t*>(
      dataOf(library.getNode(block.device, SOCKET_TABLE_QUEUE)));
}

std::vector<std::vector<uint8_t>> FakeTransport::requests() const {
  Locked locked(lock);
  return requestLog;
}

std::vector<FakeTransport::Sent> FakeTransport::sent() const {
  Locked locked(lock);
  return sentLog;
}

uint32_t FakeTransport::wakeUps() const {
  Locked locked(lock);
  return wakeUpCount;
}

uint32_t FakeTransport::queueCount(uint32_t queue) const {
  Locked locked(lock);
  return library.getQueueCtr(block.device, queue);
}

uint32_t FakeTransport::socketInSlot(uint32_t slot) const {
  Locked locked(lock);
  return table()[slot];
}
