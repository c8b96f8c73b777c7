// The transport's benchmark (scripts/bench-transport.sh), under Wine, on
// 127.0.0.1:
// - round trips of a 64-byte and a 1400-byte datagram from the simulated
//   DOS game (drelk_standin bench, a process of its own started by
//   DRELKUDP.dll) through the device's queues, DRELKUDP and Winsock to an
//   echo peer and back into the game, against the same exchange between two
//   plain Winsock sockets and the same echo peer; medians and their ratio;
// - datagrams per second one way, from a game (streaming_game) to a peer
//   that counts them, against a plain socket sending to the same peer.
// This thread is the launcher's window thread for DRELKUDP.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "drelkudp_library.h"
#include "launcher_window.h"
#include "temporary_directory.h"
#include "udp_peer.h"

namespace {

constexpr uint32_t ROUND_TRIPS = 2000;
constexpr uint32_t WARM_UP = 20;
constexpr uint32_t ONE_WAY_DATAGRAMS = 20000;
constexpr DWORD GAME_MS = 120000;
constexpr DWORD IDLE_MS = 1000;  // a peer that got nothing this long is done
constexpr uint32_t SIZES[] = {64, 1400};

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return double(counter.QuadPart) * 1e6 / double(frequency.QuadPart);
}

// A peer on a thread of its own: echoes every datagram, or only counts
// them with the times of the first and the last.
class BenchPeer {
 public:
  enum class Role { ECHO, COUNT };

  explicit BenchPeer(Role role) : role(role) {
    thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
  }
  ~BenchPeer() { stop(); }

  void stop() {
    if (thread) {
      InterlockedExchange(&stopping, 1);
      WaitForSingleObject(thread, INFINITE);
      CloseHandle(thread);
      thread = nullptr;
    }
  }
  // For a counting peer: waits until `count` came or nothing came for a
  // while; the datagrams per second between the first and the last.
  double rate(uint32_t count, uint32_t* received) {
    while (counted < count && Now() - last < IDLE_MS * 1000.0) {
      Sleep(10);
    }
    stop();
    *received = counted;
    return counted > 1 ? (counted - 1) * 1e6 / (last - first) : 0;
  }

  UdpPeer socket;

 private:
  static DWORD WINAPI run(void* parameter) {
    BenchPeer* self = static_cast<BenchPeer*>(parameter);
    std::vector<uint8_t> payload;
    SocketAddress from;
    self->last = Now();
    while (!self->stopping) {
      if (!self->socket.receive(50, &payload, &from)) {
        continue;
      }
      if (self->role == Role::ECHO) {
        self->socket.sendTo(from, payload);
        continue;
      }
      self->last = Now();
      if (self->counted++ == 0) {
        self->first = self->last;
      }
    }
    return 0;
  }

  Role role;
  volatile LONG stopping = 0;
  volatile uint32_t counted = 0;
  volatile double first = 0;
  volatile double last = 0;
  HANDLE thread = nullptr;
};

struct Spread {
  double median = 0;
  double p90 = 0;
};

Spread RawRoundTrips(const SocketAddress& echo, uint32_t size) {
  UdpPeer client;
  std::vector<uint8_t> payload(size, 0x42);
  std::vector<uint8_t> back;
  SocketAddress from;
  std::vector<double> micros;
  for (uint32_t i = 0; i < WARM_UP + ROUND_TRIPS; ++i) {
    double start = Now();
    if (!client.sendTo(echo, payload) || !client.receive(5000, &back, &from) ||
        back != payload) {
      fprintf(stderr, "raw round trip %u failed\n", i);
      return {};
    }
    if (i >= WARM_UP) {
      micros.push_back(Now() - start);
    }
  }
  std::sort(micros.begin(), micros.end());
  return {micros[micros.size() / 2], micros[micros.size() * 9 / 10]};
}

std::string ContentOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs a game through DRELKUDP.dll with this thread as the window thread;
// false when it did not end. The game, which inherits the standard handles,
// writes into NUL.
bool RunGame(DrelkudpLibrary& library, const std::vector<std::string>& game) {
  std::vector<std::string> arguments = {"dlaunch.exe", besideThisProgram("DRELKUDP.dll")};
  arguments.insert(arguments.end(), game.begin(), game.end());
  SECURITY_ATTRIBUTES inherited = {sizeof(inherited), nullptr, TRUE};
  HANDLE nowhere = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited,
                               OPEN_EXISTING, 0, nullptr);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, nowhere);
  LauncherWindow window;
  bool ended = window.RunGame(library, arguments, GAME_MS) == 0;
  SetStdHandle(STD_OUTPUT_HANDLE, output);
  CloseHandle(nowhere);
  return ended;
}

Spread TransportRoundTrips(DrelkudpLibrary& library, const SocketAddress& echo,
                           uint32_t size) {
  TemporaryDirectory directory;
  std::string trace = directory.file("bench.txt");
  if (!RunGame(library, {besideThisProgram("drelk_standin.exe"), "bench",
                         echo.text(), std::to_string(ROUND_TRIPS),
                         std::to_string(size), "--trace", trace})) {
    return {};
  }
  std::string text = ContentOf(trace);
  size_t at = text.find("us, min");
  unsigned median = 0, least = 0, p90 = 0, rounds = 0, bytes = 0;
  size_t line = text.rfind("bench: bench", at);
  if (at == std::string::npos || line == std::string::npos ||
      sscanf(text.c_str() + line,
             "bench: bench %u x %u bytes: median %u us, min %u us, p90 %u us",
             &rounds, &bytes, &median, &least, &p90) != 5) {
    fprintf(stderr, "the stand-in's bench did not end well:\n%s", text.c_str());
    return {};
  }
  return {double(median), double(p90)};
}

