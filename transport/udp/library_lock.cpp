#include "library_lock.h"

#include <windows.h>

namespace {

// Set up when the library is loaded, before anything can call it.
struct Section {
  Section() { InitializeCriticalSection(&section); }
  CRITICAL_SECTION section;
} g_lock;

}  // namespace

LibraryLock::LibraryLock() { EnterCriticalSection(&g_lock.section); }

LibraryLock::~LibraryLock() { LeaveCriticalSection(&g_lock.section); }
