/*
 * Creates or opens the three named objects of one simulated device (a file mapping, a mutex and an
 * automatic-reset event), all named from one id, and maps the section, whose first MEMORY_OFFSET
 * bytes hold the State and the rest the queue memory. create() writes the State that open() checks
 * and copies, and close() releases whatever either obtained. Queue work goes through memory(),
 * built from the private size and base, under a Lock on the shared mutex. The opening side also
 * watches the creator's process, so its end counts as a wake-up.
 */
#include "simulated_device_section.h"

namespace {

constexpr uint32_t STATE_MAGIC = 0x4E4F4445;  // "NODE"

// Both sides build the same names from the id, differing only in the suffix.
std::string objectName(const std::string& id, const char* what) {
  return "SimulatedNodeDevice." + id + "." + what;
}

}  // namespace

static_assert(sizeof(SimulatedDeviceSection::State) <=
                  SimulatedDeviceSection::MEMORY_OFFSET,
              "the state fits before the queue memory");

SimulatedDeviceSection::Lock::Lock(const SimulatedDeviceSection& section)
    : mutex(section.mutex) {
  // An abandoned mutex (a DOS-game process died holding it) is ours all the
  // same.
  WaitForSingleObject(mutex, INFINITE);
}

SimulatedDeviceSection::Lock::~Lock() { ReleaseMutex(mutex); }

// sectionBytes matters only when creating; an opened mapping keeps the creator's size, and the
// view maps all of it.
bool SimulatedDeviceSection::openObjects(const std::string& id, bool create,
                                         uint32_t sectionBytes) {
  std::string memoryName = objectName(id, "memory");
  std::string mutexName = objectName(id, "moves");
  std::string eventName = objectName(id, "wakeup");
  if (create) {
    mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                 0, sectionBytes, memoryName.c_str());
    // An existing mapping belongs to another device with the same id, so it is closed rather than
    // shared.
    if (mapping && GetLastError() == ERROR_ALREADY_EXISTS) {
      close();
      return false;
    }
    // The mutex starts unowned; the event starts unsignalled and resets itself, so each SetEvent
    // releases one wait.
    mutex = CreateMutexA(nullptr, FALSE, mutexName.c_str());
    event = CreateEventA(nullptr, FALSE, FALSE, eventName.c_str());
  } else {
    mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, memoryName.c_str());
    mutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE,
                       mutexName.c_str());
    event = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE,
                       eventName.c_str());
  }
  if (mapping) {
    view = static_cast<uint8_t*>(
        MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  }
  // Any missing object fails the whole call; close() checks each handle, so it frees only those
  // obtained.
  if (!view || !mutex || !event) {
    close();
    return false;
  }
  return true;
}

bool SimulatedDeviceSection::create(const std::string& id, uint32_t bytes) {
  // The queue memory must hold at least the QUEUE_COUNT headers; the section adds MEMORY_OFFSET
  // for the state, e.g. 30000 bytes give a 31024-byte section.
  if (bytes < QUEUE_COUNT * QUEUE_HEADER_SIZE || bytes > MAX_TOTAL_BYTES ||
      !openObjects(id, true, MEMORY_OFFSET + bytes)) {
    return false;
  }
  totalBytes = bytes;
  // This process's address of the queue memory, kept as 32 bits in the state so the opener can
  // translate addresses found in the memory.
  transportBase = uint32_t(reinterpret_cast<uintptr_t>(view + MEMORY_OFFSET));
  State& s = state();
  // Zeroing first leaves open, window and the counters at 0 until the device sets them.
  s = {};
  s.magic = STATE_MAGIC;
  s.totalBytes = totalBytes;
  s.transportBase = transportBase;
  s.owner = GetCurrentProcessId();
  memory().clearQueues();
  return true;
}

bool SimulatedDeviceSection::open(const std::string& id) {
  if (!openObjects(id, false, 0)) {
    return false;
  }
  // The other process wrote the state, so its claimed size is checked against the mapped region,
  // counted in whole pages, before any queue access.
  MEMORY_BASIC_INFORMATION region = {};
  VirtualQuery(view, &region, sizeof(region));
  const State& s = state();
  if (s.magic != STATE_MAGIC || s.totalBytes > MAX_TOTAL_BYTES ||
      region.RegionSize < MEMORY_OFFSET + s.totalBytes) {
    close();
    return false;
  }
  totalBytes = s.totalBytes;
  transportBase = s.transportBase;
  // When the process cannot be opened, owner stays null: waits use the event alone and
  // ownerEnded() stays false.
  owner = OpenProcess(SYNCHRONIZE, FALSE, s.owner);
  return true;
}

void SimulatedDeviceSection::close() {
  if (view) {
    UnmapViewOfFile(view);
  }
  ownerGone = false;
  ownerLookedAt = 0;
  for (HANDLE* handle : {&mapping, &mutex, &event, &owner}) {
    if (*handle) {
      CloseHandle(*handle);
    }
    *handle = nullptr;
  }
  view = nullptr;
  totalBytes = 0;
  transportBase = 0;
}

SimulatedQueueMemory SimulatedDeviceSection::memory() const {
  return SimulatedQueueMemory(view + MEMORY_OFFSET, transportBase, totalBytes);
}

uint32_t SimulatedDeviceSection::moveNode(uint32_t from, uint32_t to) {
  Lock lock(*this);
  return moveNodeHeld(from, to);
}

uint32_t SimulatedDeviceSection::moveNodeHeld(uint32_t from, uint32_t to) {
  // moveTo gives the moved node's address, or 0 when nothing moved; only real moves are counted.
  uint32_t moved = memory().moveTo(from, to);
  if (moved) {
    state().moves++;
  }
  return moved;
}

uint32_t SimulatedDeviceSection::firstNode(uint32_t queue) {
  Lock lock(*this);
  return memory().firstNode(queue);
}

void SimulatedDeviceSection::wakeUp() { SetEvent(event); }

bool SimulatedDeviceSection::waitForWakeUp(uint32_t milliseconds) {
  if (!owner) {
    return WaitForSingleObject(event, milliseconds) == WAIT_OBJECT_0;
  }
  // An ended process stays signalled, so every later wait returns at once; a timeout or failure
  // gives a value of WAIT_OBJECT_0 + 2 or above.
  HANDLE either[] = {event, owner};
  return WaitForMultipleObjects(2, either, FALSE, milliseconds) <
         WAIT_OBJECT_0 + 2;
}

bool SimulatedDeviceSection::ownerEnded() const {
  uint32_t now = GetTickCount();
  // Unsigned subtraction survives tick wrap-around, and an ended owner is not looked at again.
  // E.g. after a look at tick 1000, calls before tick 1020 return the cached answer.
  if (owner && !ownerGone && now - ownerLookedAt >= OWNER_LOOK_MS) {
    ownerGone = WaitForSingleObject(owner, 0) == WAIT_OBJECT_0;
    ownerLookedAt = now;
  }
  return ownerGone;
}
