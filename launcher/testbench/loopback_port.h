#ifndef DLAUNCH_LOOPBACK_PORT_H
#define DLAUNCH_LOOPBACK_PORT_H

// For the test bench: a UDP port on 127.0.0.1 that nobody uses at the
// moment. Winsock must be started.
int FreeLoopbackPort();

#endif
