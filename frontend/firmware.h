#ifndef TOLVANE_FIRMWARE_H
#define TOLVANE_FIRMWARE_H

#include <string>

// Recognises known versions of the stock firmware by the MD5 digests of two
// of its files. Every call reads the files anew.
class Firmware {
 public:
  // Whether /usr/retroarch/ver.png is the known one.
  bool hasKnownVerPng() const;
  // The digest of /timestamp; "" when there is no such file.
  std::string timestampDigest() const;
  // Whether /timestamp is one of the two known ones.
  bool hasKnownTimestamp() const;
};

#endif
