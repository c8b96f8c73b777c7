/*
 * Builds and runs the transport over the node-device bridge. The constructor allocates four
 * pointer tables, binds nodvxd.dll, initializes the device, builds two port/service pairs and
 * starts the receive thread. The pairs are the socket port with the datagram sender, and the
 * request port with the socket call executor. HandleMessage is a window-thread pass that hands
 * each non-empty queue with a handler to its port. Ports reach their paired service through
 * RouteRequest, services answer through RouteCompletion, and RouteDatagram delivers to the socket
 * port. The node helpers read device memory from queueBase and move nodes through the bridge.
 */
#include "udp_transport.h"

#include <new>

#include "datagram_sender.h"
#include "drelkudp.h"
#include "game_start.h"
#include "queue_numbers.h"
#include "queue_ring.h"
#include "request_port.h"
#include "socket_call_executor.h"
#include "socket_port.h"
#include "socket_table.h"

namespace {

constexpr int32_t WORKER_PAIRS = 2;

// The cast through void* turns the FARPROC into the target pointer type. A missing export leaves
// the pointer null, which BridgeBound catches.
template <typename Function>
void Bind(HMODULE module, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

// `*error` ends up holding the first failure. Each later step runs only when all earlier ones
// succeeded.
UdpTransport::UdpTransport(HWND window, UINT message, int* error)
    : pairCount(WORKER_PAIRS),
      portCount(WORKER_PAIRS),
      busyMutex(CreateMutexA(nullptr, FALSE, nullptr)),
      window(window),
      message(message),
      queueLimit(QUEUE_COUNT) {
  *error = GAMEDLL_OK;
  // The () value-initializes every entry to null. HandleMessage skips a queue with no handler, and
  // the destructor's deletes of null entries do nothing.
  queueHandlers = new (std::nothrow) TransportPort*[QUEUE_COUNT]();
  if (queueHandlers) {
    services = new (std::nothrow) TransportService*[pairCount]();
  }
  if (services) {
    ports = new (std::nothrow) TransportPort*[portCount]();
  }
  if (ports) {
    pairedPorts = new (std::nothrow) TransportPort*[pairCount]();
  }
  // Each allocation runs only when the one before it succeeded, so a null pairedPorts means at
  // least one of the four failed.
  if (!pairedPorts) {
    *error = GAMEDLL_ERR_NO_MEMORY;
    return;
  }
  *error = BindDevice();
  if (*error != GAMEDLL_OK) {
    return;
  }
  *error = BuildWorkers();
  if (*error != GAMEDLL_OK) {
    return;
  }
  // Without its stop event the receive thread could never be stopped, and
  // without the thread nothing is received: the transport does not stand.
  receiveParams.stopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!receiveParams.stopEvent) {
    *error = GAMEDLL_ERR_NO_MEMORY;
    return;
  }
  receiveParams.socketTable = socketTable;
  receiveParams.transport = this;
  receiveThread = CreateThread(nullptr, 0, ReceiveThreadProc, &receiveParams,
                               0, nullptr);
  if (!receiveThread) {
    *error = GAMEDLL_ERR_NO_MEMORY;
  }
}

// Returns at the first failure. Workers already stored in `ports` and `services` are deleted by
// the destructor.
int UdpTransport::BuildWorkers() {
  SocketPort* socketPort = new (std::nothrow) SocketPort(this);
  if (!socketPort) {
    return GAMEDLL_ERR_NO_MEMORY;
  }
  ports[0] = socketPort;
  pairedPorts[0] = socketPort;
  socketTable = socketPort->table;
  if (socketTable == 0) {  // no free node: the device is not as it should be
    return GAMEDLL_ERR_DEVICE;
  }
  RequestPort* requestPort = new (std::nothrow) RequestPort(this);
  if (!requestPort) {
    return GAMEDLL_ERR_NO_MEMORY;
  }
  ports[1] = requestPort;
  pairedPorts[1] = requestPort;
  services[0] = new (std::nothrow) DatagramSender(this);
  if (!services[0]) {
    return GAMEDLL_ERR_NO_MEMORY;
  }
  services[1] = new (std::nothrow) SocketCallExecutor(this);
  if (!services[1]) {
    return GAMEDLL_ERR_NO_MEMORY;
  }
  return GAMEDLL_OK;
}

// The receive thread is stopped and awaited first, so it no longer touches the workers or the
// socket table while they are deleted.
UdpTransport::~UdpTransport() {
  if (receiveThread) {
    SetEvent(receiveParams.stopEvent);
    WaitForSingleObject(receiveThread, INFINITE);
  }
  for (int32_t i = 0; services && i < pairCount; ++i) {
    delete services[i];
  }
  // `pairedPorts` holds the same objects as `ports`, so only `ports` entries are deleted; deleting
  // both would free each port twice.
  for (int32_t i = 0; ports && i < portCount; ++i) {
    delete ports[i];
  }
  delete[] services;
  delete[] ports;
  delete[] pairedPorts;
  delete[] queueHandlers;
  // The device is released only when all five required bridge functions were bound. The window
  // goes as the second value.
  if (BridgeBound()) {
    uninitVxD(initBlock.device, uint32_t(uintptr_t(window)));
  }
  CloseHandle(busyMutex);
}

// readyVxD is bound too, but it is not required here.
bool UdpTransport::BridgeBound() const {
  return initVxD && uninitVxD && wakeUpVxD && moveTo && getNode;
}

int UdpTransport::BindDevice() {
  bridge = LoadLibraryA("nodvxd.dll");
  if (!bridge) {
    return GAMEDLL_ERR_NO_BRIDGE;
  }
  Bind(bridge, "ZGenInitVxD", &initVxD);
  Bind(bridge, "ZGenUninitVxD", &uninitVxD);
  Bind(bridge, "ZGenWakeUp", &wakeUpVxD);
  Bind(bridge, "ZGenMoveTo", &moveTo);
  Bind(bridge, "ZGenGetNode", &getNode);
  Bind(bridge, "ZGenReadyVxD", &readyVxD);
  if (!BridgeBound()) {
    return GAMEDLL_ERR_NO_BRIDGE;
  }
  // The pool table is copied into a member, so the address handed to the device stays valid as
  // long as the transport lives.
  initBlock = {};
  initBlock.window = uint32_t(uintptr_t(window));
  initBlock.message = message;
  poolTable = transportPoolTable();
  initBlock.poolTable = uint32_t(uintptr_t(&poolTable));
  initBlock.totalBytes = uint32_t(deviceMemoryBytes(poolTable));
  // Any nonzero result fails; the recording stub, for one, returns ERROR_NOT_SUPPORTED.
  if (initVxD(&initBlock) != 0) {
    return GAMEDLL_ERR_DEVICE;
  }
  // queueBase is read only after initVxD, which fills it in.
  queueHeaders = initBlock.queueBase;
  for (uint32_t k = 0; k < POOL_CLASS_COUNT; ++k) {
    WalkRing(queueHeaders, POOL_QUEUE_FIRST + k, WalkLimit());
  }
  return GAMEDLL_OK;
}

// One more than the total node count: pool rows holding 10 and 6 nodes give a limit of 17.
uint32_t UdpTransport::WalkLimit() const {
  uint32_t nodes = 0;
  for (const NodePoolEntry& row : poolTable.rows) {
    nodes += row.nodeCount;
  }
  return nodes + 1;
}

void UdpTransport::WalkQueueChains() {
  for (uint32_t q = 0; q < QUEUE_COUNT; ++q) {
    WalkRing(queueHeaders, q, WalkLimit());
  }
}

uint16_t UdpTransport::QueueCount(uint32_t queue) {
  return ReadDeviceHalf(QueueHeaderAddress(queue) + offsetof(QueueHeader, count));
}

uint16_t UdpTransport::NodeCapacity(uint32_t queue) {
  return ReadDeviceHalf(FirstNode(QueueHeaderAddress(queue)) +
                        offsetof(QueueNode, capacity));
}

// Does not check for an empty queue, so callers must make sure the queue holds a node.
uint32_t UdpTransport::PeekNode(uint32_t queue, uint32_t* length) {
  uint32_t node = FirstNode(QueueHeaderAddress(queue));
  *length = ReadDeviceHalf(node + offsetof(QueueNode, used));
  return ReadDeviceWord(node + offsetof(QueueNode, data));
}

uint32_t UdpTransport::MoveNode(uint32_t from, uint32_t to) {
  return moveTo(initBlock.device, from, to);
}

// Tries the pool classes in order, skipping any whose data size is below `need` or whose queue is
// empty. The first node that moves is marked used for `need` bytes, and its data address is
// returned. When every class is skipped or fails to move a node, the result is 0.
uint32_t UdpTransport::AllocNode(uint32_t queue, uint32_t need) {
  for (uint32_t k = 0; k < POOL_CLASS_COUNT; ++k) {
    uint32_t pool = POOL_QUEUE_FIRST + k;
    if (POOL_DATA_SIZES[k] < need || IsQueueEmpty(QueueHeaderAddress(pool))) {
      continue;
    }
    uint32_t node = MoveNode(pool, queue);
    if (node != 0) {
      reinterpret_cast<QueueNode*>(uintptr_t(node))->used = uint16_t(need);
      return ReadDeviceWord(node + offsetof(QueueNode, data));
    }
  }
  return 0;
}

// Returns the first node to the pool whose data size equals the node's capacity. When no pool
// matches, the node stays where it is, and an empty queue is left alone.
void UdpTransport::FreeNode(uint32_t queue) {
  uint32_t header = QueueHeaderAddress(queue);
  if (IsQueueEmpty(header)) {
    return;
  }
  uint16_t capacity = ReadDeviceHalf(FirstNode(header) +
                                     offsetof(QueueNode, capacity));
  for (uint32_t k = 0; k < POOL_CLASS_COUNT; ++k) {
    if (POOL_DATA_SIZES[k] == capacity) {
      MoveNode(queue, POOL_QUEUE_FIRST + k);
      return;
    }
  }
}

// Hands out consecutive queue numbers. With nextQueue 40, count 4 and a limit of 64, it returns 40
// and leaves nextQueue at 44.
int32_t UdpTransport::AllocQueues(int32_t count) {
  if (nextQueue + count > queueLimit) {
    return 0;
  }
  int32_t first = nextQueue;
  nextQueue += count;
  return first;
}

// No bounds check: `queue` must be below QUEUE_COUNT.
void UdpTransport::SetQueueHandler(TransportPort* port, uint32_t queue) {
  queueHandlers[queue] = port;
}

uint32_t UdpTransport::WakeUp() { return wakeUpVxD(initBlock.device); }

// A service's index in `services` is also its port's index in `pairedPorts`. A service that is not
// found is dropped silently.
void UdpTransport::RouteCompletion(TransportService* service, uint32_t data,
                                   uint32_t length, uint32_t extra) {
  for (int32_t i = 0; i < pairCount; ++i) {
    if (services[i] == service) {
      pairedPorts[i]->Deliver(i, data, length, extra);
      return;
    }
  }
}

void UdpTransport::RouteRequest(TransportPort* port, uint32_t data,
                                uint32_t length) {
  for (int32_t i = 0; i < pairCount; ++i) {
    if (pairedPorts[i] == port) {
      services[i]->Execute(data, length);
      break;
    }
  }
  // The device is woken even when no pair matched.
  WakeUp();
}

void UdpTransport::SendDatagram(uint32_t data, uint32_t length) {
  services[0]->Execute(data, length);
}

int UdpTransport::HandleMessage(HWND window, UINT message, WPARAM, LPARAM) {
  if (window != this->window || message != this->message) {
    return GAMEDLL_ERR_NOT_MINE;
  }
  // The busy flag is tested and set under the mutex. A pass that starts while another runs returns
  // at once without servicing anything. The flag is cleared with InterlockedExchange when the pass
  // ends.
  WaitForSingleObject(busyMutex, INFINITE);
  if (busy) {
    ReleaseMutex(busyMutex);
    return GAMEDLL_OK;
  }
  busy = 1;
  ReleaseMutex(busyMutex);
  // A transport whose construction failed for want of memory has no table.
  for (uint32_t q = 0; queueHandlers && q < QUEUE_COUNT; ++q) {
    TransportPort* handler = queueHandlers[q];
    uint32_t header = QueueHeaderAddress(q);
    while (handler && !IsQueueEmpty(header)) {
      uint32_t first = FirstNode(header);
      handler->ServiceQueue(q);
      // A service that could not take the node gets it again on the next
      // pass, not again and again in this one.
      if (FirstNode(header) == first) {
        break;
      }
    }
  }
  InterlockedExchange(&busy, 0);
  return GAMEDLL_OK;
}

void UdpTransport::StartGame(int argc, char** argv) { RunGame(argc, argv); }

// Takes the first free slot. A full table leaves the socket unrecorded, and duplicates are not
// checked.
void UdpTransport::AddSocket(uint32_t socket) {
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    if (SocketInSlot(socketTable, slot) == FREE_SLOT) {
      SetSocketInSlot(socketTable, slot, socket);
      return;
    }
  }
}

