// The real dlaunch.exe's window while a stand-in game runs: its size, place
// and texts, the close command it refuses, a close from outside, the About
// box, and a screenshot of the picture and the status bar.
#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dlaunch_fixture.h"
#include "png_file.h"

namespace {

typedef std::vector<std::string> Lines;

typedef DlaunchFixture DlaunchWindowTest;

TEST_F(DlaunchWindowTest, ASmallCentredWindowWithoutMenuShowsLoading) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);

  RECT window, desktop;
  GetWindowRect(frame, &window);
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(333, window.right - window.left);
  EXPECT_EQ(244, window.bottom - window.top);
  EXPECT_EQ((desktop.right - 333) / 2, window.left);
  EXPECT_EQ((desktop.bottom - 244) / 2, window.top);
  EXPECT_EQ(nullptr, GetMenu(frame));
  EXPECT_EQ(4, SendMessageA(statusBar(frame), SB_GETPARTS, 0, 0));

  EXPECT_EQ(0u, endGame());
}

TEST_F(DlaunchWindowTest, TheCloseCommandIsRefusedWhileTheGameRuns) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);
  const struct {
    const char* how;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } closes[] = {
      {"close command", WM_SYSCOMMAND, SC_CLOSE, 0},
      {"Alt+F4", WM_SYSKEYDOWN, VK_F4, 0x20000001},
  };
  for (const auto& close : closes) {
    SCOPED_TRACE(close.how);
    PostMessageA(frame, close.message, close.wParam, close.lParam);

    HWND box = dlaunch.waitForDialog("Game Still Running", RUN_LIMIT);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Please exit the game first...", MessageBoxText(box));
    EXPECT_EQ(frame, GetWindow(box, GW_OWNER));
    DismissDialog(box);
    EXPECT_TRUE(WaitUntil([box] { return !IsWindow(box); }, RUN_LIMIT));
    EXPECT_TRUE(IsWindowVisible(frame));
  }

  EXPECT_EQ(0u, endGame());
}

TEST_F(DlaunchWindowTest,
       ACloseFromOutsideWarnsAfterFiveSecondsAndEndsWithZero) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);
  DWORD closed = GetTickCount();

  PostMessageA(frame, WM_CLOSE, 0, 0);

  HWND box = dlaunch.waitForDialog("Launching Drelk", RUN_LIMIT);
  DWORD waited = GetTickCount() - closed;
  ASSERT_NE(nullptr, box);
  EXPECT_LE(4900u, waited);
  EXPECT_GE(8000u, waited);
  EXPECT_EQ("ZPDOSGAM::Timed-out waiting for helper thread to die.",
            MessageBoxText(box));
  EXPECT_EQ(frame, GetWindow(box, GW_OWNER));
  DismissDialog(box);
  DWORD exitCode = 0xDEAD;
  EXPECT_TRUE(dlaunch.finish(RUN_LIMIT, &exitCode));
  EXPECT_EQ(0u, exitCode);
  Lines lines = journal();
  ASSERT_EQ(2u, lines.size()) << "the game never ended";
  EXPECT_EQ(0u, lines[1].find("GameDLLInit "));
}

TEST_F(DlaunchWindowTest, TheAboutCommandOpensTheAboutBox) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);

  PostMessageA(frame, WM_COMMAND, 0xE140, 0);  // ID_APP_ABOUT

  HWND about = dlaunch.waitForDialog("About the Drelk Launcher", RUN_LIMIT);
  ASSERT_NE(nullptr, about);
  EXPECT_EQ(frame, GetWindow(about, GW_OWNER));
  HWND text =
      FindWindowExA(about, nullptr, "Static", "Drelk Launcher Version 1.0");
  EXPECT_NE(nullptr, text);
  DismissDialog(about);
  EXPECT_TRUE(WaitUntil([about] { return !IsWindow(about); }, RUN_LIMIT));

  EXPECT_EQ(0u, endGame());
}

// A window as drawn, or a picture: 0xRRGGBB pixels, row by row from the
// top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

