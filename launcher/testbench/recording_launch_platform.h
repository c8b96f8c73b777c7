#ifndef DLAUNCH_RECORDING_LAUNCH_PLATFORM_H
#define DLAUNCH_RECORDING_LAUNCH_PLATFORM_H

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "launch_platform.h"

// Raised by a test's stand-in library function to play a fault; the
// platform's guard catches it.
struct SimulatedFault {};

// A stand-in platform for unit tests: libraries are tables of functions
// that the test provides, and every operation is written to a journal, one
// line each, which the test's library functions write to as well.
class RecordingLaunchPlatform : public LaunchPlatform {
 public:
  explicit RecordingLaunchPlatform(std::vector<std::string> arguments);

  // A library that loads by this path, with these exports.
  void addLibrary(const std::string& path,
                  std::map<std::string, ExportAddress> exports);
  // A load by this path faults.
  void faultOnLoad(const std::string& path) { faultingLoads.push_back(path); }

  // Thread-safe.
  void record(const std::string& line);
  std::vector<std::string> journal();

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
  struct Library {
    std::string path;
    std::map<std::string, ExportAddress> exports;
  };

  std::vector<std::string> arguments;
  std::vector<char*> vector;
  std::vector<Library> libraries;
  std::vector<std::string> faultingLoads;
  std::mutex journalLock;
  std::vector<std::string> lines;
  std::mutex gameMessages;
};

#endif
