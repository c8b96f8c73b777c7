// The resources of the built dlaunch.exe, read back from the file.
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dlaunch_process.h"

namespace {

// Resources are looked up in this language only; one stored in another language counts as absent.
const WORD US_ENGLISH = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

class DlaunchResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    path = DlaunchProcess::besideTests("dlaunch.exe");
    // Loaded as a data file, so its resources can be read without its code being run.
    exe = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, exe);
  }
  void TearDown() override { FreeLibrary(exe); }

  // The bytes of a resource in US English; empty when there is none.
  std::vector<uint8_t> resource(const char* type, WORD id) {
    // Type and language must both match; the pointer from LockResource stays valid until
    // FreeLibrary in TearDown.
    HRSRC found = FindResourceExA(exe, type, MAKEINTRESOURCEA(id), US_ENGLISH);
    if (!found) {
      return {};
    }
    const auto* bytes =
        static_cast<const uint8_t*>(LockResource(LoadResource(exe, found)));
    return std::vector<uint8_t>(bytes, bytes + SizeofResource(exe, found));
  }

  std::string string(UINT id) {
    char text[256] = "";
    // LoadStringA returns the length copied, 0 when the string is missing, so a missing string
    // reads as empty.
    int length = LoadStringA(exe, id, text, sizeof(text));
    return std::string(text, length);
  }

  std::string path;
  HMODULE exe = nullptr;
};

TEST_F(DlaunchResourcesTest,
       TheStringsNameTheTemplateTheApplicationAndThePanes) {
  const struct {
    UINT id;
    const char* text;
  } strings[] = {
      {128, "zpdosgam\n\nZpdosg\n\n\nZpdosgam.Document\nZpdosg Document"},
      {57344, "Launching Drelk"},
      {57345, "Ready to launch DOS game."},
      {59136, "EXT"},
      {59137, "CAP"},
      {59138, "NUM"},
      {59139, "SCRL"},
      {59140, "OVR"},
      {59141, "REC"},
      {0xE100, "Create a new document\nNew"},
  };
  for (const auto& test : strings) {
    // Multi-line strings hold several fields separated by '\n', as in the string with id 128.
    EXPECT_EQ(test.text, string(test.id)) << test.id;
  }
  // The standard commands' prompts, each ending in its short name but those
  // of the recent files.
  for (UINT id : {0xE101u, 0xE103u, 0xE12Bu, 0xE140u, 0xE141u, 0xE150u, 0xE151u,
                  0xE800u, 0xE801u}) {
    // Only the presence of a '\n' is checked, not the text around it.
    EXPECT_NE(std::string::npos, string(id).find('\n')) << std::hex << id;
  }
  EXPECT_EQ("Open this document", string(0xE110));
}

TEST_F(DlaunchResourcesTest, TheLaunchPictureIs318By192In256Colours) {
  // Type 2 is RT_BITMAP; the resource is a packed DIB with no file header.
  std::vector<uint8_t> bitmap = resource(MAKEINTRESOURCEA(2), 135);

  // 40 header bytes + 256 colours × 4 = 1024 palette bytes + 320 × 192 = 61440 pixel bytes =
  // 62504, each 318-pixel row padded to a multiple of 4, so 320.
  ASSERT_EQ(62504u, bitmap.size());
  BITMAPINFOHEADER header;
  // Copied out, since the resource bytes need not be aligned for the struct.
  memcpy(&header, bitmap.data(), sizeof(header));
  EXPECT_EQ(40u, header.biSize);
  EXPECT_EQ(318, header.biWidth);
  EXPECT_EQ(192, header.biHeight);
  EXPECT_EQ(1, header.biPlanes);
  EXPECT_EQ(8, header.biBitCount);
  EXPECT_EQ(static_cast<DWORD>(BI_RGB), header.biCompression);
  EXPECT_EQ(61440u, header.biSizeImage);
  EXPECT_EQ(0, header.biXPelsPerMeter);
  EXPECT_EQ(0, header.biYPelsPerMeter);
  EXPECT_EQ(0u, header.biClrUsed);
  EXPECT_EQ(0u, header.biClrImportant);
  EXPECT_EQ(40u + 1024 + 192 * 320, bitmap.size());
}

// Reads a dialog template in its old format.
class DialogReader {
 public:
  // Keeps a reference, so the vector must outlive the reader; at() makes a read past the end throw
  // instead of running over.
  explicit DialogReader(const std::vector<uint8_t>& bytes) : bytes(bytes) {}

