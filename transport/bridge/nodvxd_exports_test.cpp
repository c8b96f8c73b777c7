// Runs against each build of the library: the real one and the simulated one,
// each test program beside its own build.
#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "nodvxd_library.h"

namespace {

// Name to ordinal, as the module's export directory gives them.
std::map<std::string, DWORD> exportedOrdinals(HMODULE module,
                                              std::string* moduleName) {
  const uint8_t* image = reinterpret_cast<const uint8_t*>(module);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
      image + entry.VirtualAddress);
  *moduleName = reinterpret_cast<const char*>(image + directory->Name);
  auto names = reinterpret_cast<const DWORD*>(image + directory->AddressOfNames);
  auto indexes =
      reinterpret_cast<const WORD*>(image + directory->AddressOfNameOrdinals);
  std::map<std::string, DWORD> ordinals;
  for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
    ordinals[reinterpret_cast<const char*>(image + names[i])] =
        directory->Base + indexes[i];
  }
  return ordinals;
}

TEST(NodVxdExportsTest, ExportsTheTenFunctionsByNameWithTheirOrdinals) {
  NodVxdLibrary library;
  ASSERT_TRUE(library.load("nodvxd.dll"));

  std::string moduleName;
  std::map<std::string, DWORD> ordinals =
      exportedOrdinals(library.module, &moduleName);

  EXPECT_EQ("NodVxD.dll", moduleName);
  std::map<std::string, DWORD> expected = {
      {"ZGenInitVxD", 2},     {"ZGenUninitVxD", 3},  {"ZGenWakeUp", 4},
      {"ZGenGetQueueCtr", 5}, {"ZGenMoveTo", 6},     {"ZGenGetNode", 7},
      {"ZGenGetMasterNode", 8}, {"ZGenFlushNodes", 9}, {"ZGenMCount", 10},
      {"ZGenSanityCheck", 11},
  };
  EXPECT_EQ(expected, ordinals);
  for (const auto& [name, ordinal] : expected) {
    FARPROC byName = GetProcAddress(library.module, name.c_str());
    FARPROC byOrdinal = GetProcAddress(library.module, MAKEINTRESOURCEA(ordinal));
    EXPECT_TRUE(byName != nullptr) << name;
    EXPECT_EQ(byName, byOrdinal) << name;
  }
}

TEST(NodVxdExportsTest, AZeroHandleGivesTheFixedResults) {
  NodVxdLibrary library;
  ASSERT_TRUE(library.load("nodvxd.dll"));
  uint32_t out = 0x5555;

  EXPECT_EQ(0u, library.uninitVxD(0, 1));
  EXPECT_EQ(0u, library.wakeUp(0));
  EXPECT_EQ(0xFFFFFFFFu, library.getQueueCtr(0, 58));
  EXPECT_EQ(0u, library.moveTo(0, 58, 43));
  EXPECT_EQ(0u, library.getNode(0, 58));
  EXPECT_EQ(0u, library.getMasterNode(0, &out));
  EXPECT_EQ(0u, library.flushNodes(0, 1, 2));
  EXPECT_EQ(0u, library.mCount(0, 1, 2));
  EXPECT_EQ(0xFFFFFFFFu, library.sanityCheck(0));
  EXPECT_EQ(0x5555u, out);
}

}  // namespace
