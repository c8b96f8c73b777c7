#ifndef NODVXD_STANDIN_ARGUMENTS_H
#define NODVXD_STANDIN_ARGUMENTS_H

#include <cstdint>
#include <string>

// The stand-in game's command line (see drelk_standin.cpp):
//
//   session HOST:PORT | host PORT | join HOST:PORT | bench HOST:PORT N SIZE
//
// with the options --trace FILE and --wait MS before or after them.
struct StandinArguments {
  enum class Mode { NONE, SESSION, HOST, JOIN, BENCH };
  static constexpr uint32_t DEFAULT_WAIT_MS = 10000;
  static constexpr uint32_t LARGEST_BENCH_SIZE = 2012;
  static constexpr uint32_t MOST_BENCH_ROUNDS = 100000;

  Mode mode = Mode::NONE;
  std::string host;       // session, join, bench
  uint16_t port = 0;
  uint32_t rounds = 0;    // bench
  uint32_t size = 0;      // bench
  std::string traceFile;  // empty: standard output only
  uint32_t waitMs = DEFAULT_WAIT_MS;  // the longest wait for a peer
  std::string error;      // why the command line is wrong; empty when right

  static StandinArguments parse(int argc, const char* const* argv);
  // The mode's word: "session", "host", "join", "bench".
  const char* modeName() const;
};

#endif