  uint16_t word() {
    uint16_t value;
    memcpy(&value, &bytes.at(position), 2);
    position += 2;
    return value;
  }
  // The low word comes first, as stored little-endian.
  uint32_t dword() {
    uint32_t value = word();
    return value | uint32_t(word()) << 16;
  }
  // A text, or an ordinal as "#number".
  std::string text() {
    // A 0xFFFF marker means the next word is an ordinal; an empty string is a lone zero word.
    if (bytes.at(position) == 0xFF && bytes.at(position + 1) == 0xFF) {
      position += 2;
      return "#" + std::to_string(word());
    }
    std::string text;
    for (uint16_t c = word(); c != 0; c = word()) {
      // Each 16-bit unit keeps only its low byte, which is enough for the text compared here.
      text += static_cast<char>(c);
    }
    return text;
  }
  // Example: position 45 becomes 48; 48 stays 48.
  void alignToDword() { position = (position + 3) & ~size_t(3); }

 private:
  const std::vector<uint8_t>& bytes;
  size_t position = 0;
};

TEST_F(DlaunchResourcesTest, TheAboutBoxHasItsIconTextAndOkButton) {
  // Type 5 is RT_DIALOG.
  std::vector<uint8_t> bytes = resource(MAKEINTRESOURCEA(5), 100);
  ASSERT_FALSE(bytes.empty());
  DialogReader dialog(bytes);

  uint32_t style = dialog.dword();
  EXPECT_EQ(DWORD(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU),
            style & (DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
  EXPECT_TRUE(style & DS_SETFONT);
  dialog.dword();  // extended style
  // Three controls follow the header.
  EXPECT_EQ(3, dialog.word());
  // x, y, width and height in dialog units.
  std::vector<int> place = {dialog.word(), dialog.word(), dialog.word(),
                            dialog.word()};
  EXPECT_EQ(std::vector<int>({34, 22, 217, 55}), place);
  EXPECT_EQ("", dialog.text());  // no menu
  EXPECT_EQ("", dialog.text());  // the standard class
  EXPECT_EQ("About the Drelk Launcher", dialog.text());
  // Point size and face name follow only because DS_SETFONT is set.
  EXPECT_EQ(8, dialog.word());
  EXPECT_EQ("MS Sans Serif", dialog.text());

  const struct {
    std::string windowClass, title;
    std::vector<int> place;
    int id;
    DWORD style;
  } controls[] = {
      {"#130", "#128", {11, 17, 21, 20}, 0xFFFF, SS_ICON},
      {"#130", "Drelk Launcher Version 1.0", {39, 10, 119, 8}, 0xFFFF, SS_LEFT},
      {"#128", "OK", {176, 6, 32, 14}, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP},
  };
  for (const auto& control : controls) {
    // Each control starts on a 4-byte boundary.
    dialog.alignToDword();
    uint32_t controlStyle = dialog.dword();
    dialog.dword();  // extended style
    std::vector<int> controlPlace = {dialog.word(), dialog.word(),
                                     dialog.word(), dialog.word()};
    int id = dialog.word();
    std::string windowClass = dialog.text();
    std::string title = dialog.text();
    dialog.word();  // no creation data
    EXPECT_EQ(control.windowClass, windowClass) << control.title;
    EXPECT_EQ(control.title, title);
    EXPECT_EQ(control.place, controlPlace) << control.title;
    EXPECT_EQ(control.id, id) << control.title;
    // Only the expected bits are required; others may be set.
    EXPECT_EQ(control.style, controlStyle & control.style) << control.title;
  }
}

TEST_F(DlaunchResourcesTest, ThirteenAcceleratorsForFileEditAndPaneCommands) {
  HACCEL table = LoadAcceleratorsA(exe, MAKEINTRESOURCEA(128));
  ASSERT_NE(nullptr, table);
  ACCEL entries[32];
  // Copies at most 32 entries and returns how many it copied.
  int count = CopyAcceleratorTableA(table, entries, 32);

  typedef std::tuple<int, int, int> Entry;  // modifiers, key, command
  std::set<Entry> found;
  for (int i = 0; i < count; ++i) {
    // FVIRTKEY is masked off, and checked separately, so each entry compares as modifiers, key and
    // command alone; the set ignores order.
    found.insert(
        Entry(entries[i].fVirt & ~FVIRTKEY, entries[i].key, entries[i].cmd));
    EXPECT_TRUE(entries[i].fVirt & FVIRTKEY);
  }
  // The count also catches duplicates, which the set would merge.
  EXPECT_EQ(13, count);
  EXPECT_EQ(std::set<Entry>({
                Entry(FCONTROL, 'N', 0xE100),
                Entry(FCONTROL, 'O', 0xE101),
                Entry(FCONTROL, 'S', 0xE103),
                Entry(FCONTROL, 'Z', 0xE12B),
                Entry(FALT, VK_BACK, 0xE12B),
                Entry(FCONTROL, 'X', 0xE123),
                Entry(FSHIFT, VK_DELETE, 0xE123),
                Entry(FCONTROL, 'C', 0xE122),
                Entry(FCONTROL, VK_INSERT, 0xE122),
                Entry(FCONTROL, 'V', 0xE125),
                Entry(FSHIFT, VK_INSERT, 0xE125),
                Entry(0, VK_F6, 0xE150),
                Entry(FSHIFT, VK_F6, 0xE151),
            }),
            found);
  DestroyAcceleratorTable(table);
}

TEST_F(DlaunchResourcesTest, TheMenuIsTheStandardOneOfFourPopups) {
  HMENU menu = LoadMenuA(exe, MAKEINTRESOURCEA(128));
  ASSERT_NE(nullptr, menu);
  const char* popups[] = {"&File", "&Edit", "&View", "&Help"};
  ASSERT_EQ(4, GetMenuItemCount(menu));
  for (int i = 0; i < 4; ++i) {
    char text[64] = "";
    GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(popups[i], text);
  }
  HMENU file = GetSubMenu(menu, 0);
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(file); ++i) {
    ids.push_back(GetMenuItemID(file, i));
  }
  // The zeros are items without a command, the separators.
  EXPECT_EQ(
      std::vector<UINT>({0xE100, 0xE101, 0xE103, 0xE104, 0, 0xE110, 0, 0xE141}),
      ids);
  // MF_BYCOMMAND searches the popups too, so the item is found inside File.
  EXPECT_TRUE(GetMenuState(file, 0xE110, MF_BYCOMMAND) & MF_GRAYED);
  char about[64] = "";
  GetMenuStringA(menu, 0xE140, about, sizeof(about), MF_BYCOMMAND);
  EXPECT_STREQ("&About zpdosgam...", about);
  DestroyMenu(menu);
}

TEST_F(DlaunchResourcesTest, TheIconGroupsHaveTheirSizesAndColourDepths) {
  typedef std::tuple<int, int, int> Image;  // width, height, bits
  const struct {
    WORD id;
    std::vector<Image> images;
  } groups[] = {
      {128, {Image(32, 32, 4), Image(16, 16, 4)}},
      {129, {Image(32, 32, 4), Image(16, 16, 4)}},
      {131,
       {Image(32, 32, 4), Image(32, 32, 8), Image(48, 48, 8),
        Image(16, 16, 4)}},
  };
  for (const auto& group : groups) {
    // Type 14 is RT_GROUP_ICON: a 6-byte header whose count is in bytes 4 and 5, then 14-byte
    // entries.
    std::vector<uint8_t> bytes = resource(MAKEINTRESOURCEA(14), group.id);
    ASSERT_LE(6u, bytes.size()) << group.id;
    size_t count = bytes[4] | bytes[5] << 8;
    std::vector<Image> images;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* entry = &bytes.at(6 + 14 * i);
      // Width, height, then the bit count from bytes 6 and 7; a zero width or height byte would
      // mean 256.
      images.push_back(Image(entry[0], entry[1], entry[6] | entry[7] << 8));
      // The colour count byte is 16 for 4-bit images and 0 for deeper ones.
      EXPECT_EQ(entry[6] == 4 ? 16 : 0, entry[2]) << group.id;
    }
    EXPECT_EQ(group.images, images) << group.id;
  }
}

