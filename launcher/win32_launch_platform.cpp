/*
 * Implements each launch platform operation with its Win32 or C runtime counterpart. Libraries are
 * loaded and looked up by ANSI name, and guarded calls go through RunUnderFaultGuard. The
 * arguments come from the runtime's __argc and __argv. The critical section is set up in the
 * constructor and brackets the game messages between lockGameMessages and unlockGameMessages.
 */
#include "win32_launch_platform.h"

#include <stdlib.h>

#include "fault_guard.h"

Win32LaunchPlatform::Win32LaunchPlatform() {
  InitializeCriticalSection(&gameMessages);
}

void Win32LaunchPlatform::postMessage(WindowHandle window, uint32_t message,
                                      uintptr_t wParam, intptr_t lParam) {
  // PostMessageA returns at once without waiting for the window's thread, and a failed post is not
  // reported.
  PostMessageA(static_cast<HWND>(window), message, wParam, lParam);
}

void Win32LaunchPlatform::sleep(uint32_t milliseconds) { Sleep(milliseconds); }

ModuleHandle Win32LaunchPlatform::loadLibrary(const char* path) {
  return LoadLibraryA(path);
}

ExportAddress Win32LaunchPlatform::lookUp(ModuleHandle module,
                                          const char* name) {
  return reinterpret_cast<ExportAddress>(
      GetProcAddress(static_cast<HMODULE>(module), name));
}

void Win32LaunchPlatform::freeLibrary(ModuleHandle module) {
  FreeLibrary(static_cast<HMODULE>(module));
}

bool Win32LaunchPlatform::runGuarded(void (*call)(void* context),
                                     void* context) {
  return RunUnderFaultGuard(call, context);
}

int Win32LaunchPlatform::argumentCount() { return __argc; }

char** Win32LaunchPlatform::argumentVector() { return __argv; }

void Win32LaunchPlatform::lockGameMessages() {
  EnterCriticalSection(&gameMessages);
}

void Win32LaunchPlatform::unlockGameMessages() {
  LeaveCriticalSection(&gameMessages);
}

void Win32LaunchPlatform::messageBox(const char* text, const char* caption) {
  MessageBoxA(nullptr, text, caption, MB_OK);
}
