#ifndef DRELKUDP_UDP_TRANSPORT_H
#define DRELKUDP_UDP_TRANSPORT_H

#include <windows.h>

#include <cstdint>

#include "device_init_block.h"
#include "node_pool_table.h"
#include "nodvxd.h"
#include "queue_header.h"
#include "receive_thread.h"

// How often the flush tries to send one datagram before it drops it.
constexpr uint32_t FLUSH_SEND_ATTEMPTS = 3;

class TransportPort;
class TransportService;

// The transport of one game. Its construction binds the bridge nodvxd.dll,
// initialises the node device, divides the device's 64 queues among the
// workers and starts the receive thread; HandleMessage, on the window
// thread, drains every queue that has a handler; the destructor is the
// teardown.
//
// The workers come in pairs: entry i of `services` works for entry i of
// `pairedPorts` (DatagramSender for SocketPort, SocketCallExecutor for
// RequestPort). Node data is passed around as 32-bit addresses in the device
// memory, as this process sees it; the device moves nodes between queues,
// the transport only reads the rings and fills nodes.
class UdpTransport final {
 public:
  // `*error` is GAMEDLL_OK when the transport stands, else the reason it
  // does not; the destructor then releases what was made.
  UdpTransport(HWND window, UINT message, int* error);
  ~UdpTransport();
  UdpTransport(const UdpTransport&) = delete;
  UdpTransport& operator=(const UdpTransport&) = delete;

  // Hands a service's finished work to its paired port.
  virtual void RouteCompletion(TransportService* service, uint32_t data,
                               uint32_t length, uint32_t extra);
  // Sends one datagram through the first service.
  virtual void SendDatagram(uint32_t data, uint32_t length);
  virtual void SetQueueHandler(TransportPort* port, uint32_t queue);
  // The first node's data and used length; for a queue that is not empty.
  virtual uint32_t PeekNode(uint32_t queue, uint32_t* length);
  // Moves the first node of `from` to the end of `to`: the node, or 0.
  virtual uint32_t MoveNode(uint32_t from, uint32_t to);
  // Returns the queue's first node to the pool of its size.
  virtual void FreeNode(uint32_t queue);
  // Takes a free node of the smallest size class that has one of at least
  // `need` bytes into the queue, with `need` as its used length: its data,
  // or 0 when none is free.
  virtual uint32_t AllocNode(uint32_t queue, uint32_t need);
  // Hands a port's work to its paired service, then wakes the DOS game.
  virtual void RouteRequest(TransportPort* port, uint32_t data,
                            uint32_t length);
  // The first of `count` consecutive queue numbers not yet handed out; 0,
  // and nothing handed out, when too few are left.
  virtual int32_t AllocQueues(int32_t count);
  // Wakes the DOS game: the bridge's result.
  virtual uint32_t WakeUp();
  // Services every queue that has a handler, in ascending order: GAMEDLL_OK,
  // also when a pass is under way already, or GAMEDLL_ERR_NOT_MINE for
  // another window or message.
  virtual int HandleMessage(HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam);

  // Loads and binds the bridge and initialises the device: 0,
  // GAMEDLL_ERR_NO_BRIDGE or GAMEDLL_ERR_DEVICE.
  int BindDevice();
  // Reads through every queue's ring; changes nothing.
  void WalkQueueChains();
  uint16_t QueueCount(uint32_t queue);
  // The first node's capacity; for a queue that is not empty.
  uint16_t NodeCapacity(uint32_t queue);
  // Starts the game named by the launcher's arguments and waits for its
  // end.
  void StartGame(int argc, char** argv);

  // The socket table: a new socket takes the first free slot (none left:
  // it gets none); a socket that goes frees its slot.
  void AddSocket(uint32_t socket);
  void RemoveSocket(uint32_t socket);
  // Hands a received datagram to SocketPort, which files it into the
  // slot's receive queue.
  void RouteDatagram(uint32_t payload, uint32_t length, uint32_t header,
                     int32_t slot);
  // Sends what the send queues of the slots in use hold, straight from the
  // queues. A datagram that fails FLUSH_SEND_ATTEMPTS times is dropped.
  void FlushSendQueues();

  uint32_t QueueHeaderAddress(uint32_t queue) const {
    return queueHeaders + queue * QUEUE_HEADER_SIZE;
  }

  TransportPort** ports = nullptr;        // owned: SocketPort, RequestPort
  TransportService** services = nullptr;  // owned: DatagramSender, SocketCallExecutor
  int32_t pairCount = 0;
  int32_t portCount = 0;
  TransportPort** pairedPorts = nullptr;  // the port of each service
  HANDLE busyMutex = nullptr;             // guards the test and set of `busy`
  HWND window;
  UINT message;
  LONG busy = 0;                          // a HandleMessage pass is under way
  TransportPort** queueHandlers = nullptr;  // per queue; null: none
  int32_t nextQueue = 0;
  int32_t queueLimit = 0;
  uint32_t queueHeaders = 0;              // address of queue 0's header
  HMODULE bridge = nullptr;
  DeviceInitBlock initBlock = {};
  NodePoolTable poolTable = {};
  decltype(&ZGenInitVxD) initVxD = nullptr;
  decltype(&ZGenUninitVxD) uninitVxD = nullptr;
  decltype(&ZGenWakeUp) wakeUpVxD = nullptr;
  decltype(&ZGenMoveTo) moveTo = nullptr;
  decltype(&ZGenGetNode) getNode = nullptr;
  FARPROC readyVxD = nullptr;             // not exported by the bridge; never called
  uint32_t socketTable = 0;               // SocketPort's table in device memory
  ReceiveThreadParams receiveParams = {};
  HANDLE receiveThread = nullptr;

 private:
  bool BridgeBound() const;
  // A ring walk ends at the latest after this many nodes.
  uint32_t WalkLimit() const;
  int BuildWorkers();
};

#endif
