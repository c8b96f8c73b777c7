// Runs against each build of the library: the real one and the simulated one,
// each test program beside its own build.
#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "export_directory.h"
#include "nodvxd_library.h"

namespace {

// The names and their ordinals 2 to 11 are read from the image's export directory and compared as
// whole maps, so a missing, extra or renumbered named export fails the test.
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
  // Lookup by name and by ordinal must give the same address, which catches an ordinal bound to
  // the wrong function.
  for (const auto& [name, ordinal] : expected) {
    FARPROC byName = GetProcAddress(library.module, name.c_str());
    FARPROC byOrdinal = GetProcAddress(library.module, MAKEINTRESOURCEA(ordinal));
    EXPECT_TRUE(byName != nullptr) << name;
    EXPECT_EQ(byName, byOrdinal) << name;
  }
}

// Goes through the loaded library rather than NodeBridge, so the exports themselves must give the
// zero-handle results. out keeping 0x5555 shows getMasterNode writes nothing then.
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
