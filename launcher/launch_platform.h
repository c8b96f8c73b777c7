#ifndef DLAUNCH_LAUNCH_PLATFORM_H
#define DLAUNCH_LAUNCH_PLATFORM_H

#include <cstdint>

#include "game_dll_entries.h"

typedef void* ModuleHandle;
typedef void (*ExportAddress)();

// What the launch thread and the service binder need of the system:
// Win32LaunchPlatform on Windows, RecordingLaunchPlatform in unit tests.
class LaunchPlatform {
 public:
  virtual ~LaunchPlatform() = default;

  // Posts without waiting; posts from one thread arrive in order.
  virtual void postMessage(WindowHandle window, uint32_t message,
                           uintptr_t wParam, intptr_t lParam) = 0;
  virtual void sleep(uint32_t milliseconds) = 0;

  // Loads a library by path, used as given; null when it does not load.
  virtual ModuleHandle loadLibrary(const char* path) = 0;
  // An exported function by name, or null.
  virtual ExportAddress lookUp(ModuleHandle module, const char* name) = 0;
  virtual void freeLibrary(ModuleHandle module) = 0;

  // Runs call(context) under a fault guard: any fault raised inside it is
  // swallowed and the caller goes on. False when the call faulted.
  virtual bool runGuarded(void (*call)(void* context), void* context) = 0;

  // The program's arguments as the runtime split its command line:
  // argument 0 is the program's path, and the vector ends with null.
  virtual int argumentCount() = 0;
  virtual char** argumentVector() = 0;

  // Makes handing a message to the library and unbinding it exclusive.
  virtual void lockGameMessages() = 0;
  virtual void unlockGameMessages() = 0;

  // A message box without owner window and with an OK button.
  virtual void messageBox(const char* text, const char* caption) = 0;
};

#endif
