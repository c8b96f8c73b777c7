#ifndef NODVXD_STANDIN_BENCH_H
#define NODVXD_STANDIN_BENCH_H

#include <cstdint>
#include <string>
#include <vector>

#include "standin_arguments.h"
#include "standin_player.h"

// Round trips through the device and the transport to a UDP echo peer:
// socket, bind to port 0, inet_addr of HOST; WARM_UP untimed round trips,
// then N timed ones of SIZE bytes, each checked byte for byte. The result
// is one line: "bench N x SIZE bytes: median U us, min U us, p90 U us".
class StandinBench {
 public:
  static constexpr uint32_t WARM_UP = 10;

  StandinBench(StandinPlayer& player, StandinTrace& trace,
               const StandinArguments& arguments)
      : player(player), trace(trace), arguments(arguments) {}

  // The exit code.
  int run();
  std::string summary() const { return result; }

 private:
  int roundTrip(uint32_t number, bool traced);

  StandinPlayer& player;
  StandinTrace& trace;
  const StandinArguments& arguments;
  SocketAddress peer;
  std::string result;
};

#endif
