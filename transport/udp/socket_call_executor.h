#ifndef DRELKUDP_SOCKET_CALL_EXECUTOR_H
#define DRELKUDP_SOCKET_CALL_EXECUTOR_H

#include <cstdint>

#include "transport_service.h"

class SocketCallRecord;
class UdpTransport;

// The service of the socket-call requests: makes the Winsock call that a
// request record asks for and writes the results into the record, then
// marks it done and hands it back to the port.
//
// Lengths and texts in a record come from the DOS game: a call whose
// address, option value or text would reach past the node is not made; it
// answers SOCKET_ERROR (a look-up: 0) and leaves WSAEFAULT as the last
// error. Nothing is written past the node either: a host entry is cut to
// fit, and gethostname gets the node's bytes from its buffer's offset on.
class SocketCallExecutor : public TransportService {
 public:
  // Starts Winsock 1.1, for good.
  explicit SocketCallExecutor(UdpTransport* transport);

  // Does nothing; nothing calls it.
  void Deliver(int32_t index, uint32_t data, uint32_t length,
               uint32_t extra) override;
  // Performs the request whose record starts at `data`; `length` is the
  // record's node capacity.
  void Execute(uint32_t data, uint32_t length) override;

  UdpTransport* transport;

 private:
  void Bind(SocketCallRecord& record);
  void GetHostByName(SocketCallRecord& record);
  void GetHostName(SocketCallRecord& record);
  void GetHostByAddr(SocketCallRecord& record);
  void CloseSocket(SocketCallRecord& record);
  void Socket(SocketCallRecord& record);
  void IoctlSocket(SocketCallRecord& record);
  void GetSockName(SocketCallRecord& record);
  void SetSockOpt(SocketCallRecord& record);
  void InetAddr(SocketCallRecord& record);
};

#endif
