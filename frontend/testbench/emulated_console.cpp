/*
 * Builds a throwaway console on Linux namespaces: a private mount and PID namespace whose init
 * holds an overlay of the host's / (writes go to a tmpfs upper layer), with the console's own /tmp
 * and /sys bound in. Every operation runs through inside, which forks a joiner that enters init's
 * namespaces; the joiner forks a worker that chroots into the overlay, sends stdout and stderr to
 * capture files and runs the body, and then reports the worker's status over a pipe. The console
 * lasts while the control pipe stays open.
 */
#include "emulated_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

const char EmulatedConsole::kRoot[] = "/sdcard/tolvane";

namespace {

// _exit, not exit, so a forked child runs no atexit handlers or destructors and flushes none of
// the stdio buffers it copied from the test process.
[[noreturn]] void die(const char* what) {
  std::perror(what);
  _exit(120);
}

// A file that cannot be opened yields an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Repeats short writes and stops silently on an error or a zero return.
void writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n <= 0)
      return;
    p += n;
    size -= n;
  }
}

// Gives false when the other end closes early, which is how boot and inside notice a child that
// died without reporting.
bool readAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n <= 0)
      return false;
    p += n;
    size -= n;
  }
  return true;
}

// Waits for a child for at most `timeoutSeconds`; kills its process group
// when the time is up. Gives the exit status, or -1.
int waitWithTimeout(pid_t child, int timeoutSeconds) {
  const int stepMicros = 2000;
  // Counts polls of 2 ms: a timeout of 600 s gives 600 * 1000000 / 2000 = 300000 polls.
  long budget = static_cast<long>(timeoutSeconds) * 1000000 / stepMicros;
  int status = 0;
  for (;;) {
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child)
      break;
    if (budget-- <= 0) {
      // The worker made itself a group leader, so the negative PID reaches everything it started;
      // the second kill covers a worker that has not yet reached setpgid.
      kill(-child, SIGKILL);
      kill(child, SIGKILL);
      // Reaps the killed child so that it does not stay a zombie.
      waitpid(child, &status, 0);
      return -1;
    }
    usleep(stepMicros);
  }
  // A child that was killed by a signal also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

EmulatedConsole::EmulatedConsole() {
  std::string base = fs::temp_directory_path().string() + "/tolvane-console.XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable NUL-terminated buffer.
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (!mkdtemp(name.data()))
    throw std::runtime_error("cannot make the console's directory");
  dir = name.data();
  for (const char* sub : {"layers", "root", "tmp", "sys", "capture"})
    fs::create_directory(dir + "/" + sub);
  // Boot must come first, because the firmware and the file writes that follow all run inside the
  // console.
  boot();
  installFirmware();
  writeFile("/tmp/tolvane", slurp(TOLVANE_BINARY), 0755);
  writeFile("/tmp/tolvane_root", std::string(kRoot) + "\n");
  makeDirectory(kRoot);
}