void UdpTransport::RemoveSocket(uint32_t socket) {
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    if (SocketInSlot(socketTable, slot) == socket) {
      SetSocketInSlot(socketTable, slot, FREE_SLOT);
      return;
    }
  }
}

void UdpTransport::RouteDatagram(uint32_t payload, uint32_t length,
                                 uint32_t header, int32_t slot) {
  pairedPorts[0]->Deliver(slot, payload, length, header);
}

// Drains the send queue of each occupied slot, sending each first node's data with the node's
// capacity as the length. A node is freed back to its pool once it is sent, or once its failures
// reach FLUSH_SEND_ATTEMPTS, and the failure count starts again for the next node.
void UdpTransport::FlushSendQueues() {
  for (uint32_t slot = 0; slot < SOCKET_SLOT_COUNT; ++slot) {
    if (SocketInSlot(socketTable, slot) == FREE_SLOT) {
      continue;
    }
    uint32_t queue = SEND_QUEUE_FIRST + slot;
    uint32_t failures = 0;
    for (uint32_t node; (node = getNode(initBlock.device, queue)) != 0;) {
      bool sent = DatagramSender::Send(
          ReadDeviceWord(node + offsetof(QueueNode, data)),
          ReadDeviceHalf(node + offsetof(QueueNode, capacity)),
          DatagramSender::EmptyAddress::PASSED);
      if (sent || ++failures == FLUSH_SEND_ATTEMPTS) {
        FreeNode(queue);
        failures = 0;
        // When FreeNode found no pool with a matching capacity, the same node is still first.
        if (getNode(initBlock.device, queue) == node) {
          break;  // a node no pool takes back: the slot's queue is stuck
        }
      }
    }
  }
}
