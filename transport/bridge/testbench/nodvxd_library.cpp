/*
 * Loads the bridge library by file name and binds the ten exports to the typed function pointers;
 * the destructor frees the library if it was loaded.
 */
#include "nodvxd_library.h"

namespace {

// The FARPROC is cast through void* to the exact function type; the result tells whether the name
// was found.
template <typename Function>
bool bind(HMODULE module, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(module, name)));
  return *function != nullptr;
}

}  // namespace

NodVxdLibrary::~NodVxdLibrary() {
  if (module) {
    FreeLibrary(module);
  }
}

bool NodVxdLibrary::load(const char* name) {
  module = LoadLibraryA(name);
  if (!module) {
    return false;
  }
  // &= evaluates every bind, so each export is looked up even after one is missing, and a missing
  // one stays null.
  bool all = true;
  all &= bind(module, "ZGenInitVxD", &initVxD);
  all &= bind(module, "ZGenUninitVxD", &uninitVxD);
  all &= bind(module, "ZGenWakeUp", &wakeUp);
  all &= bind(module, "ZGenGetQueueCtr", &getQueueCtr);
  all &= bind(module, "ZGenMoveTo", &moveTo);
  all &= bind(module, "ZGenGetNode", &getNode);
  all &= bind(module, "ZGenGetMasterNode", &getMasterNode);
  all &= bind(module, "ZGenFlushNodes", &flushNodes);
  all &= bind(module, "ZGenMCount", &mCount);
  all &= bind(module, "ZGenSanityCheck", &sanityCheck);
  return all;
}
