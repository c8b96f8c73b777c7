#ifndef DLAUNCH_WIN32_LAUNCH_PLATFORM_H
#define DLAUNCH_WIN32_LAUNCH_PLATFORM_H

#include <windows.h>

#include "launch_platform.h"

// The real platform: Win32 messages, libraries and message boxes, the
// runtime's argument vector, and the frame-based fault guard.
//
// The lock of the game messages lives as long as the process and is never
// deleted: when the program ends after the time-out, the launch thread may
// still be inside GameDLLInit, and takes the lock when it returns.
class Win32LaunchPlatform : public LaunchPlatform {
 public:
  Win32LaunchPlatform();
  Win32LaunchPlatform(const Win32LaunchPlatform&) = delete;
  Win32LaunchPlatform& operator=(const Win32LaunchPlatform&) = delete;

  void postMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                   intptr_t lParam) override;
  void sleep(uint32_t milliseconds) override;
  ModuleHandle loadLibrary(const char* path) override;
  ExportAddress lookUp(ModuleHandle module, const char* name) override;
  void freeLibrary(ModuleHandle module) override;
  bool runGuarded(void (*call)(void* context), void* context) override;
  int argumentCount() override;
  char** argumentVector() override;
  void lockGameMessages() override;
  void unlockGameMessages() override;
  void messageBox(const char* text, const char* caption) override;

 private:
  CRITICAL_SECTION gameMessages;
};

#endif
