/*
 * Serves the node driver's platform operations inside the transport's process: createFile hands
 * out one handle at a time, deviceIoControl runs the init, base, pools, wake-up and uninit
 * controls, and fastCall decodes the gate's registers into queue functions. Its section is created
 * at init and closed at closeHandle. The shared state it keeps (open flag, window, pools,
 * counters) lets a SimulatedDosGame in another process work on the same queues. SET_POOLS must
 * follow a successful INIT before nodes exist to move.
 */
#include "simulated_node_device.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "device_init_block.h"
#include "device_protocol.h"

namespace {

constexpr uint32_t FIRST_HANDLE = 0x5E000000;
constexpr uint32_t MINUS_ONE = 0xFFFFFFFF;

}  // namespace

uint32_t SimulatedNodeDevice::createFile(const char* path, uint32_t, uint32_t,
                                         uint32_t, uint32_t,
                                         uint32_t* lastError) {
  if (_stricmp(path, NODE_DEVICE_PATH) != 0) {
    *lastError = ERROR_FILE_NOT_FOUND;
    return 0;
  }
  if (handle != 0) {
    *lastError = ERROR_SHARING_VIOLATION;
    return 0;
  }
  // Each open gets a new value from the running open count, so a handle from an earlier open no
  // longer matches.
  handle = FIRST_HANDLE + ++opens;
  return handle;
}

