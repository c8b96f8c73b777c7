// Draws the launcher's picture and icons into the files that dlaunch.rc
// compiles:
//
//   draw_launch_art DIRECTORY
//
// writes launch.bmp (the 318 x 192 launch picture in 256 colours) and the
// icons dlaunch.ico, gamepad.ico and globe.ico. The files are kept in the
// repository, and the test dlaunch.art checks that they are what this
// draws; after a change to the art, draw them again from the top of the
// source tree:
//
//   g++ -std=c++17 -o /tmp/draw_launch_art launcher/res/draw_launch_art.cpp
//   /tmp/draw_launch_art launcher/res
//
// Integer arithmetic only, so that every compiler draws the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

struct Colour {
  uint8_t r, g, b;
};

void put16(Bytes& out, uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void put32(Bytes& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// A 40-byte information header of a bottom-up, uncompressed bitmap.
void putInfoHeader(Bytes& out, int width, int height, int bits,
                   uint32_t imageSize) {
  put32(out, 40);
  put32(out, width);
  put32(out, height);
  put16(out, 1);
  put16(out, bits);
  put32(out, 0);
  put32(out, imageSize);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
}

void putPalette(Bytes& out, const std::vector<Colour>& palette) {
  for (const Colour& colour : palette) {
    out.push_back(colour.b);
    out.push_back(colour.g);
    out.push_back(colour.r);
    out.push_back(0);
  }
}

bool writeFile(const std::string& path, const Bytes& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) {
    return false;
  }
  bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return fclose(file) == 0 && written;
}

Colour mix(Colour a, Colour b, int step, int steps) {
  return {uint8_t(a.r + (b.r - a.r) * step / steps),
          uint8_t(a.g + (b.g - a.g) * step / steps),
          uint8_t(a.b + (b.b - a.b) * step / steps)};
}

uint32_t randomState = 20240613;
uint32_t nextRandom() {
  randomState = randomState * 1103515245u + 12345u;
  return (randomState >> 16) & 0x7FFF;
}

// A 5 x 7 block font: seven rows of five cells per letter.
struct Glyph {
  const char* rows[7];
};

Glyph glyph(char letter) {
  // clang-format off
  switch (letter) {
    case 'A': return {{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}};
    case 'C': return {{".####", "#....", "#....", "#....", "#....", "#....", ".####"}};
    case 'D': return {{"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}};
    case 'E': return {{"#####", "#....", "#....", "####.", "#....", "#....", "#####"}};
    case 'G': return {{".####", "#....", "#....", "#..##", "#...#", "#...#", ".####"}};
    case 'H': return {{"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}};
    case 'I': return {{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}};
    case 'K': return {{"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}};
    case 'L': return {{"#....", "#....", "#....", "#....", "#....", "#....", "#####"}};
    case 'M': return {{"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}};
    case 'N': return {{"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}};
    case 'O': return {{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}};
    case 'R': return {{"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}};
    case 'U': return {{"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}};
  }
  // clang-format on
  return {{".....", ".....", ".....", ".....", ".....", ".....", "....."}};
}

// The launch picture: a night sky over a lit horizon grid, the game's name
// and a sun going down.
class LaunchPicture {
 public:
  static const int WIDTH = 318;
  static const int HEIGHT = 192;
  static const int STRIDE = 320;
  static const int HORIZON = 124;

  // Palette entries.
  static const int SKY = 0;       // 0-95: one per sky row
  static const int GROUND = 96;   // 96-127: ground, dark to less dark
  static const int GRID = 128;    // 128-159: grid lines, far to near
  static const int SUN = 160;     // 160-191: sun, top to bottom
  static const int STAR = 192;    // 192-199: stars, dim to bright
  static const int LETTER = 200;  // 200-231: title, top to bottom
  static const int SHADOW = 232;
  static const int WHITE = 233;
  static const int SUBTITLE = 234;

  LaunchPicture() : pixels(WIDTH * HEIGHT, 0), palette(256, Colour{0, 0, 0}) {
    makePalette();
    drawSky();
    drawSun();
    drawGround();
    drawText("DRELK", 6, 16, LETTER, true);
    drawText("ONLINE GAME LAUNCHER", 2, 70, SUBTITLE, false);
  }

  Bytes bitmapFile() const {
    Bytes info;
    putInfoHeader(info, WIDTH, HEIGHT, 8, STRIDE * HEIGHT);
    putPalette(info, palette);
    for (int row = HEIGHT - 1; row >= 0; --row) {
      for (int x = 0; x < STRIDE; ++x) {
        info.push_back(x < WIDTH ? pixels[row * WIDTH + x] : 0);
      }
    }
    Bytes file = {'B', 'M'};
    put32(file, 14 + info.size());
    put32(file, 0);
    put32(file, 14 + 40 + 1024);
    file.insert(file.end(), info.begin(), info.end());
    return file;
  }

 private:
  void set(int x, int y, int index) {
    if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) {
      pixels[y * WIDTH + x] = index;
    }
  }

  void makePalette() {
    const Colour night = {6, 8, 34}, dusk = {92, 26, 98}, glow = {236, 84, 120};
    for (int i = 0; i < 96; ++i) {
      palette[SKY + i] =
          i < 64 ? mix(night, dusk, i, 63) : mix(dusk, glow, i - 64, 31);
    }
    for (int i = 0; i < 32; ++i) {
      palette[GROUND + i] = mix({18, 4, 34}, {40, 8, 58}, i, 31);
      palette[GRID + i] = mix({120, 30, 140}, {40, 230, 250}, i, 31);
      palette[SUN + i] = mix({255, 236, 110}, {250, 60, 140}, i, 31);
      palette[LETTER + i] = mix({250, 250, 255}, {60, 200, 250}, i, 31);
    }
    for (int i = 0; i < 8; ++i) {
      palette[STAR + i] = mix({90, 90, 130}, {255, 255, 255}, i, 7);
    }
    palette[SHADOW] = {20, 4, 40};
    palette[WHITE] = {255, 255, 255};
    palette[SUBTITLE] = {255, 214, 120};
  }

  void drawSky() {
    for (int y = 0; y < HORIZON; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        set(x, y, SKY + y * 96 / HORIZON);
      }
    }
    for (int star = 0; star < 90; ++star) {
      int x = nextRandom() % WIDTH;
      int y = nextRandom() % (HORIZON - 40);
      set(x, y, STAR + nextRandom() % 8);
    }
  }

  // A half sun on the horizon, cut by widening dark bands near its foot.
  void drawSun() {
    const int cx = WIDTH / 2, radius = 40;
    for (int y = HORIZON - radius; y < HORIZON; ++y) {
      int dy = HORIZON - y;
      int band = (y - (HORIZON - radius)) * 32 / radius;
      bool cut =
          y > HORIZON - 18 && (HORIZON - y) % 6 < (y - (HORIZON - 18)) / 4;
      for (int x = cx - radius; x <= cx + radius; ++x) {
        int dx = x - cx;
        if (dx * dx + dy * dy <= radius * radius && !cut) {
          set(x, y, SUN + band);
        }
      }
    }
  }

  // A grid in perspective towards the sun.
  void drawGround() {
    const int cx = WIDTH / 2;
    for (int y = HORIZON; y < HEIGHT; ++y) {
      int depth = y - HORIZON;  // 0 far to 67 near
      for (int x = 0; x < WIDTH; ++x) {
        set(x, y, GROUND + depth * 31 / (HEIGHT - HORIZON));
      }
    }
    // Lines across: ever closer together towards the horizon.
    for (int k = 1; k < 14; ++k) {
      int y = HORIZON + (k * k * (HEIGHT - HORIZON)) / 169;
      for (int x = 0; x < WIDTH; ++x) {
        set(x, y, GRID + k * 31 / 13);
      }
    }
    // Lines from the vanishing point, one every 40 pixels at the bottom.
    for (int foot = -10 * 40; foot <= 10 * 40; foot += 40) {
      for (int y = HORIZON; y < HEIGHT; ++y) {
        int depth = y - HORIZON;
        int x = cx + foot * depth / (HEIGHT - HORIZON - 1);
        set(x, y, GRID + depth * 31 / (HEIGHT - HORIZON));
      }
    }
  }

  // Centred text in the block font, each cell `scale` pixels, with a drop
  // shadow; a gradient from top to bottom when asked.
  void drawText(const std::string& text, int scale, int top, int colour,
                bool gradient) {
    int advance = 6 * scale;
    int left = (WIDTH - (int(text.size()) * advance - scale)) / 2;
    for (int pass = 0; pass < 2; ++pass) {
      int shift = pass == 0 ? (scale + 1) / 2 + 1 : 0;
      for (size_t i = 0; i < text.size(); ++i) {
        Glyph letter = glyph(text[i]);
        for (int cell = 0; cell < 35; ++cell) {
          if (letter.rows[cell / 5][cell % 5] != '#') {
            continue;
          }
          int cellX = left + int(i) * advance + (cell % 5) * scale;
          int cellY = top + (cell / 5) * scale;
          for (int y = 0; y < scale; ++y) {
            for (int x = 0; x < scale; ++x) {
              int row = cell / 5 * scale + y;
              int index = pass == 0  ? SHADOW
                          : gradient ? colour + row * 31 / (7 * scale)
                                     : colour;
              set(cellX + x + shift, cellY + y + shift, index);
            }
          }
        }
      }
    }
  }

  std::vector<uint8_t> pixels;
  std::vector<Colour> palette;
};

// The 16 colours of the standard VGA palette; icons of 256 colours add a
// 6 x 6 x 6 colour cube and greys.
std::vector<Colour> iconPalette(int colours) {
  std::vector<Colour> palette = {
      {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
      {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
      {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
      {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  if (colours == 16) {
    return palette;
  }
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        palette.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
      }
    }
  }
  while (palette.size() < 256) {
    uint8_t grey = uint8_t((palette.size() - 232) * 10 + 8);
    palette.push_back({grey, grey, grey});
  }
  return palette;
}

const int TRANSPARENT = -1;

// A colour index of the 16-colour palette, or of the cube (r, g, b 0-5).
int cube(int r, int g, int b) { return 16 + r * 36 + g * 6 + b; }

// One icon image, drawn by a function of the pixel in a 96-unit square
// (so that every size draws the same shapes) and the palette size.
typedef int (*IconArt)(int x, int y, int colours);

struct IconImage {
  int size;
  int colours;
};

Bytes iconFile(IconArt art, const std::vector<IconImage>& images) {
  std::vector<Bytes> bodies;
  for (const IconImage& image : images) {
    int bits = image.colours == 16 ? 4 : 8;
    int colourStride = (image.size * bits / 8 + 3) / 4 * 4;
    int maskStride = (image.size / 8 + 3) / 4 * 4;
    Bytes body;
    putInfoHeader(body, image.size, image.size * 2, bits,
                  (colourStride + maskStride) * image.size);
    putPalette(body, iconPalette(image.colours));
    Bytes colour, mask;
    for (int row = image.size - 1; row >= 0; --row) {
      Bytes colourRow(colourStride, 0), maskRow(maskStride, 0);
      for (int x = 0; x < image.size; ++x) {
        int index = art(x * 96 / image.size + 48 / image.size,
                        row * 96 / image.size + 48 / image.size, image.colours);
        if (index == TRANSPARENT) {
          maskRow[x / 8] |= 0x80 >> (x % 8);
          index = 0;
        }
        if (bits == 4) {
          colourRow[x / 2] |= x % 2 ? index : index << 4;
        } else {
          colourRow[x] = index;
        }
      }
      colour.insert(colour.end(), colourRow.begin(), colourRow.end());
      mask.insert(mask.end(), maskRow.begin(), maskRow.end());
    }
    body.insert(body.end(), colour.begin(), colour.end());
    body.insert(body.end(), mask.begin(), mask.end());
    bodies.push_back(body);
  }
  Bytes file;
  put16(file, 0);
  put16(file, 1);
  put16(file, images.size());
  uint32_t offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    file.push_back(images[i].size);
    file.push_back(images[i].size);
    file.push_back(images[i].colours == 16 ? 16 : 0);
    file.push_back(0);
    put16(file, 1);
    put16(file, images[i].colours == 16 ? 4 : 8);
    put32(file, bodies[i].size());
    put32(file, offset);
    offset += bodies[i].size();
  }
  for (const Bytes& body : bodies) {
    file.insert(file.end(), body.begin(), body.end());
  }
  return file;
}

// Inside the rectangle with rounded corners of this radius.
bool inRoundedRectangle(int x, int y, int left, int top, int right, int bottom,
                        int corner) {
  if (x < left || x > right || y < top || y > bottom) {
    return false;
  }
  int dx = x < left + corner    ? left + corner - x
           : x > right - corner ? x - (right - corner)
                                : 0;
  int dy = y < top + corner      ? top + corner - y
           : y > bottom - corner ? y - (bottom - corner)
                                 : 0;
  return dx * dx + dy * dy <= corner * corner;
}

bool inCircle(int x, int y, int cx, int cy, int radius) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

int squareRoot(int value) {
  int root = 0;
  while ((root + 1) * (root + 1) <= value) {
    ++root;
  }
  return root;
}

// The program's icon: a yellow "D" on a night-blue tile over a pink
// horizon.
int launcherArt(int x, int y, int colours) {
  if (!inRoundedRectangle(x, y, 4, 4, 91, 91, 16)) {
    return TRANSPARENT;
  }
  // The letter: a bar, and half a ring to its right.
  int dx = x - 44, dy = y - 48;
  bool outer = dx * dx * 36 * 36 + dy * dy * 30 * 30 <= 30 * 30 * 36 * 36;
  bool inner = dx * dx * 22 * 22 + dy * dy * 16 * 16 <= 16 * 16 * 22 * 22;
  bool bar = x >= 26 && x <= 37 && y >= 12 && y <= 84;
  bool arms =
      x >= 26 && x <= 44 && ((y >= 12 && y <= 24) || (y >= 72 && y <= 84));
  if (bar || arms || (x >= 44 && outer && !inner)) {
    return 11;  // yellow
  }
  if (y > 82) {
    return colours == 16 ? 13 : cube(5, 1, 3);
  }
  return colours == 16 ? 4 : cube(0, 0, 1 + y * 3 / 96);
}

// A game pad: a grey body with two grips, a cross and four buttons.
int gamepadArt(int x, int y, int) {
  bool body = inRoundedRectangle(x, y, 6, 26, 89, 66, 18);
  bool grip = inCircle(x, y, 24, 64, 17) || inCircle(x, y, 71, 64, 17);
  if (!body && !grip) {
    return TRANSPARENT;
  }
  bool cross = (x >= 14 && x <= 36 && y >= 42 && y <= 50) ||
               (x >= 21 && x <= 29 && y >= 35 && y <= 57);
  if (cross) {
    return 0;
  }
  const struct {
    int cx, cy, colour;
  } buttons[] = {{72, 36, 10}, {82, 46, 9}, {72, 56, 12}, {62, 46, 11}};
  for (const auto& button : buttons) {
    if (inCircle(x, y, button.cx, button.cy, 5)) {
      return button.colour;
    }
  }
  return y > 58 ? 8 : 7;
}

// A globe: blue sea, green land, lines of latitude and longitude.
int globeArt(int x, int y, int colours) {
  const int radius = 44;
  int dx = x - 48, dy = y - 48;
  int distance = dx * dx + dy * dy;
  if (distance > radius * radius) {
    return TRANSPARENT;
  }
  int halfWidth = squareRoot(radius * radius - dy * dy);
  int ax = dx < 0 ? -dx : dx;
  bool latitude = dy == 0 || dy == 22 || dy == -22;
  bool longitude =
      ax <= 1 || (ax - halfWidth / 2 <= 1 && halfWidth / 2 - ax <= 1);
  if (distance > (radius - 3) * (radius - 3) || latitude || longitude) {
    return colours == 16 ? 15 : cube(4, 5, 5);
  }
  bool land = inCircle(x, y, 34, 32, 16) || inCircle(x, y, 62, 60, 18) ||
              inCircle(x, y, 54, 40, 8);
  if (colours == 16) {
    return land ? 2 : 12;
  }
  int shade = 5 - (dx + dy + 88) * 3 / 176;  // lighter towards the top left
  return land ? cube(0, 2 + shade / 2, 0) : cube(0, shade / 2, 2 + shade / 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: draw_launch_art DIRECTORY\n");
    return 2;
  }
  std::string directory = std::string(argv[1]) + "/";
  bool written =
      writeFile(directory + "launch.bmp", LaunchPicture().bitmapFile()) &&
      writeFile(directory + "dlaunch.ico",
                iconFile(launcherArt, {{32, 16}, {16, 16}})) &&
      writeFile(directory + "gamepad.ico",
                iconFile(gamepadArt, {{32, 16}, {16, 16}})) &&
      writeFile(directory + "globe.ico",
                iconFile(globeArt, {{32, 16}, {32, 256}, {48, 256}, {16, 16}}));
  if (!written) {
    fprintf(stderr, "draw_launch_art: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
