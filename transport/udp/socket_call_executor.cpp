/*
 * Turns one socket-call request from the DOS game into one Winsock call. Execute wraps the node at
 * `data` in a SocketCallRecord bounded by `length`, picks a private handler by opcode, then marks
 * the record done, clears its opcode and routes it back through the transport. Handlers read their
 * arguments before writing results, since the record's fields overlap. A length or text that would
 * reach past the node makes the handler refuse through Refuse. Socket and CloseSocket keep the
 * transport's socket set in step with the sockets Winsock holds.
 */
#include "socket_call_executor.h"

#include <winsock.h>

#include "flatten_hostent.h"
#include "socket_call_record.h"
#include "udp_transport.h"

namespace {

constexpr WORD WINSOCK_VERSION_1_1 = 0x0101;
// What gethostname is told, whatever room the node has.
constexpr uint32_t HOST_NAME_LENGTH_WORD = 512;
constexpr uint32_t SOCKET_ADDRESS_BYTES = 16;
// SOCKET_ERROR (-1) as the unsigned word the record holds, 0xFFFFFFFF.
constexpr uint32_t FAILED = uint32_t(SOCKET_ERROR);
constexpr uint32_t NOT_FOUND = 0;

// A call the record cannot hold: not made, answered with `result`.
void Refuse(SocketCallRecord& record, uint32_t result) {
  // Setting WSAEFAULT means a later SOCKCALL_GETLASTERROR reports why the call was refused.
  WSASetLastError(WSAEFAULT);
  record.setResult(result);
}

// The answer of a look-up: the entry laid out from `result` on, or 0.
void AnswerLookup(SocketCallRecord& record, const hostent* entry) {
  uint8_t* destination = record.at(SocketCallRecord::RESULT, 0);
  // The flattened entry starts at RESULT, so its first word is what the game reads as the result.
  // When the look-up itself failed (null entry), Winsock's own last error is left as it is;
  // WSAEFAULT is set only when a found entry could not be laid out.
  if (!entry || !destination ||
      FlattenHostent(destination, record.roomFrom(SocketCallRecord::RESULT),
                     *entry) < 0) {
    if (entry) {
      WSASetLastError(WSAEFAULT);
    }
    record.setResult(NOT_FOUND);
  }
}

}  // namespace

SocketCallExecutor::SocketCallExecutor(UdpTransport* transport)
    : transport(transport) {
  WSADATA winsock;
  // Winsock must be started before any handler below makes a call.
  WSAStartup(WINSOCK_VERSION_1_1, &winsock);
}

void SocketCallExecutor::Deliver(int32_t, uint32_t, uint32_t, uint32_t) {}

void SocketCallExecutor::Execute(uint32_t data, uint32_t length) {
  // Every read and write goes through this view, so none reaches past `length` bytes from `data`.
  SocketCallRecord record(reinterpret_cast<uint8_t*>(uintptr_t(data)), length);
  switch (record.opcode()) {
    case SOCKCALL_BIND: Bind(record); break;
    case SOCKCALL_GETHOSTBYNAME: GetHostByName(record); break;
    case SOCKCALL_GETHOSTNAME: GetHostName(record); break;
    case SOCKCALL_GETHOSTBYADDR: GetHostByAddr(record); break;
    case SOCKCALL_CLOSESOCKET: CloseSocket(record); break;
    case SOCKCALL_SOCKET: Socket(record); break;
    case SOCKCALL_IOCTLSOCKET: IoctlSocket(record); break;
    case SOCKCALL_GETSOCKNAME: GetSockName(record); break;
    case SOCKCALL_FLUSH: transport->FlushSendQueues(); break;
    case SOCKCALL_SETSOCKOPT: SetSockOpt(record); break;
    // Reports the error left by the previous call on this thread, including a WSAEFAULT from
    // Refuse.
    case SOCKCALL_GETLASTERROR: record.setResult(uint32_t(WSAGetLastError())); break;
    case SOCKCALL_INET_ADDR: InetAddr(record); break;
    // An opcode with its top bit set is negative and lands here. Only the aux word and the low
    // half of the first argument are cleared; the result word keeps what the game wrote.
    default:
      record.setAuxWord(0);
      record.setFirstArgLow(0);
      break;
  }
  // Done and opcode 0 are written for every request, unknown ones included, before the record is
  // handed back.
  record.setDone(1);
  record.setOpcode(0);
  transport->RouteCompletion(this, data, length, 0);
}

