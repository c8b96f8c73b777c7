#include "service_binder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launch_thread.h"
#include "recording_launch_platform.h"
#include "stand_in_service_exports.h"

namespace {

int boundCount() {
  return static_cast<int>(std::count_if(
      g_serviceFunctions, g_serviceFunctions + SERVICE_FUNCTION_COUNT,
      [](ExportAddress function) { return function != nullptr; }));
}

// Keeps the journal lines that begin with start, in their order.
std::vector<std::string> linesStartingWith(
    const std::vector<std::string>& journal, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : journal) {
    if (line.compare(0, start.size(), start) == 0) {
      found.push_back(line);
    }
  }
  return found;
}

class ServiceBinderTest : public testing::Test {
 protected:
  void SetUp() override {
    g_launchPlatform = &recording;
    std::fill(g_serviceFunctions, g_serviceFunctions + SERVICE_FUNCTION_COUNT,
              nullptr);
    g_hServiceLib = nullptr;
    g_serviceRefCount = 0;
    g_serviceAcquireResult = 1;
    g_useService = 0;
    // SetServiceLibraryName writes table slot 77, so without this a name set by an earlier test
    // would stay.
    SetServiceLibraryName("ZARPLAY.DLL");
  }

  RecordingLaunchPlatform recording{{"dlaunch.exe"}};
};

TEST_F(ServiceBinderTest, TheTableNamesSeventySevenFunctionsAndTheLibrary) {
  EXPECT_STREQ("ZarplayInit", ServiceFunctionName(0));
  EXPECT_STREQ("ZPGetNameByAddr", ServiceFunctionName(17));
  EXPECT_STREQ("ZarplayVersion", ServiceFunctionName(56));
  EXPECT_STREQ("", ServiceFunctionName(57));
  EXPECT_STREQ("", ServiceFunctionName(58));
  EXPECT_STREQ("strmcpy", ServiceFunctionName(66));
  EXPECT_STREQ("ZPIPX_GetLocalAdr", ServiceFunctionName(71));
  EXPECT_STREQ("ZPGetErrorText", ServiceFunctionName(76));
  // Slot 77 holds the library name, not a function name.
  EXPECT_STREQ("ZARPLAY.DLL", ServiceFunctionName(77));
  EXPECT_STREQ("ZARPLAY.DLL", g_serviceLibName);
}

TEST_F(ServiceBinderTest, BindsSixtySixNamesOrSeventyForZarplipx) {
  const struct {
    const char* fileName;
    int bound;
  } cases[] = {
      {"ZARPLIPX", 70},
      {"zarplay.dll", 66},
      {"ZARPLAY.DLL", 66},
      {"zarplipx", 66},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.fileName);
    // Each case starts clean, so that boundCount reflects only this file name.
    SetUp();
    recording.addLibrary(test.fileName, StandInServiceExports(recording));

    EXPECT_EQ(1, BindServiceLibrary(test.fileName));

    EXPECT_EQ(test.bound, boundCount());
    // The indexes that BindServiceLibrary skips for every file name.
    for (int never : {18, 19, 20, 24, 57, 58, 65}) {
      EXPECT_EQ(nullptr, g_serviceFunctions[never]) << never;
    }
    // Index 68 is the first IPX function, bound only in the 70 case.
    EXPECT_EQ(test.bound == 70, g_serviceFunctions[68] != nullptr);
    EXPECT_EQ(std::vector<std::string>(),
              linesStartingWith(recording.journal(), "box "));
  }
}

TEST_F(ServiceBinderTest, EachMissingNameGetsAWarningAndTheLaunchGoesOn) {
  recording.addLibrary(
      "ZARPLAY.DLL",
      StandInServiceExports(recording,
                            {"ZPGetMyIPText", "ZPPingGame", "ZPGetErrorText"}));

  EXPECT_EQ(0, AcquireServiceLibrary());

  std::vector<std::string> journal = recording.journal();
  EXPECT_EQ(
      std::vector<std::string>({
          "box Warning: Unable to load function ZPGetMyIPText from Zarplay dll",
          "box Warning: Unable to load function ZPPingGame from Zarplay dll",
          "box Warning: Unable to load function ZPGetErrorText from Zarplay "
          "dll",
      }),
      linesStartingWith(journal, "box "));
  // ZarplayInit is the last entry, so it runs after every binding and every warning.
  EXPECT_EQ("ZarplayInit", journal.back());
  // 66 minus the three missing names.
  EXPECT_EQ(63, boundCount());
  EXPECT_EQ(1, g_serviceRefCount);
}

TEST_F(ServiceBinderTest, TwoAcquisitionsAndTwoReleasesLoadAndStartOnce) {
  recording.addLibrary("ZARPLAY.DLL", StandInServiceExports(recording));

  EXPECT_EQ(0, AcquireServiceLibrary());
  // The second acquisition only raises the count.
  EXPECT_EQ(0, AcquireServiceLibrary());
  EXPECT_EQ(2, g_serviceRefCount);
  EXPECT_EQ(0, ReleaseServiceLibrary());
  EXPECT_EQ(0, ReleaseServiceLibrary());

  std::vector<std::string> journal = recording.journal();
  EXPECT_EQ(std::vector<std::string>({"load ZARPLAY.DLL"}),
            linesStartingWith(journal, "load "));
  EXPECT_EQ(std::vector<std::string>({"ZarplayInit"}),
            linesStartingWith(journal, "ZarplayInit"));
  // Destroy comes before the free, and both happen only at the second release.
  EXPECT_EQ(std::vector<std::string>({"ZarplayDestroy", "free ZARPLAY.DLL"}),
            std::vector<std::string>(journal.end() - 2, journal.end()));
  EXPECT_EQ(0, g_serviceRefCount);
}

TEST_F(ServiceBinderTest, ALibraryThatDoesNotLoadIsNotAcquired) {
  // No library is registered, so the load fails; nothing else is journaled, and the count stays 0.
  EXPECT_EQ(-1, AcquireServiceLibrary());

  EXPECT_EQ(0, g_serviceRefCount);
  EXPECT_EQ(std::vector<std::string>({"load ZARPLAY.DLL"}),
            recording.journal());
}

TEST_F(ServiceBinderTest, ANewNameTakesEffectAtTheNextFirstAcquisition) {
  recording.addLibrary("ZARPLAY.DLL", StandInServiceExports(recording));
  recording.addLibrary("other.dll", StandInServiceExports(recording));
  AcquireServiceLibrary();
  // The library is still held, so the next acquisition loads nothing.
  EXPECT_EQ(0, SetServiceLibraryName("other.dll"));
  AcquireServiceLibrary();
  ReleaseServiceLibrary();
  ReleaseServiceLibrary();
  // The count is 0 again, so this acquisition is a first one and loads the new name.
  AcquireServiceLibrary();

  EXPECT_EQ(std::vector<std::string>({"load ZARPLAY.DLL", "load other.dll"}),
            linesStartingWith(recording.journal(), "load "));
}

}  // namespace
