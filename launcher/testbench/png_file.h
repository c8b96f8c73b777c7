#ifndef DLAUNCH_PNG_FILE_H
#define DLAUNCH_PNG_FILE_H

#include <cstdint>
#include <string>
#include <vector>

// For the test bench's screenshots: writes 0xRRGGBB pixels, row by row from
// the top, as a PNG file (uncompressed deflate blocks). False when the file
// cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<uint32_t>& pixels);

#endif
