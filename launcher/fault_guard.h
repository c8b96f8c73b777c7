#ifndef DLAUNCH_FAULT_GUARD_H
#define DLAUNCH_FAULT_GUARD_H

// Runs call(context) with a handler of its own on the thread's exception
// registration chain: a fault inside the call (an access violation, a
// division by zero, any raised exception) ends the call there, and this
// returns false instead of letting the fault end the process. Every 32-bit
// Windows has the chain, Windows 9x included.
bool RunUnderFaultGuard(void (*call)(void* context), void* context);

#endif
