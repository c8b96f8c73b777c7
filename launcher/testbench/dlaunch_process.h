#ifndef DLAUNCH_DLAUNCH_PROCESS_H
#define DLAUNCH_DLAUNCH_PROCESS_H

#include <windows.h>

#include <string>
#include <vector>

// For tests: the real dlaunch.exe (or a copy under another name) beside the
// test program, run with the stand-in transport library. It inherits this
// process's environment, through which the stand-in is set up. A process
// still running when the object goes is ended.
class DlaunchProcess {
 public:
  DlaunchProcess() = default;
  ~DlaunchProcess();
  DlaunchProcess(const DlaunchProcess&) = delete;
  DlaunchProcess& operator=(const DlaunchProcess&) = delete;

  // A file beside the test program.
  static std::string besideTests(const std::string& file);

  // The arguments are quoted one by one. The program runs on the desktop of
  // the calling thread; from `directory`, where it lies, when one is given,
  // else from beside the tests, in the test's current directory.
  bool start(const std::vector<std::string>& arguments,
             const std::string& program = "dlaunch.exe",
             const std::string& directory = std::string());
  // False when it has not ended in time; it is then ended.
  bool finish(DWORD milliseconds, DWORD* exitCode);
  DWORD id() const { return process.dwProcessId; }

  // The frame window, once it is there and visible; null after the time.
  HWND waitForFrame(DWORD milliseconds);
  // A message box or dialog of the process with this caption.
  HWND waitForDialog(const std::string& caption, DWORD milliseconds);

 private:
  PROCESS_INFORMATION process = {};
};

// Moves the calling thread, which must have no windows yet, to a desktop of
// its own: the programs it starts show their windows there, with a
// foreground window and keyboard input of their own. False when that fails.
bool UseDesktopOfOwn(const std::string& name);

// Polls until the condition holds, at most the given time; whether it held.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD milliseconds) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > milliseconds) {
      return false;
    }
    Sleep(20);
  }
  return true;
}

// A top-level window of the process of this class (and caption, when one is
// given), or null.
HWND FindProcessWindow(DWORD processId, const std::string& className,
                       const std::string& caption = std::string());
std::string WindowText(HWND window);
// The text of a message box.
std::string MessageBoxText(HWND box);
// Presses OK.
void DismissDialog(HWND dialog);

#endif
