/*
 * Times UDP round trips. After attaching, opening a socket and resolving the peer, it runs WARM_UP
 * untimed round trips, tracing only the first. It then times each round with the performance
 * counter, sorts the times, and reports the median, minimum and 90th percentile. Any non-zero code
 * from a player call ends the run at once with that code.
 */
#include "standin_bench.h"

#include <windows.h>

#include <algorithm>

#include "standin_exit.h"
#include "standin_session.h"

int StandinBench::run() {
  if (int code = player.attach()) return code;
  if (int code = player.openSocket(0, true)) return code;
  if (int code = player.resolve(arguments.host, arguments.port, &peer)) {
    return code;
  }
  for (uint32_t i = 1; i <= WARM_UP; ++i) {
    // Sequence numbers start at 1 and carry on past the warm-up, so each round's payload is built
    // from a different number.
    if (int code = roundTrip(i, i == 1)) return code;
  }
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> micros;
  for (uint32_t i = 0; i < arguments.rounds; ++i) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    if (int code = roundTrip(WARM_UP + 1 + i, false)) return code;
    QueryPerformanceCounter(&end);
    // Counter ticks times 1e6 divided by ticks per second gives microseconds.
    micros.push_back(double(end.QuadPart - start.QuadPart) * 1e6 /
                     double(frequency.QuadPart));
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double share) {
    // Indexing truncates: with 1000 rounds, p90 is element size_t(0.9 * 999) = 899 and the median
    // is 499. Parsing guarantees at least one round, so `micros` is never empty.
    return std::to_string(uint32_t(micros[size_t(share * (micros.size() - 1))]));
  };
  result = "bench " + std::to_string(arguments.rounds) + " x " +
           std::to_string(arguments.size) + " bytes: median " + at(0.5) +
           " us, min " + at(0) + " us, p90 " + at(0.9) + " us";
  trace.line(result);
  return player.close();
}

int StandinBench::roundTrip(uint32_t number, bool traced) {
  std::vector<uint8_t> payload = StandinSession::payload(number, arguments.size);
  std::string what = "#" + std::to_string(number);
  if (traced) {
    if (int code = player.send(peer, payload, what)) return code;
  } else if (int code = player.sendQuietly(peer, payload)) {
    return code;
  }
  SimulatedGameSockets::Datagram datagram;
  int code = player.receive(arguments.waitMs, &datagram);
  // Only a timeout gets its own trace line; any other failure code is returned without one.
  if (code == STANDIN_NO_DATAGRAM) {
    trace.line("< " + what + ": nothing in " + std::to_string(arguments.waitMs) +
               " ms");
  }
  if (code) {
    return code;
  }
  // The echo must match byte for byte and come from the resolved peer; otherwise the round fails
  // as damaged.
  if (datagram.payload != payload || !(datagram.from == peer)) {
    trace.line("< " + what + " from " + datagram.from.text() + ", WRONG");
    return STANDIN_DAMAGED;
  }
  if (traced) {
    trace.line("< " + what + " " + std::to_string(payload.size()) +
               " bytes from " + datagram.from.text() + ", intact");
  }
  return 0;
}