bool SimulatedNodeDevice::deviceIoControl(uint32_t device, uint32_t code,
                                          const void* input, uint32_t inputSize,
                                          void* output, uint32_t outputSize) {
  // A zero handle or one from an earlier open is rejected before any control runs.
  if (device == 0 || device != handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  DeviceControlReply* reply = nullptr;
  // The reply is zeroed whenever it fits, so bytes that no control sets read 0; INIT and GET_BASE
  // fail without it.
  if (output && outputSize >= sizeof(DeviceControlReply)) {
    reply = static_cast<DeviceControlReply*>(output);
    memset(reply, 0, sizeof(*reply));
  }
  bool done = false;
  switch (code) {
    case VXD_CTL_INIT:
      done = reply && input && inputSize >= sizeof(DeviceInitBlock) &&
             init(*static_cast<const DeviceInitBlock*>(input), reply);
      break;
    case VXD_CTL_GET_BASE:
      done = reply && getBase(reply);
      break;
    case VXD_CTL_SET_POOLS:
      done = input && inputSize >= sizeof(NodePoolTable) &&
             setPools(*static_cast<const NodePoolTable*>(input));
      break;
    case VXD_CTL_UNINIT:
      // Only the input size is checked; the input itself is not read.
      done = inputSize >= 4 && uninit();
      break;
    case VXD_CTL_WAKEUP:
      done = section.mapped();
      if (done) {
        {
          // The count is raised under the lock, while the event is set after the lock is released.
          SimulatedDeviceSection::Lock lock(section);
          section.state().wakeUps++;
        }
        section.wakeUp();
      }
      break;
  }
  // Unknown codes fall through with done false and report ERROR_INVALID_FUNCTION too.
  if (!done) {
    SetLastError(ERROR_INVALID_FUNCTION);
  }
  return done;
}

bool SimulatedNodeDevice::init(const DeviceInitBlock& block,
                               DeviceControlReply* reply) {
  // The id joins the process id and the open count, e.g. "4242.1" for the first open in process
  // 4242, so each open gets fresh object names.
  std::string id = std::to_string(GetCurrentProcessId()) + "." +
                   std::to_string(opens);
  // A second INIT on the same open fails, as does a size that create() rejects, which leaves
  // initResult 0.
  if (section.mapped() || !section.create(id, block.totalBytes)) {
    return false;
  }
  SimulatedDeviceSection::State& state = section.state();
  state.window = block.window;
  state.message = block.message;
  // open is set last, after the window and message, so a game that sees open already has the
  // notification target.
  state.open = 1;
  // Only processes started after this line inherit the id.
  SetEnvironmentVariableA(ID_VARIABLE, id.c_str());
  reply->initResult = INIT_RESULT;
  return true;
}

bool SimulatedNodeDevice::getBase(DeviceControlReply* reply) {
  if (!section.mapped()) {
    return false;
  }
  reply->queueBase = section.memory().headerAddress(0);
  reply->baseResult1 = section.state().totalBytes;
  reply->baseResult2 = QUEUE_COUNT;
  reply->baseResult3 = QUEUE_HEADER_SIZE;
  return true;
}

bool SimulatedNodeDevice::setPools(const NodePoolTable& table) {
  // Pools are laid out once per open; a failed layout leaves poolsSet false, and the shared pools,
  // nodeTotal and moves are not updated.
  if (!section.mapped() || poolsSet) {
    return false;
  }
  SimulatedDeviceSection::Lock lock(section);
  SimulatedDeviceSection::State& state = section.state();
  if (!section.memory().layOutPools(table, &nodeTotal)) {
    return false;
  }
  state.nodeTotal = nodeTotal;
  state.pools = table;
  // MCOUNT counts from the layout on.
  state.moves = 0;
  poolsSet = true;
  return true;
}

bool SimulatedNodeDevice::uninit() {
  if (!section.mapped()) {
    return false;
  }
  {
    SimulatedDeviceSection::Lock lock(section);
    // With open 0 and window 0 the game's deviceOpen() fails and its notify() posts nothing.
    section.state().open = 0;
    section.state().window = 0;
  }
  SetEnvironmentVariableA(ID_VARIABLE, nullptr);
  // A game waiting for a reply learns at once that none will come.
  section.wakeUp();
  return true;
}

void SimulatedNodeDevice::closeHandle(uint32_t device) {
  if (device == 0 || device != handle) {
    return;
  }
  if (section.mapped()) {
    // Closing the handle also uninitialises, so the game's wait ends before the section goes;
    // opens keeps counting for the next handle.
    uninit();
    section.close();
  }
  handle = 0;
  poolsSet = false;
  nodeTotal = 0;
}

void SimulatedNodeDevice::fastCall(GateRegisters* registers) {
  // The low 16 bits of EAX must hold the tag, and the high 16 bits name the function; the result
  // replaces EAX.
  uint32_t function = registers->eax >> 16;
  if ((registers->eax & 0xFFFF) != VXD_FAST_CALL_TAG) {
    registers->eax = MINUS_ONE;
  } else if (!section.mapped()) {
    // Before INIT the result matches the bridge's zero handle: -1 for the queue counter and the
    // sanity check, 0 for the rest.
    bool minusOne = function == VXD_FN_GET_QUEUE_CTR ||
                    function == VXD_FN_SANITY_CHECK;
    registers->eax = minusOne ? MINUS_ONE : 0;
  } else {
    registers->eax = serve(function, registers);
  }
}

uint32_t SimulatedNodeDevice::serve(uint32_t function,
                                    GateRegisters* registers) {
  uint32_t ebx = registers->ebx;
  uint32_t ecx = registers->ecx;
  switch (function) {
    // Moves and first-node lookups take the lock inside the section's methods, so they are served
    // before the lock below.
    case VXD_FN_MOVE_TO:
      return section.moveNode(ebx, ecx);
    case VXD_FN_GET_NODE:
      return section.firstNode(ebx);
    case VXD_FN_FLUSH_NODES:
      return 0;
  }
  SimulatedDeviceSection::Lock lock(section);
  const SimulatedDeviceSection::State& state = section.state();
  SimulatedQueueMemory memory = section.memory();
  switch (function) {
    case VXD_FN_GET_QUEUE_CTR:
      // The queue number is checked before its header is read.
      return ebx < QUEUE_COUNT ? memory.header(ebx)->count : MINUS_ONE;
    case VXD_FN_MCOUNT:
      return state.moves;
    case VXD_FN_GET_MASTER_NODE:
      // This function also returns a value in ECX, the node count from SET_POOLS.
      registers->ecx = nodeTotal;
      return memory.headerAddress(0);
    case VXD_FN_SANITY_CHECK:
      // The check uses this object's node total rather than the shared copy, which the other side
      // can write.
      return memory.check(nodeTotal);
  }
  return MINUS_ONE;
}