TEST_F(DlaunchResourcesTest, TheVersionIs1001InUsEnglish) {
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
  ASSERT_LT(0u, size);
  std::vector<uint8_t> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\",
                             reinterpret_cast<void**>(&fixed), &length));
  // The most significant dword holds the first two parts and the least the last two: 0x00010000
  // and 0x00000001 give 1.0.0.1.
  EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
  EXPECT_EQ(0x00000001u, fixed->dwFileVersionLS);
  EXPECT_EQ(0x00010000u, fixed->dwProductVersionMS);
  EXPECT_EQ(0x00000001u, fixed->dwProductVersionLS);
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  // 0x0409 is US English and 1200 the Unicode code page; together they form the key 040904B0,
  // since 1200 is 0x04B0.
  EXPECT_EQ(0x0409, translation[0]);
  EXPECT_EQ(1200, translation[1]);
  const struct {
    const char* name;
    const char* value;
  } strings[] = {
      {"FileDescription", "Dlaunch.exe Application"},
      {"InternalName", "DLAUNCH"},
      {"OriginalFilename", "dlaunch.exe"},
      {"ProductName", "Dlaunch Application"},
      {"FileVersion", "1, 0, 0, 1"},
      {"ProductVersion", "1, 0, 0, 1"},
  };
  for (const auto& string : strings) {
    char* value = nullptr;
    std::string key = std::string("\\StringFileInfo\\040904B0\\") + string.name;
    ASSERT_TRUE(VerQueryValueA(info.data(), key.c_str(),
                               reinterpret_cast<void**>(&value), &length))
        << string.name;
    EXPECT_STREQ(string.value, value);
  }
}

}  // namespace
