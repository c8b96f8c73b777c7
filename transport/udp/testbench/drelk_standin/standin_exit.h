#ifndef NODVXD_STANDIN_EXIT_H
#define NODVXD_STANDIN_EXIT_H

// The exit codes of the stand-in game, one per kind of failure.
enum StandinExit {
  STANDIN_OK = 0,
  STANDIN_USAGE = 1,          // wrong command line, or the trace file fails
  STANDIN_NO_DEVICE = 2,      // no node device to attach to
  STANDIN_NO_REPLY = 3,       // a socket call was not answered in time
  STANDIN_CALL_FAILED = 4,    // a socket call answered with an error
  STANDIN_LOOKUP_WRONG = 5,   // gethostbyname or inet_addr answered wrong
  STANDIN_SEND_FAILED = 6,    // a datagram found no slot or node
  STANDIN_NO_DATAGRAM = 7,    // an awaited datagram did not come in time
  STANDIN_DAMAGED = 8,        // a datagram came back or arrived not intact
};

// "ok", "usage", "no device", …
const char* standinExitName(int code);

#endif
