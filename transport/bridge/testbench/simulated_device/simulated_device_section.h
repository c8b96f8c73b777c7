#ifndef NODVXD_SIMULATED_DEVICE_SECTION_H
#define NODVXD_SIMULATED_DEVICE_SECTION_H

#include <windows.h>

#include <cstdint>
#include <string>

#include "node_pool_table.h"
#include "simulated_queue_memory.h"

// The named objects through which the transport's process and the DOS game's
// process share one simulated node device: a section holding the device state
// and the queue memory, a mutex that makes every queue operation atomic across
// threads and processes, and an automatic-reset event for wake-ups. The
// device creates them; the DOS-game side opens them by the device's id.
class SimulatedDeviceSection {
 public:
  // At the start of the section; the queue memory follows at MEMORY_OFFSET.
  struct State {
    uint32_t magic;
    uint32_t open;           // 1 from VXD_CTL_INIT until VXD_CTL_UNINIT
    uint32_t window;         // notifications go here; 0: none
    uint32_t message;
    uint32_t totalBytes;     // size of the queue memory
    uint32_t transportBase;  // queue memory's address in the transport's process
    uint32_t nodeTotal;      // nodes laid out by VXD_CTL_SET_POOLS
    uint32_t moves;          // nodes moved since then, by either side
    NodePoolTable pools;
    uint32_t wakeUps;        // VXD_CTL_WAKEUP calls since VXD_CTL_INIT
    uint32_t owner;          // id of the transport's process
  };
  static constexpr uint32_t MEMORY_OFFSET = 1024;
  static constexpr uint32_t MAX_TOTAL_BYTES = 16 << 20;

  // Holds the device's mutex; nests on one thread.
  class Lock {
   public:
    explicit Lock(const SimulatedDeviceSection& section);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    HANDLE mutex;
  };

  SimulatedDeviceSection() = default;
  ~SimulatedDeviceSection() { close(); }
  SimulatedDeviceSection(const SimulatedDeviceSection&) = delete;
  SimulatedDeviceSection& operator=(const SimulatedDeviceSection&) = delete;

  // The device's side: new objects for the id, with 64 empty queues in
  // `bytes` of queue memory whose base is this process's address. False when
  // the objects exist already or the size is out of range.
  bool create(const std::string& id, uint32_t bytes);
  // The DOS game's side: the objects that the device made for the id, and
  // the transport's process, whose end closes the device as a driver closes
  // what a process left open.
  bool open(const std::string& id);
  void close();

  bool mapped() const { return view != nullptr; }
  State& state() const { return *reinterpret_cast<State*>(view); }
  SimulatedQueueMemory memory() const;

  // Queue operations under the mutex; a move is counted in `moves`.
  uint32_t moveNode(uint32_t from, uint32_t to);
  // The same move for a caller that holds the mutex already (a nested wait
  // costs a trip to the Wine server like any other).
  uint32_t moveNodeHeld(uint32_t from, uint32_t to);
  uint32_t firstNode(uint32_t queue);

  void wakeUp();
  // True when woken within the time; the end of the transport's process
  // wakes too.
  bool waitForWakeUp(uint32_t milliseconds);
  // On the DOS game's side: the transport's process has ended. Looked at
  // once in OWNER_LOOK_MS at most, since every look is a system call and a
  // game asks before each step; waits see the end at once.
  bool ownerEnded() const;
  static constexpr uint32_t OWNER_LOOK_MS = 20;

 private:
  bool openObjects(const std::string& id, bool create, uint32_t sectionBytes);

  // Kept apart from the shared state, which the other side can write.
  uint32_t totalBytes = 0;
  uint32_t transportBase = 0;
  HANDLE mapping = nullptr;
  HANDLE mutex = nullptr;
  HANDLE event = nullptr;
  HANDLE owner = nullptr;  // the transport's process, on the game's side
  mutable bool ownerGone = false;
  mutable uint32_t ownerLookedAt = 0;
  uint8_t* view = nullptr;
};

#endif
