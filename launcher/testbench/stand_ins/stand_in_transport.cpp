// A stand-in for the game transport library, for the tests of the real
// dlaunch.exe. Each export writes its call and arguments as one line to the
// journal file that STAND_IN_JOURNAL names. The other variables of the
// environment (which dlaunch inherits from the test) set what it does:
//
//   STAND_IN_INIT_RESULT    what GameDLLInit returns (0)
//   STAND_IN_HOLD           GameDLLInit returns only once this file exists
//                           (at most a minute later): the game is running
//   STAND_IN_NOTIFY         GameDLLInit first sends WM_GAME_DLL to the window
//                           from its thread, as the device would make it
//                           arrive, and writes the result down
//   STAND_IN_HANDLE_RESULT  what GameDLLHandleMessage returns (0x10004)
//   STAND_IN_FAULT          the export that faults with an access violation
//   STAND_IN_SNAPSHOT       while GameDLLInit holds, each time the file of
//                           this name and ".request" appears, the window as
//                           drawn (from inside the process, so that no other
//                           window covers it) goes into the file of this name
//                           and ".pixels": width, height, then 0xRRGGBB
//                           pixels row by row from the top, 32 bits each
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "window_pixels.h"

namespace {

const char* setting(const char* name) {
  static char value[MAX_PATH];
  DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
  return length > 0 && length < sizeof(value) ? value : nullptr;
}

long number(const char* name, long otherwise) {
  const char* value = setting(name);
  return value ? strtol(value, nullptr, 0) : otherwise;
}

void journal(const char* format, ...) {
  const char* path = setting("STAND_IN_JOURNAL");
  if (!path) {
    return;
  }
  FILE* file = fopen(path, "a");
  if (!file) {
    return;
  }
  va_list arguments;
  va_start(arguments, format);
  vfprintf(file, format, arguments);
  va_end(arguments);
  fputc('\n', file);
  fclose(file);
}

void faultIfAsked(const char* name) {
  const char* faulting = setting("STAND_IN_FAULT");
  if (faulting && strcmp(faulting, name) == 0) {
    *static_cast<volatile int*>(nullptr) = 1;
  }
}

bool exists(const char* path) {
  return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void writeSnapshot(HWND window, const char* path) {
  RECT area;
  GetWindowRect(window, &area);
  int width = area.right - area.left;
  int height = area.bottom - area.top;
  HDC windowDc = GetWindowDC(window);
  std::vector<uint32_t> pixels = CopyPixels(windowDc, 0, 0, width, height);
  ReleaseDC(window, windowDc);
  FILE* file = fopen(path, "wb");
  if (file) {
    uint32_t size[2] = {static_cast<uint32_t>(width),
                        static_cast<uint32_t>(height)};
    fwrite(size, sizeof(size), 1, file);
    fwrite(pixels.data(), 4, pixels.size(), file);
    fclose(file);
  }
}

void snapshotIfAsked(HWND window) {
  const char* snapshot = setting("STAND_IN_SNAPSHOT");
  if (!snapshot) {
    return;
  }
  char request[MAX_PATH + 16];
  char pixels[MAX_PATH + 16];
  snprintf(request, sizeof(request), "%s.request", snapshot);
  snprintf(pixels, sizeof(pixels), "%s.pixels", snapshot);
  if (exists(request)) {
    char written[MAX_PATH + 16];
    snprintf(written, sizeof(written), "%s.part", pixels);
    writeSnapshot(window, written);
    DeleteFileA(pixels);
    MoveFileA(written, pixels);
    DeleteFileA(request);
  }
}

void holdUntilReleased(HWND window) {
  const char* hold = setting("STAND_IN_HOLD");
  char path[MAX_PATH];
  if (!hold) {
    return;
  }
  lstrcpynA(path, hold, sizeof(path));
  for (int wait = 0; wait < 3000 && !exists(path); ++wait) {
    snapshotIfAsked(window);
    Sleep(20);
  }
}

}  // namespace

extern "C" {

int __cdecl GameArgcArgv(int argc, char** argv) {
  char arguments[2048] = "";
  for (int i = 0; i < argc; ++i) {
    if (i > 0) {
      strncat(arguments, "|", sizeof(arguments) - strlen(arguments) - 1);
    }
    strncat(arguments, argv[i], sizeof(arguments) - strlen(arguments) - 1);
  }
  journal("GameArgcArgv %d %s%s", argc, arguments,
          argv[argc] ? " (no end)" : "");
  faultIfAsked("GameArgcArgv");
  return argc;
}

int __cdecl GameDLLInit(HWND window, UINT message, UINT reserved) {
  journal("GameDLLInit %p %u %u thread %lu", static_cast<void*>(window),
          message, reserved, GetCurrentThreadId());
  faultIfAsked("GameDLLInit");
  if (setting("STAND_IN_NOTIFY")) {
    DWORD_PTR result = 0;
    LRESULT sent =
        SendMessageTimeoutA(window, message, 7, 9, SMTO_NORMAL, 10000, &result);
    journal("sent %u: %ld", message,
            sent ? static_cast<long>(result) : 0x7FFFFFFFL);
  }
  holdUntilReleased(window);
  return static_cast<int>(number("STAND_IN_INIT_RESULT", 0));
}

int __cdecl GameDLLHandleMessage(HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
  journal("GameDLLHandleMessage %p %u %lu %ld thread %lu window thread %lu",
          static_cast<void*>(window), message,
          static_cast<unsigned long>(wParam), static_cast<long>(lParam),
          GetCurrentThreadId(), GetWindowThreadProcessId(window, nullptr));
  faultIfAsked("GameDLLHandleMessage");
  return static_cast<int>(number("STAND_IN_HANDLE_RESULT", 0x10004));
}

int __cdecl GameDLLReport(UINT value, char* textA, UINT sizeA, char* textB,
                          UINT sizeB) {
  journal("GameDLLReport %u [%s] %u [%s] %u", value, textA, sizeA, textB,
          sizeB);
  faultIfAsked("GameDLLReport");
  return 0;
}

int __cdecl GameDLLDebug(HWND window, UINT value) {
  journal("GameDLLDebug %p %u", static_cast<void*>(window), value);
  faultIfAsked("GameDLLDebug");
  return 1;
}

int __cdecl GameDLLCleanup() {
  journal("GameDLLCleanup");
  faultIfAsked("GameDLLCleanup");
  return 0;
}

int __cdecl GameDLLAbort() {
  journal("GameDLLAbort");
  return 0;
}

}  // extern "C"
