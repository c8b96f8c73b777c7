#ifndef DLAUNCH_WINDOW_PIXELS_H
#define DLAUNCH_WINDOW_PIXELS_H

#include <windows.h>

#include <cstdint>
#include <vector>

// For the test bench's screenshots: the pixels of a rectangle of a device
// context (a window's own, or the screen's), as 0xRRGGBB, row by row from
// the top.
std::vector<uint32_t> CopyPixels(HDC source, int left, int top, int width,
                                 int height);

#endif
