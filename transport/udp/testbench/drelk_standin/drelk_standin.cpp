// drelk_standin: a stand-in for the DOS game, for the simulated node device.
// The transport starts it as the game (dlaunch TRANSPORT drelk_standin MODE
// ...), so it finds its device as a started game does, by the device id in
// the environment it inherits (SimulatedNodeDevice::ID_VARIABLE), and it
// plays a scripted network session through the socket-call requests and the
// datagram queues only:
//
//   drelk_standin session HOST:PORT       against a UDP echo peer at
//                                         HOST:PORT (StandinSession)
//   drelk_standin host PORT               two players: the host, on PORT
//   drelk_standin join HOST:PORT          two players: the one who joins
//                                         the host at HOST:PORT (StandinDuel)
//   drelk_standin bench HOST:PORT N SIZE  N round trips of SIZE bytes to an
//                                         echo peer, median and spread in
//                                         microseconds (StandinBench)
//
// Options, before or after: --trace FILE writes the trace to FILE too (a
// game started under the launcher may have no useful standard output);
// --wait MS bounds every wait for the peer (default 10000) and, up to
// 5000 ms, for a socket call's reply.
//
// The trace: one short line per step, headed by the mode ("join: "):
// socket calls and their results ("bind(496,0.0.0.0:0) = 0"), datagrams
// out ("> STATE #2 220 bytes to 127.0.0.1:40001") and in ("< #3 1 bytes from
// 127.0.0.1:5000, intact"), the device's wake-ups, and last
// "exit N NAME (summary)".
//
// Started by the transport: the program must lie in the launcher's current
// directory (the transport looks for a bare name there, trying .exe among
// others), and the command line reaches it unquoted, so a trace path must
// have no blank. The launcher's exit code does not carry the game's: read
// the last line of the trace file ("exit 0 ok (...)").
//
// Exit codes (StandinExit): 0 all is right; 1 wrong command line or trace
// file; 2 no device to attach to; 3 a socket call not answered in time; 4 a
// socket call answered with an error; 5 gethostbyname or inet_addr wrong;
// 6 a datagram found no slot or node; 7 an awaited datagram did not come;
// 8 a datagram not intact.
#include <algorithm>
#include <cstdio>

#include "standin_arguments.h"
#include "standin_bench.h"
#include "standin_duel.h"
#include "standin_exit.h"
#include "standin_player.h"
#include "standin_session.h"
#include "standin_trace.h"

namespace {

constexpr uint32_t REPLY_WAIT_MS = 5000;

const char USAGE[] =
    "usage: drelk_standin session HOST:PORT | host PORT | join HOST:PORT |\n"
    "                     bench HOST:PORT N SIZE  [--trace FILE] [--wait MS]\n";

template <typename Mode>
int play(StandinPlayer& player, StandinTrace& trace,
         const StandinArguments& arguments) {
  Mode mode(player, trace, arguments);
  int code = mode.run();
  return player.finish(code, mode.summary());
}

}  // namespace

int main(int argc, char** argv) {
  StandinArguments arguments = StandinArguments::parse(argc, argv);
  if (!arguments.error.empty()) {
    fprintf(stderr, "drelk_standin: %s\n%s", arguments.error.c_str(), USAGE);
    return STANDIN_USAGE;
  }
  StandinTrace trace(arguments.modeName());
  if (!arguments.traceFile.empty() && !trace.openFile(arguments.traceFile)) {
    fprintf(stderr, "drelk_standin: cannot write %s\n",
            arguments.traceFile.c_str());
    return STANDIN_USAGE;
  }
  StandinPlayer player(trace, std::min(arguments.waitMs, REPLY_WAIT_MS));
  switch (arguments.mode) {
    case StandinArguments::Mode::SESSION:
      return play<StandinSession>(player, trace, arguments);
    case StandinArguments::Mode::HOST:
    case StandinArguments::Mode::JOIN:
      return play<StandinDuel>(player, trace, arguments);
    case StandinArguments::Mode::BENCH:
      return play<StandinBench>(player, trace, arguments);
    case StandinArguments::Mode::NONE:
      break;
  }
  return STANDIN_USAGE;
}