// Closing the control pipe makes init's read see end of file and exit. When the init of a PID
// namespace ends, every other process in it is killed. The outer process then exits, and the
// directory is removed.
EmulatedConsole::~EmulatedConsole() {
  if (controlFd >= 0)
    close(controlFd);
  if (outerPid > 0)
    waitpid(outerPid, nullptr, 0);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// BusyBox as the shell, the fake firmware programs and their journal helper.
void EmulatedConsole::installFirmware() {
  inside([] {
    fs::remove("/bin/sh");
    // The link is made in the overlay's upper layer, so the host's /bin/sh stays as it is.
    fs::create_symlink("/bin/busybox", "/bin/sh");
  });
  makeDirectory("/console/hooks");
  for (const auto& entry : fs::directory_iterator(FAKE_FIRMWARE_DIR)) {
    std::string file = entry.path().filename().string();
    if (file == "fba")
      continue;  // only on request: its presence means something
    std::string target = file == "journal.sh" ? "/console/journal.sh" : "/usr/bin/" + file;
    writeFile(target, slurp(entry.path().string()), 0755);
  }
}

void EmulatedConsole::boot() {
  int control[2], ready[2];
  // Close-on-exec keeps these pipes out of every program the console execs.
  if (pipe2(control, O_CLOEXEC) != 0 || pipe2(ready, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  // Flushing before the fork keeps buffered output from being written twice, once by each process.
  std::cout.flush();
  std::cerr.flush();
  pid_t outer = fork();
  if (outer == 0) {
    // Keep nothing of the test process open, the control pipes of other
    // consoles least of all: they would keep those consoles from shutting down.
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != control[0] && fd != ready[1])
        close(fd);
    // A new PID namespace takes effect only for children, which is why init is forked below and
    // becomes PID 1 of the console.
    if (unshare(CLONE_NEWNS | CLONE_NEWPID) != 0)
      die("unshare");
    // Private propagation keeps the overlay and bind mounts from reaching the host's mount table.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      die("mount --make-rprivate /");
    int initReady[2];
    if (pipe2(initReady, O_CLOEXEC) != 0)
      die("pipe");
    pid_t init = fork();
    if (init == 0) {
      close(initReady[0]);
      // The overlay's own layers live in memory: an upper layer may not lie
      // on an overlay itself, as the host's /tmp may.
      std::string root = dir + "/root";
      std::string layers = dir + "/layers";
      if (mount("tmpfs", layers.c_str(), "tmpfs", 0, "mode=0755") != 0)
        die("mount tmpfs for the layers");
      fs::create_directory(layers + "/upper");
      fs::create_directory(layers + "/work");
      // The host's root serves as the read-only lower layer, and every change lands in the tmpfs
      // upper layer.
      std::string options = "lowerdir=/,upperdir=" + layers + "/upper,workdir=" + layers + "/work";
      if (mount("overlay", root.c_str(), "overlay", 0, options.c_str()) != 0)
        die("mount overlay");
      // The console's /tmp is the directory's tmp, which the destructor's remove_all deletes along
      // with everything else.
      if (mount((dir + "/tmp").c_str(), (root + "/tmp").c_str(), nullptr,
                MS_BIND, nullptr) != 0)
        die("bind /tmp");
      if (mount((dir + "/sys").c_str(), (root + "/sys").c_str(), nullptr,
                MS_BIND, nullptr) != 0)
        die("bind /sys");
      if (mount("/dev", (root + "/dev").c_str(), nullptr, MS_BIND | MS_REC,
                nullptr) != 0)
        die("bind /dev");
      // A fresh proc for the new PID namespace, so /proc lists only the console's processes.
      if (mount("proc", (root + "/proc").c_str(), "proc", 0, nullptr) != 0)
        die("mount /proc");
      // The 1 is sent only after every mount has succeeded; die exits without writing it, so the
      // parent reads end of file instead.
      char ok = 1;
      writeAll(initReady[1], &ok, 1);
      close(initReady[1]);
      // The console's init: reap orphans until the test closes the control
      // pipe; leaving then ends every process of the console.
      for (;;) {
        pollfd p = {control[0], POLLIN, 0};
        // Bytes sent over the pipe are ignored; only end of file ends init. The 50 ms timeout
        // keeps orphans being reaped meanwhile.
        if (poll(&p, 1, 50) > 0) {
          char c;
          if (read(control[0], &c, 1) <= 0)
            _exit(0);
        }
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
      }
    }
    // Closing its own write end lets readAll see end of file if init dies before it reports.
    close(initReady[1]);
    char ok = 0;
    readAll(initReady[0], &ok, 1);
    // fork ran in the host's PID namespace, so init is its host PID, which inside needs in order
    // to open /proc/<pid>/ns.
    int report[2] = {init, ok};
    writeAll(ready[1], report, sizeof report);
    close(ready[1]);
    close(control[0]);
    // Staying until init ends lets the destructor's waitpid on outerPid wait for the whole
    // console.
    waitpid(init, nullptr, 0);
    _exit(0);
  }
  close(control[0]);
  close(ready[1]);
  // The defaults make a short report fail the check below.
  int report[2] = {-1, 0};
  bool got = readAll(ready[0], report, sizeof report);
  close(ready[0]);
  controlFd = control[1];
  outerPid = outer;
  initPid = report[0];
  if (!got || report[1] != 1)
    throw std::runtime_error("the emulated console did not boot");
}

ConsoleRun EmulatedConsole::inside(const std::function<void()>& body,
                                   const RunOptions& options) {
  // The counter gives every call its own pair of capture files.
  std::string capture = dir + "/capture/" + std::to_string(captureCount++);
  std::string outPath = capture + ".out", errPath = capture + ".err";
  int result[2];
  if (pipe2(result, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  std::cout.flush();
  std::cerr.flush();
  pid_t joiner = fork();
  if (joiner == 0) {
    close(result[0]);
    // Keeps the body, and anything it leaves running, from holding the control pipe open, which
    // would keep init from ever seeing end of file.
    close(controlFd);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string ns = "/proc/" + std::to_string(initPid) + "/ns/";
    int mntNs = open((ns + "mnt").c_str(), O_RDONLY | O_CLOEXEC);
    int pidNs = open((ns + "pid").c_str(), O_RDONLY | O_CLOEXEC);
    if (out < 0 || err < 0 || mntNs < 0 || pidNs < 0)
      die("open");
    // Entering a PID namespace likewise applies only to children, hence the worker fork that
    // follows.
    if (setns(mntNs, CLONE_NEWNS) != 0 || setns(pidNs, CLONE_NEWPID) != 0)
      die("setns");
    pid_t worker = fork();
    if (worker == 0) {
      // Its own process group lets the timeout kill reach every process the body starts.
      setpgid(0, 0);
      if (chroot((dir + "/root").c_str()) != 0)
        die("chroot");
      // Hides /proc for this worker alone: a private copy of the mount table, with /proc detached
      // only there.
      if (options.withoutProc) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            umount2("/proc", MNT_DETACH) != 0)
          die("hide /proc");
      }
      if (chdir(options.workingDirectory.c_str()) != 0)
        die("chdir");
      // Standard input comes from /dev/null, so a body that reads input sees end of file.
      int input = open("/dev/null", O_RDONLY);
      dup2(input, 0);
      dup2(out, 1);
      dup2(err, 2);
      close(input);
      close(out);
      close(err);
      body();
      // _exit skips the stdio flush, so output has to be flushed by hand first. A body that
      // returns normally gives status 0.
      std::cout.flush();
      std::fflush(nullptr);
      _exit(0);
    }
    int status = waitWithTimeout(worker, options.timeoutSeconds);
    writeAll(result[1], &status, sizeof status);
    _exit(0);
  }
  close(result[1]);
  ConsoleRun run;
  // A joiner that died without reporting gives -1.
  if (!readAll(result[0], &run.status, sizeof run.status))
    run.status = -1;
  close(result[0]);
  waitpid(joiner, nullptr, 0);
  // The files are read after the worker and joiner have both ended, so the capture is complete.
  run.output = slurp(outPath);
  run.errors = slurp(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return run;
}

ConsoleRun EmulatedConsole::exec(const std::vector<std::string>& argv,
                                 const RunOptions& options) {
  return inside(
      [&argv] {
        std::vector<char*> pointers;
        for (const std::string& a : argv)
          pointers.push_back(const_cast<char*>(a.c_str()));
        pointers.push_back(nullptr);
        // execv does not search PATH, so argv[0] must be a path. die runs only when execv fails.
        execv(pointers[0], pointers.data());
        die("execv");
      },
      options);
}

ConsoleRun EmulatedConsole::run(const std::vector<std::string>& arguments,
                                const RunOptions& options) {
  std::vector<std::string> argv = {"/tmp/tolvane"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return exec(argv, options);
}

ConsoleRun EmulatedConsole::shell(const std::string& command) {
  return exec({"/bin/sh", "-c", command});
}

void EmulatedConsole::writeFile(const std::string& path,
                                const std::string& content, unsigned mode) {
  ConsoleRun r = inside([&] {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    // The mode is set with chmod after writing so that the umask cannot narrow it. A failure
    // surfaces as the runtime_error below, which carries the captured stderr.
    if (chmod(path.c_str(), mode) != 0)
      die(path.c_str());
  });
  if (r.status != 0)
    throw std::runtime_error("cannot write " + path + ": " + r.errors);
}

std::string EmulatedConsole::readFile(const std::string& path) {
  // A missing file reads as an empty string.
  return inside([&] { std::cout << slurp(path); }).output;
}

bool EmulatedConsole::exists(const std::string& path) {
  return inside([&] {
           struct stat info;
           // lstat makes a dangling symlink count as existing. The answer travels as the worker's
           // exit status.
           _exit(lstat(path.c_str(), &info) == 0 ? 0 : 1);
         }).status == 0;
}

void EmulatedConsole::makeDirectory(const std::string& path) {
  inside([&] { fs::create_directories(path); });
}

void EmulatedConsole::symlink(const std::string& target,
                              const std::string& path) {
  inside([&] { fs::create_symlink(target, path); });
}

// The mount table writes blanks and a few other characters as \ooo.
static std::string unescapeMountPoint(const std::string& field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    // Needs three digits after the backslash: "my\040games" becomes "my games", since octal 040 is
    // 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size()) {
      text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

std::vector<std::string> EmulatedConsole::mountPoints() {
  // Read by a worker, so the table is the console's mount namespace; the fifth field of each line
  // is the mount point.
  std::istringstream table(readFile("/proc/self/mountinfo"));
  std::vector<std::string> points;
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, source, point;
    fields >> id >> parent >> device >> source >> point;
    points.push_back(unescapeMountPoint(point));
  }
  return points;
}

bool EmulatedConsole::isMountPoint(const std::string& path) {
  for (const std::string& point : mountPoints())
    if (point == path)
      return true;
  return false;
}

std::string EmulatedConsole::journal() {
  return readFile("/console/journal");
}

void EmulatedConsole::installFba() {
  writeFile("/usr/bin/fba", slurp(std::string(FAKE_FIRMWARE_DIR) + "/fba"),
            0755);
}

void EmulatedConsole::useBusyBoxFind() {
  inside([] {
    fs::remove("/usr/bin/find");
    fs::create_symlink("/bin/busybox", "/usr/bin/find");
  });
}

bool EmulatedConsole::isRunning(const std::string& name) {
  return inside([&] {
           // /proc/<pid>/stat: "pid (comm) state ..."; zombies do not count.
           for (const auto& entry : fs::directory_iterator("/proc")) {
             std::string stat = slurp(entry.path().string() + "/stat");
             size_t open = stat.find(" ("), close = stat.rfind(") ");
             if (open == std::string::npos || close == std::string::npos)
               continue;
             if (stat.substr(open + 2, close - open - 2) == name &&
                 stat[close + 2] != 'Z')
               _exit(0);
           }
           _exit(1);
         }).status == 0;
}

std::string EmulatedConsole::processes() {
  return inside([] {
           for (const auto& entry : fs::directory_iterator("/proc")) {
             std::string stat = slurp(entry.path().string() + "/stat");
             size_t close = stat.rfind(") ");
             if (close == std::string::npos || stat[close + 2] == 'Z')
               continue;
             std::string line = slurp(entry.path().string() + "/cmdline");
             if (line.empty())
               continue;
             // cmdline ends in a NUL that is dropped; the NULs between the arguments become
             // blanks. Processes with an empty cmdline are skipped above.
             line.pop_back();
             for (char& c : line)
               if (c == '\0')
                 c = ' ';
             std::cout << line << "\n";
           }
         }).output;
}
