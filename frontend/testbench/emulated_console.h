#ifndef TOLVANE_EMULATED_CONSOLE_H
#define TOLVANE_EMULATED_CONSOLE_H

#include <functional>
#include <string>
#include <vector>

// The test bench: an emulated console in which the real tolvane binary, the
// fake firmware programs and code under test run as they would on the
// device, without touching the host.
//
// Each console is a private mount and PID namespace: an overlay of the host
// root (writes land in a per-console upper directory), its own /tmp and /sys,
// a fresh /proc, and BusyBox's ash as /bin/sh. The console boots when it is
// constructed and lives until it is destroyed, so mounts made by one command
// are still there for the next. The fake firmware programs (gamemenu,
// retroarch, xmame.SDL, mplayer, snd_test; fba on request) record each call
// in the journal /console/journal and run a test's hook script
// /console/hooks/<program> when there is one.
struct ConsoleRun {
  int status = -1;     // exit status; -1 when killed by a signal or time-out
  std::string output;  // standard output
  std::string errors;  // standard error
};

struct RunOptions {
  int timeoutSeconds = 30;
  // Run without /proc, so that /proc/self/exe cannot be read.
  bool withoutProc = false;
  std::string workingDirectory = "/";
};

class EmulatedConsole {
 public:
  // The root directory written into /tmp/tolvane_root; its parent holds the
  // game folder roms_tolvane.
  static const char kRoot[];

  EmulatedConsole();
  ~EmulatedConsole();
  EmulatedConsole(const EmulatedConsole&) = delete;
  EmulatedConsole& operator=(const EmulatedConsole&) = delete;

  // Runs /tmp/tolvane with the given arguments (argv[0] is "/tmp/tolvane").
  ConsoleRun run(const std::vector<std::string>& arguments,
                 const RunOptions& options = RunOptions());
  // Runs a program inside the console; argv[0] is its path.
  ConsoleRun exec(const std::vector<std::string>& argv,
                  const RunOptions& options = RunOptions());
  ConsoleRun shell(const std::string& command);
  // Runs code of the test inside the console, in a process of its own; what
  // it prints is the result's output, and its exit status is 0 on return.
  ConsoleRun inside(const std::function<void()>& body,
                    const RunOptions& options = RunOptions());

  // Files as the console sees them. writeFile creates missing directories.
  void writeFile(const std::string& path, const std::string& content,
                 unsigned mode = 0644);
  std::string readFile(const std::string& path);
  bool exists(const std::string& path);
  void makeDirectory(const std::string& path);
  void symlink(const std::string& target, const std::string& path);

  // Mount points inside the console, from its mount table.
  std::vector<std::string> mountPoints();
  bool isMountPoint(const std::string& path);
  // Whether a process of that name (its comm: a script's file name) runs.
  bool isRunning(const std::string& name);
  // The command lines of the console's live processes, one per line, the
  // arguments separated by blanks.
  std::string processes();

  // The fake firmware's journal: one line per call, "program [arg] [arg]".
  std::string journal();
  // Installs a stand-in for /usr/bin/fba, whose presence the console tests.
  void installFba();
  // Puts BusyBox's find applet in place of GNU find, as a console may have it.
  void useBusyBoxFind();

 private:
  void installFirmware();
  void boot();

  std::string dir;
  int initPid = -1;     // the console's init, as the host sees it
  int outerPid = -1;    // the process that made the namespaces
  int controlFd = -1;   // closing it shuts the console down
  int captureCount = 0;
};

#endif
