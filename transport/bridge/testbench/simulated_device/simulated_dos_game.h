#ifndef NODVXD_SIMULATED_DOS_GAME_H
#define NODVXD_SIMULATED_DOS_GAME_H

#include <cstdint>
#include <string>

#include "simulated_device_section.h"

// The DOS game's side of the simulated node device, for a process other than
// the transport's: it opens the device's named objects and works on the same
// queues, each step atomic under the device's mutex. Placing work for the
// transport (a request in queue 46, a datagram in a send queue) posts the
// device's notification, the window message given at VXD_CTL_INIT with the
// queue number as wParam. One thread at a time may use an object.
//
// Node data is handed over as this process's pointers; addresses found inside
// the memory are the transport's, and local() translates them.
class SimulatedDosGame {
 public:
  // Attaches to the device named by SimulatedNodeDevice::ID_VARIABLE, which
  // a process started by the transport inherits, or by an id.
  bool attach();
  bool attach(const std::string& id);
  void detach() { section.close(); }
  // Attached, the device not yet uninitialised and the transport's process
  // still there.
  bool deviceOpen() const;

  // The request node's data while it waits in queue 44 for the game to fill
  // it, and its capacity; null when it is elsewhere.
  uint8_t* takeRequestNode(uint16_t* capacity);
  // Sets the request node's used length and queues it in queue 46. False
  // when the node is not in queue 44 or the length exceeds its capacity.
  bool queueRequest(uint16_t length);
  // Waits for an executed request in queue 45, moves it back into queue 44
  // (the request node again) and gives its data and used length; null after
  // `milliseconds` without one or as soon as the device is closed. It sleeps
  // on the device's wake-up event between looks: the transport's wake-ups
  // and the device's uninit end the sleep.
  uint8_t* waitForReply(uint32_t milliseconds, uint16_t* length);

  // Copies a datagram (its header and payload, as the node's data) into a
  // free node of the smallest pool that fits and puts it into the send queue
  // of the socket slot. False for a slot of 20 or more, or when no pool has a
  // node.
  bool sendDatagram(uint32_t slot, const void* data, uint16_t length);
  // Takes the first datagram of the slot's receive queue: copies up to
  // `size` bytes of its data, returns the node to its pool and gives its used
  // length; -1 when the queue is empty.
  int receiveDatagram(uint32_t slot, void* buffer, uint32_t size);

  // Whether a queue holds no node, read from its header without taking the
  // device's mutex, as a poll should; true for a queue number out of range.
  bool queueEmpty(uint32_t queue) const;

  // The first node of a queue whose first node stays where it is (the
  // socket table's), read from the header without the device's mutex; 0
  // when the queue is empty or the address lies outside the node area.
  uint32_t steadyNode(uint32_t queue) const;

  // A move as VXD_FN_MOVE_TO makes it, and the first node of a queue.
  uint32_t moveTo(uint32_t from, uint32_t to);
  uint32_t getNode(uint32_t queue);
  // This process's pointer to `bytes` bytes at a transport address; null
  // unless they lie in the queue memory.
  uint8_t* local(uint32_t address, uint32_t bytes) const;
  // The transport address of this process's pointer into the queue memory;
  // 0 outside it.
  uint32_t address(const uint8_t* local) const;
  // How often the transport has woken the device (VXD_CTL_WAKEUP) so far.
  uint32_t wakeUps() const;

 private:
  // Node and data of a queue's first node; false when it has none.
  bool first(uint32_t queue, QueueNode** node, uint8_t** data);
  uint32_t freePoolFor(uint32_t bytes);
  uint32_t poolOf(uint16_t capacity) const;
  void notify(uint32_t queue);

  SimulatedDeviceSection section;
};

#endif
