#ifndef NODVXD_NODVXD_LIBRARY_H
#define NODVXD_NODVXD_LIBRARY_H

#include <windows.h>

#include "nodvxd.h"

// For tests: loads a build of the bridge library by file name, as the
// transport does, and binds the ten exports by name.
class NodVxdLibrary {
 public:
  NodVxdLibrary() = default;
  ~NodVxdLibrary();
  NodVxdLibrary(const NodVxdLibrary&) = delete;
  NodVxdLibrary& operator=(const NodVxdLibrary&) = delete;

  // True when the library loaded and every export was found.
  bool load(const char* name);

  HMODULE module = nullptr;
  decltype(&ZGenInitVxD) initVxD = nullptr;
  decltype(&ZGenUninitVxD) uninitVxD = nullptr;
  decltype(&ZGenWakeUp) wakeUp = nullptr;
  decltype(&ZGenGetQueueCtr) getQueueCtr = nullptr;
  decltype(&ZGenMoveTo) moveTo = nullptr;
  decltype(&ZGenGetNode) getNode = nullptr;
  decltype(&ZGenGetMasterNode) getMasterNode = nullptr;
  decltype(&ZGenFlushNodes) flushNodes = nullptr;
  decltype(&ZGenMCount) mCount = nullptr;
  decltype(&ZGenSanityCheck) sanityCheck = nullptr;
};

#endif
