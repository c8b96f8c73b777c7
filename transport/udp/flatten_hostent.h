#ifndef DRELKUDP_FLATTEN_HOSTENT_H
#define DRELKUDP_FLATTEN_HOSTENT_H

#include <winsock.h>

#include <cstdint>

// Lays a host entry out as a FlatHostent at `destination`, within `room`
// bytes: the head, then the name, the alias array, the alias texts, the
// address array and the address bytes, without gaps; every address written
// is a pointer of this process. An entry that does not fit loses aliases
// from the end first, then addresses from the end, down to one. Gives the
// number of addresses written, or -1 when even the name and one address do
// not fit, and then writes nothing.
int FlattenHostent(uint8_t* destination, uint32_t room, const hostent& entry);

#endif