// The launch picture as dlaunch.exe holds it.
Image launchPicture() {
  Image picture;
  HMODULE exe =
      LoadLibraryExA(DlaunchProcess::besideTests("dlaunch.exe").c_str(),
                     nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC resource = FindResourceA(exe, MAKEINTRESOURCEA(135), RT_BITMAP);
  const auto* bytes =
      static_cast<const uint8_t*>(LockResource(LoadResource(exe, resource)));
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
  const auto* palette = reinterpret_cast<const RGBQUAD*>(bytes + 40);
  const uint8_t* rows = bytes + 40 + 1024;
  picture.width = header->biWidth;
  picture.height = header->biHeight;
  int stride = (picture.width + 3) / 4 * 4;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const RGBQUAD& colour =
          palette[rows[(picture.height - 1 - y) * stride + x]];
      picture.pixels.push_back(colour.rgbRed << 16 | colour.rgbGreen << 8 |
                               colour.rgbBlue);
    }
  }
  FreeLibrary(exe);
  return picture;
}
// Whether the view (this rectangle of the window) shows the picture
// stretched over all of it: at the points of a grid, the window shows the
// colour of the picture's pixel there, or of one beside it.
void expectStretchedPicture(const Image& window, const RECT& view,
                            const Image& picture) {
  int width = view.right - view.left;
  int height = view.bottom - view.top;
  int mismatches = 0;
  for (int gy = 1; gy < 16; ++gy) {
    for (int gx = 1; gx < 16; ++gx) {
      int x = width * gx / 16, y = height * gy / 16;
      int px = x * picture.width / width, py = y * picture.height / height;
      uint32_t shown = window.at(view.left + x, view.top + y);
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          int sx = px + dx, sy = py + dy;
          found = sx >= 0 && sy >= 0 && sx < picture.width &&
                  sy < picture.height && picture.at(sx, sy) == shown;
        }
      }
      mismatches += found ? 0 : 1;
    }
  }
  EXPECT_EQ(0, mismatches) << "of 225 points of a " << width << " x " << height
                           << " view";
}

// A child's client area, or a window's own, within the window's rectangle.
RECT placeInWindow(HWND child, HWND window) {
  RECT outer, inner;
  GetWindowRect(window, &outer);
  GetClientRect(child, &inner);
  MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&inner), 2);
  OffsetRect(&inner, -outer.left, -outer.top);
  return inner;
}

// The stand-in inside dlaunch draws the window off for the test: no window
// of another test on the same screen can cover it there.
class DlaunchScreenshotTest : public DlaunchWindowTest {
 protected:
  void SetUp() override {
    DlaunchWindowTest::SetUp();
    base = DlaunchProcess::besideTests("dlaunch-snapshot");
    setStandIn("STAND_IN_SNAPSHOT", base);
  }

  Image snapshot() {
    std::string pixels = base + ".pixels";
    DeleteFileA(pixels.c_str());
    std::ofstream((base + ".request").c_str()).put('\n');
    Image image;
    EXPECT_TRUE(WaitUntil(
        [&] {
          std::ifstream file(pixels.c_str(), std::ios::binary);
          uint32_t size[2] = {};
          if (!file.read(reinterpret_cast<char*>(size), sizeof(size))) {
            return false;
          }
          image.width = size[0];
          image.height = size[1];
          image.pixels.resize(size_t(size[0]) * size[1]);
          file.read(reinterpret_cast<char*>(image.pixels.data()),
                    image.pixels.size() * 4);
          return bool(file);
        },
        RUN_LIMIT));
    for (uint32_t& pixel : image.pixels) {
      pixel &= 0xFFFFFF;
    }
    return image;
  }

  std::string base;
};

TEST_F(DlaunchScreenshotTest, ThePictureFillsTheViewAboveTheStatusBar) {
  HWND frame = startGame();
  ASSERT_NE(nullptr, frame);
  HWND view = FindWindowExA(frame, nullptr, "FrameworkView", nullptr);
  ASSERT_NE(nullptr, view);
  Image picture = launchPicture();
  ASSERT_EQ(318, picture.width);
  Sleep(200);  // the first paint

  Image shot = snapshot();
  ASSERT_FALSE(shot.pixels.empty());
  EXPECT_TRUE(WritePng(DlaunchProcess::besideTests("dlaunch-screenshot.png"),
                       shot.width, shot.height, shot.pixels));
  RECT viewArea = placeInWindow(view, frame);
  expectStretchedPicture(shot, viewArea, picture);

  // The status bar: along the bottom of the client area, under the view,
  // across the whole width.
  RECT client = placeInWindow(frame, frame);
  RECT bar = placeInWindow(statusBar(frame), frame);
  EXPECT_EQ(client.bottom, bar.bottom);
  EXPECT_LE(viewArea.bottom, bar.top);
  EXPECT_EQ(client.left, bar.left);
  EXPECT_EQ(client.right, bar.right);
  EXPECT_LT(12, bar.bottom - bar.top);

  // Made larger, the window stretches the picture to its new size.
  SetWindowPos(frame, nullptr, 0, 0, 640, 300, SWP_NOMOVE | SWP_NOZORDER);
  Sleep(200);
  expectStretchedPicture(snapshot(), placeInWindow(view, frame), picture);

  // Told to show the picture again, the view reloads and repaints it.
  PostMessageA(frame, 2026, 2, 0);  // WM_LAUNCH_STATUS, LAUNCH_STATUS_PICTURE
  Sleep(200);
  expectStretchedPicture(snapshot(), placeInWindow(view, frame), picture);

  EXPECT_EQ(0u, endGame());
}

}  // namespace
