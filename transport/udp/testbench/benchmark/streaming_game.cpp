// streaming_game: a DOS game for the transport's benchmark, started by
// DRELKUDP.dll as the game on the simulated device:
//
//   streaming_game HOST:PORT N SIZE
//
// opens a UDP socket through the socket calls (socket, ioctlsocket
// FIONBIO, bind to port 0) and puts N datagrams of SIZE bytes into its send
// queue as fast as the device has free nodes for them, each numbered in its
// first four bytes; then closes the socket. Exit code 0, 1 for a wrong
// command line, 2 without a device, 3 when a socket call failed, 4 when no
// node came free for a second.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "simulated_dos_game.h"
#include "simulated_game_sockets.h"
#include "socket_address.h"

namespace {

constexpr DWORD STALL_MS = 1000;

bool Parse(int argc, char** argv, SocketAddress* peer, uint32_t* count,
           uint32_t* size) {
  if (argc != 4) {
    return false;
  }
  std::string target = argv[1];
  size_t colon = target.rfind(':');
  uint32_t address = 0;
  if (colon == std::string::npos ||
      !parseDottedAddress(target.substr(0, colon), &address)) {
    return false;
  }
  *peer = SocketAddress::ipv4(address, uint16_t(atoi(target.c_str() + colon + 1)));
  *count = uint32_t(atoi(argv[2]));
  *size = uint32_t(atoi(argv[3]));
  return *size >= 4 && *size <= 2016;
}

}  // namespace

int main(int argc, char** argv) {
  SocketAddress peer;
  uint32_t count = 0;
  uint32_t size = 0;
  if (!Parse(argc, argv, &peer, &count, &size)) {
    fprintf(stderr, "usage: streaming_game HOST:PORT N SIZE\n");
    return 1;
  }
  SimulatedDosGame game;
  if (!game.attach()) {
    return 2;
  }
  SimulatedGameSockets sockets(game);
  uint32_t nonBlocking = 1;
  std::optional<uint32_t> socket =
      sockets.socket(GAME_AF_INET, GAME_SOCK_DGRAM, GAME_IPPROTO_UDP);
  if (!socket || *socket == GAME_INVALID_SOCKET ||
      sockets.ioctlsocket(*socket, GAME_FIONBIO, &nonBlocking) != 0u ||
      sockets.bind(*socket, SocketAddress::ipv4(0, 0)) != 0u) {
    return 3;
  }
  std::vector<uint8_t> payload(size, 0x5A);
  for (uint32_t number = 1; number <= count; ++number) {
    memcpy(payload.data(), &number, 4);
    DWORD start = GetTickCount();
    while (!sockets.sendTo(*socket, peer, payload.data(), size)) {
      if (GetTickCount() - start > STALL_MS) {
        return 4;
      }
      Sleep(0);  // every node is on its way: wait for the window thread
    }
  }
  return sockets.closesocket(*socket) == 0u ? 0 : 3;
}
