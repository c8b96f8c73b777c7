/*
 * Starts dlaunch.exe or a copy of it as a child process and finds its windows from outside. start
 * builds a quoted command line, runs the program on the calling thread's desktop and keeps the
 * PROCESS_INFORMATION handles; finish waits for the end and ends the process itself on timeout;
 * the destructor ends whatever is still held and closes the handles. Windows are found by
 * enumerating top-level windows and matching owner process, class, visibility and, optionally,
 * caption, and their text is read with WM_GETTEXT. waitForFrame and waitForDialog poll that search
 * through WaitUntil.
 */
#include "dlaunch_process.h"

namespace {

// Carries the criteria into the callback through its LPARAM, and the match back out.
struct WindowSearch {
  DWORD processId;
  std::string className;
  std::string caption;
  HWND found;
};

// Returns FALSE at the first match, which stops EnumWindows; TRUE goes on to the next window.
BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Class names longer than 63 characters are cut, so they never equal a longer expected name.
  char className[64] = "";
  GetClassNameA(window, className, sizeof(className));
  if (owner == search->processId && search->className == className &&
      IsWindowVisible(window) &&
      (search->caption.empty() || WindowText(window) == search->caption)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const std::string& className,
                       const std::string& caption) {
  WindowSearch search = {processId, className, caption, nullptr};
  EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string WindowText(HWND window) {
  // When the window is null or does not answer within 5 seconds, the call fails and the text stays
  // empty.
  char text[512] = "";
  // WM_GETTEXT, which is carried across processes.
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text),
                      reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                      nullptr);
  return text;
}

std::string MessageBoxText(HWND box) {
  // Reads the control with id 0xFFFF, where a message box keeps its text.
  return WindowText(GetDlgItem(box, 0xFFFF));
}

// Posted, so it returns before the dialog has closed.
void DismissDialog(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

bool UseDesktopOfOwn(const std::string& name) {
  HDESK desktop =
      CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  // True only when the desktop was both created and made the thread's own.
  return desktop && SetThreadDesktop(desktop);
}

// finish keeps the handles, so they are closed here; a process still running is ended with code 99
// and given up to 5 seconds to go.
DlaunchProcess::~DlaunchProcess() {
  if (process.hProcess) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
}

std::string DlaunchProcess::besideTests(const std::string& file) {
  char path[MAX_PATH] = {};
  // Example: "C:\b\tests.exe" gives "C:\b\" + file; with no separator, npos + 1 is 0 and only the
  // file name is returned.
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path);
  return directory.substr(0, directory.find_last_of("\\/") + 1) + file;
}

bool DlaunchProcess::start(const std::vector<std::string>& arguments,
                           const std::string& program,
                           const std::string& directory) {
  std::string path =
      directory.empty() ? besideTests(program) : directory + "\\" + program;
  // Example: arguments {"a b", "c"} give "\"path\" \"a b\" \"c\"", so an argument with blanks
  // stays one argument.
  std::string line = "\"" + path + "\"";
  for (const std::string& argument : arguments) {
    line += " \"" + argument + "\"";
  }
  // CreateProcessA may write to its command line, so it gets a writable, terminated copy.
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  char desktop[256] = "";
  DWORD length = 0;
  // The desktop's name, so the child's windows appear where UseDesktopOfOwn put this thread, where
  // FindProcessWindow and the tests look for them.
  GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME,
                            desktop, sizeof(desktop), &length);
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.lpDesktop = desktop;
  // A null directory makes the child inherit the test's current directory.
  if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      0, nullptr, directory.empty() ? nullptr : directory.c_str(),
                      &startup, &process)) {
    // Clearing the handles makes finish return false and the destructor skip the process.
    process = {};
    return false;
  }
  return true;
}

bool DlaunchProcess::finish(DWORD milliseconds, DWORD* exitCode) {
  if (!process.hProcess) {
    return false;
  }
  // On timeout or a failed wait, the process is ended with code 99 and exitCode is left unwritten.
  if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, 5000);
    return false;
  }
  GetExitCodeProcess(process.hProcess, exitCode);
  return true;
}

HWND DlaunchProcess::waitForFrame(DWORD milliseconds) {
  HWND frame = nullptr;
  WaitUntil(
      [&] {
        // matchWindow also requires visibility, so a frame created but not yet shown is not
        // returned.
        frame = FindProcessWindow(process.dwProcessId, "FrameworkFrame");
        return frame != nullptr;
      },
      milliseconds);
  return frame;
}

HWND DlaunchProcess::waitForDialog(const std::string& caption,
                                   DWORD milliseconds) {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        // "#32770" is the standard dialog class, which message boxes use as well.
        dialog = FindProcessWindow(process.dwProcessId, "#32770", caption);
        return dialog != nullptr;
      },
      milliseconds);
  return dialog;
}
