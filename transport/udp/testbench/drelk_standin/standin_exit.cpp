/*
 * Gives the short name of an exit code for the trace, or "unknown" for any code outside the table.
 */
#include "standin_exit.h"

const char* standinExitName(int code) {
  static const char* const names[] = {
      "ok",           "usage",       "no device",   "no reply",  "call failed",
      "wrong lookup", "send failed", "no datagram", "damaged",
  };
  return code >= 0 && code < int(sizeof(names) / sizeof(names[0]))
             ? names[code]
             : "unknown";
}