void SocketCallExecutor::Bind(SocketCallRecord& record) {
  SOCKET socket = SOCKET(record.firstArg());
  uint32_t addressLength = record.secondArg();
  // For a 512-byte node, 14 + 498 fits and 499 is refused; a length such as uint32_t(-16) is
  // refused too.
  const uint8_t* address = record.at(SocketCallRecord::THIRD_ARG, addressLength);
  if (!address) {
    return Refuse(record, FAILED);
  }
  record.setResult(uint32_t(bind(socket, reinterpret_cast<const sockaddr*>(address),
                                 int(addressLength))));
}

void SocketCallExecutor::GetHostByName(SocketCallRecord& record) {
  const char* name = record.text(SocketCallRecord::FIRST_ARG);
  if (!name) {
    return Refuse(record, NOT_FOUND);
  }
  AnswerLookup(record, gethostbyname(name));
}

void SocketCallExecutor::GetHostName(SocketCallRecord& record) {
  // The game always reads 512 here, but gethostname gets only the node's room from OUTPUT, 496
  // bytes for a 512-byte node.
  record.setLengthWord(HOST_NAME_LENGTH_WORD);
  uint32_t room = record.roomFrom(SocketCallRecord::OUTPUT);
  char* buffer = reinterpret_cast<char*>(record.at(SocketCallRecord::OUTPUT, room));
  record.setResult(uint32_t(gethostname(buffer, int(room))));
}

void SocketCallExecutor::GetHostByAddr(SocketCallRecord& record) {
  uint32_t addressLength = record.firstArg();
  int type = int(record.secondArg());
  const uint8_t* address = record.at(SocketCallRecord::THIRD_ARG, addressLength);
  if (!address) {
    return Refuse(record, NOT_FOUND);
  }
  AnswerLookup(record, gethostbyaddr(reinterpret_cast<const char*>(address),
                                     int(addressLength), type));
}

void SocketCallExecutor::CloseSocket(SocketCallRecord& record) {
  // The socket leaves the transport's set even when closesocket fails.
  uint32_t socket = record.firstArg();
  record.setResult(uint32_t(closesocket(SOCKET(socket))));
  transport->RemoveSocket(socket);
}

void SocketCallExecutor::Socket(SocketCallRecord& record) {
  int family = int(record.firstArg());
  int type = int(record.secondArg());
  int protocol = int(record.thirdArg());
  SOCKET created = socket(family, type, protocol);
  record.setResult(uint32_t(created));
  // Only a socket Winsock actually made is added.
  if (created != INVALID_SOCKET) {
    transport->AddSocket(uint32_t(created));
  }
}

void SocketCallExecutor::IoctlSocket(SocketCallRecord& record) {
  SOCKET socket = SOCKET(record.firstArg());
  long command = long(record.secondArg());
  u_long argument = record.thirdArg();
  // The argument goes through a local copy; whatever the call leaves in it (FIONREAD writes a byte
  // count) is written back to THIRD_ARG.
  record.setResult(uint32_t(ioctlsocket(socket, command, &argument)));
  record.setThirdArg(uint32_t(argument));
}

void SocketCallExecutor::GetSockName(SocketCallRecord& record) {
  SOCKET socket = SOCKET(record.firstArg());
  // The game's length is overwritten with 16 before the call and replaced afterwards by the length
  // getsockname reports.
  record.setLengthWord(SOCKET_ADDRESS_BYTES);
  uint8_t* address = record.at(SocketCallRecord::OUTPUT, SOCKET_ADDRESS_BYTES);
  if (!address) {
    return Refuse(record, FAILED);
  }
  int addressLength = SOCKET_ADDRESS_BYTES;
  record.setResult(uint32_t(getsockname(
      socket, reinterpret_cast<sockaddr*>(address), &addressLength)));
  record.setLengthWord(uint32_t(addressLength));
}

void SocketCallExecutor::SetSockOpt(SocketCallRecord& record) {
  SOCKET socket = SOCKET(record.firstArg());
  int level = int(record.secondArg());
  int option = int(record.thirdArg());
  // The value starts at 22: 22 + 490 fits a 512-byte node, 491 is refused.
  uint32_t valueLength = record.optionLength();
  const uint8_t* value = record.at(SocketCallRecord::OPTION_VALUE, valueLength);
  if (!value) {
    return Refuse(record, FAILED);
  }
  record.setResult(uint32_t(setsockopt(socket, level, option,
                                       reinterpret_cast<const char*>(value),
                                       int(valueLength))));
}

void SocketCallExecutor::InetAddr(SocketCallRecord& record) {
  const char* text = record.text(SocketCallRecord::FIRST_ARG);
  if (!text) {
    return Refuse(record, FAILED);
  }
  // Text that is not an address gives INADDR_NONE, passed on unchanged.
  record.setResult(uint32_t(inet_addr(text)));
}
