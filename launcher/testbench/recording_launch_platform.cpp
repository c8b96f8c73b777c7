/*
 * Plays the launch platform for unit tests by writing each call as one journal line. Loaded
 * modules are the test's Library entries, and a path listed by faultOnLoad throws SimulatedFault,
 * which only runGuarded catches. The argument vector points into strings the object owns.
 */
#include "recording_launch_platform.h"

#include <algorithm>

#include "hex_text.h"
#include "launch_messages.h"

RecordingLaunchPlatform::RecordingLaunchPlatform(
    std::vector<std::string> arguments)
    : arguments(std::move(arguments)) {
  // The parameter has been moved from, so this loops over the member and stores pointers into its
  // strings. The vector ends in nullptr, so argv[argc] is null.
  for (std::string& argument : this->arguments) {
    vector.push_back(&argument[0]);
  }
  vector.push_back(nullptr);
}

void RecordingLaunchPlatform::addLibrary(
    const std::string& path, std::map<std::string, ExportAddress> exports) {
  // loadLibrary hands out addresses of these entries, so all libraries must be added before any
  // load, or a growing vector moves them.
  libraries.push_back({path, std::move(exports)});
}

void RecordingLaunchPlatform::record(const std::string& line) {
  // record and journal share one mutex, so lines from several threads go in whole and a returned
  // copy is consistent.
  std::lock_guard<std::mutex> hold(journalLock);
  lines.push_back(line);
}

std::vector<std::string> RecordingLaunchPlatform::journal() {
  std::lock_guard<std::mutex> hold(journalLock);
  return lines;
}

void RecordingLaunchPlatform::postMessage(WindowHandle window, uint32_t message,
                                          uintptr_t wParam, intptr_t lParam) {
  std::string line = "post " + HexText(reinterpret_cast<uintptr_t>(window)) +
                     " " + std::to_string(message) + " " +
                     std::to_string(wParam) + " ";
  // Only WM_LAUNCH_STATUS has its lParam read as text; every other message's lParam is written as
  // a number.
  line += message == WM_LAUNCH_STATUS ? reinterpret_cast<const char*>(lParam)
                                      : std::to_string(lParam);
  record(line);
}

void RecordingLaunchPlatform::sleep(uint32_t milliseconds) {
  record("sleep " + std::to_string(milliseconds));
}

ModuleHandle RecordingLaunchPlatform::loadLibrary(const char* path) {
  std::string name = path ? path : "(null)";
  record("load " + name);
  // The fault check comes after the load is recorded and before the library search, so a faulting
  // path throws even if it was also added.
  if (std::count(faultingLoads.begin(), faultingLoads.end(), name)) {
    throw SimulatedFault();
  }
  for (Library& library : libraries) {
    if (library.path == name) {
      // The module handle is the Library entry's address, and an unknown path gives nullptr.
      return &library;
    }
  }
  return nullptr;
}

ExportAddress RecordingLaunchPlatform::lookUp(ModuleHandle module,
                                              const char* name) {
  record(std::string("lookUp ") + name);
  auto* library = static_cast<Library*>(module);
  // A missing export name gives nullptr, but module must be a handle from loadLibrary.
  auto found = library->exports.find(name);
  return found == library->exports.end() ? nullptr : found->second;
}

void RecordingLaunchPlatform::freeLibrary(ModuleHandle module) {
  record("free " + static_cast<Library*>(module)->path);
}

bool RecordingLaunchPlatform::runGuarded(void (*call)(void* context),
                                         void* context) {
  try {
    call(context);
    return true;
  } catch (const SimulatedFault&) {
    record("fault caught");
    return false;
  }
}

int RecordingLaunchPlatform::argumentCount() {
  return static_cast<int>(arguments.size());
}

char** RecordingLaunchPlatform::argumentVector() { return vector.data(); }

void RecordingLaunchPlatform::lockGameMessages() {
  gameMessages.lock();
  // lock records after taking the mutex and unlock records before releasing it, so both lines fall
  // inside the held region.
  record("lock");
}

void RecordingLaunchPlatform::unlockGameMessages() {
  record("unlock");
  gameMessages.unlock();
}

void RecordingLaunchPlatform::messageBox(const char* text,
                                         const char* caption) {
  record(std::string("box ") + caption + ": " + text);
}
