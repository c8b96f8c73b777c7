#ifndef TOLVANE_MD5_H
#define TOLVANE_MD5_H

#include <cstdint>
#include <string>

// The MD5 message digest of RFC 1321, used to recognise stock firmware files
// and to derive game ids. It identifies contents; it protects nothing.
// Texts must be shorter than 2^29 bytes, so that their bit count fits the
// 32-bit length word.

// Digests every byte of the text, zero bytes included, and returns the four
// state words A, B, C, D. They live in one process-wide array that every
// call overwrites, so the pointer is the same at every call.
uint32_t* md5Digest(std::string text);

// The usual text form: 32 lower-case hexadecimal digits, each state word's
// bytes least significant first.
std::string md5Hex(std::string text);

#endif