double RawOneWay(uint32_t size, uint32_t* received) {
  BenchPeer counter(BenchPeer::Role::COUNT);
  UdpPeer sender;
  std::vector<uint8_t> payload(size, 0x42);
  for (uint32_t i = 0; i < ONE_WAY_DATAGRAMS; ++i) {
    sender.sendTo(counter.socket.address(), payload);
  }
  return counter.rate(ONE_WAY_DATAGRAMS, received);
}

double TransportOneWay(DrelkudpLibrary& library, uint32_t size, uint32_t* received) {
  BenchPeer counter(BenchPeer::Role::COUNT);
  if (!RunGame(library, {besideThisProgram("streaming_game.exe"),
                         counter.socket.address().text(),
                         std::to_string(ONE_WAY_DATAGRAMS), std::to_string(size)})) {
    return 0;
  }
  return counter.rate(ONE_WAY_DATAGRAMS, received);
}

// The cost of one wait and release of a lock, in microseconds.
double LockPair(bool kernelMutex) {
  constexpr uint32_t PAIRS = 2000;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  double start = Now();
  for (uint32_t i = 0; i < PAIRS; ++i) {
    if (kernelMutex) {
      WaitForSingleObject(mutex, INFINITE);
      ReleaseMutex(mutex);
    } else {
      EnterCriticalSection(&section);
      LeaveCriticalSection(&section);
    }
  }
  double pair = (Now() - start) / PAIRS;
  DeleteCriticalSection(&section);
  CloseHandle(mutex);
  return pair;
}

struct Hop {
  HANDLE ready;
  HANDLE answered;
};

DWORD WINAPI AnswerMessages(void* parameter) {
  Hop* hop = static_cast<Hop*>(parameter);
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
  SetEvent(hop->ready);
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    SetEvent(hop->answered);
  }
  return 0;
}

// The cost of a message posted to another thread that answers with an
// event, in microseconds: two hand-overs between threads.
double MessageAndAnswer() {
  constexpr uint32_t ROUNDS = 2000;
  Hop hop = {CreateEventA(nullptr, FALSE, FALSE, nullptr),
             CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, AnswerMessages, &hop, 0, &id);
  WaitForSingleObject(hop.ready, INFINITE);
  double start = Now();
  for (uint32_t i = 0; i < ROUNDS; ++i) {
    PostThreadMessageA(id, WM_USER, 0, 0);
    WaitForSingleObject(hop.answered, INFINITE);
  }
  double round = (Now() - start) / ROUNDS;
  PostThreadMessageA(id, WM_QUIT, 0, 0);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  CloseHandle(hop.ready);
  CloseHandle(hop.answered);
  return round;
}

}  // namespace

int main() {
  DrelkudpLibrary library;
  if (!library.load(besideThisProgram("DRELKUDP.dll").c_str())) {
    fprintf(stderr, "transport_bench: no DRELKUDP.dll beside the program\n");
    return 1;
  }
  bool complete = true;
  printf("Round trip, game -> device queues -> DRELKUDP -> Winsock -> echo peer "
         "on 127.0.0.1 -> back,\nmedian (p90) of %u, in microseconds:\n",
         ROUND_TRIPS);
  for (uint32_t size : SIZES) {
    BenchPeer echo(BenchPeer::Role::ECHO);
    Spread raw = RawRoundTrips(echo.socket.address(), size);
    Spread transport = TransportRoundTrips(library, echo.socket.address(), size);
    complete &= raw.median > 0 && transport.median > 0;
    printf("  %4u bytes: transport %6.0f (%6.0f)   raw Winsock %6.0f (%6.0f)   "
           "ratio %.1f\n",
           size, transport.median, transport.p90, raw.median, raw.p90,
           raw.median > 0 ? transport.median / raw.median : 0);
    fflush(stdout);
  }
  printf("One way, %u datagrams to a counting peer, per second:\n",
         ONE_WAY_DATAGRAMS);
  for (uint32_t size : SIZES) {
    uint32_t rawReceived = 0;
    uint32_t transportReceived = 0;
    double transport = TransportOneWay(library, size, &transportReceived);
    double raw = RawOneWay(size, &rawReceived);
    complete &= transportReceived == ONE_WAY_DATAGRAMS;
    printf("  %4u bytes: transport %7.0f/s (%u received)   raw Winsock %7.0f/s "
           "(%u received)\n",
           size, transport, transportReceived, raw, rawReceived);
    fflush(stdout);
  }
  printf("Under this Wine: a mutex's wait and release %.1f us (a critical "
         "section's %.2f us);\na message to another thread and an event back "
         "%.0f us.\n",
         LockPair(true), LockPair(false), MessageAndAnswer());
  return complete ? 0 : 2;
}
