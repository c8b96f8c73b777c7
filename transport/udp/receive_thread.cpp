#include "receive_thread.h"

DWORD WINAPI ReceiveThreadProc(void* parameter) {
  const ReceiveThreadParams& params =
      *static_cast<const ReceiveThreadParams*>(parameter);
  // Not built yet: the poll of the socket table's sockets. Until then a pass
  // only waits out the poll time-out, answerable to the stop event.
  while (WaitForSingleObject(params.stopEvent, RECV_POLL_TIMEOUT_MS) ==
         WAIT_TIMEOUT) {
  }
  return 0;
}
