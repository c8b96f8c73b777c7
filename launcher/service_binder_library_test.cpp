// The service binder on the Win32 platform with stand-in service libraries
// (testbench/stand_ins/stand_in_service.cpp): real libraries and real
// message boxes, which a thread of the test reads and closes.
#include "service_binder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dlaunch_process.h"
#include "launch_thread.h"
#include "win32_launch_platform.h"

namespace {

// Presses OK on every "Warning" box of this process, keeping their texts.
class WarningCloser {
 public:
  // The thread is declared last, so it starts only after stopping and closed have been
  // constructed.
  WarningCloser() : thread([this] { run(); }) {}
  ~WarningCloser() {
    // Ends the polling loop; join waits for a box being handled to finish.
    stopping = true;
    thread.join();
  }

  // Once the boxes so far have been closed.
  std::vector<std::string> texts() {
    // Gives the polling thread, which wakes every 10 ms, time to close any box still open.
    Sleep(100);
    return closed;
  }

 private:
  void run() {
    while (!stopping) {
      // #32770 is the dialog class of a message box; only this process's boxes titled Warning are
      // taken.
      HWND box = FindProcessWindow(GetCurrentProcessId(), "#32770", "Warning");
      if (box) {
        closed.push_back(MessageBoxText(box));
        DismissDialog(box);
        // Waits up to 5 s for the box to go, so that the same box is not recorded twice.
        WaitUntil([box] { return !IsWindow(box); }, 5000);
      }
      Sleep(10);
    }
  }

  std::atomic<bool> stopping{false};
  std::vector<std::string> closed;
  std::thread thread;
};

typedef const char*(__cdecl* StandInServiceCallsFn)();

class ServiceBinderLibraryTest : public testing::Test {
 protected:
  // The binder's state is global and outlives each test, so every test starts with no handle, no
  // bindings and a count of 0.
  void SetUp() override {
    g_launchPlatform = &platform;
    std::fill(g_serviceFunctions, g_serviceFunctions + SERVICE_FUNCTION_COUNT,
              nullptr);
    g_hServiceLib = nullptr;
    g_serviceRefCount = 0;
  }

  int boundCount() {
    return static_cast<int>(std::count_if(
        g_serviceFunctions, g_serviceFunctions + SERVICE_FUNCTION_COUNT,
        [](ExportAddress function) { return function != nullptr; }));
  }

  std::string serviceCalls() {
    auto calls = reinterpret_cast<StandInServiceCallsFn>(
        reinterpret_cast<void*>(GetProcAddress(
            static_cast<HMODULE>(g_hServiceLib), "StandInServiceCalls")));
    return calls ? calls() : "(no library)";
  }

  Win32LaunchPlatform platform;
};

TEST_F(ServiceBinderLibraryTest,
       ALibraryLackingThreeNamesWarnsThriceAndStarts) {
  WarningCloser closer;
  SetServiceLibraryName("zarplay.dll");

  EXPECT_EQ(0, AcquireServiceLibrary());

  EXPECT_EQ(std::vector<std::string>({
                "Unable to load function ZPGetMyIPText from Zarplay dll",
                "Unable to load function ZPPingGame from Zarplay dll",
                "Unable to load function ZPGetErrorText from Zarplay dll",
            }),
            closer.texts());
  EXPECT_EQ(63, boundCount());
  EXPECT_EQ("ZarplayInit ", serviceCalls());

  EXPECT_EQ(0, ReleaseServiceLibrary());
  // The last release unloaded the DLL.
  EXPECT_EQ(nullptr, GetModuleHandleA("zarplay.dll"));
  EXPECT_EQ(0, g_serviceRefCount);
}

TEST_F(ServiceBinderLibraryTest, OnlyTheNameZarplipxBindsTheFourIpxFunctions) {
  WarningCloser closer;
  const struct {
    const char* fileName;
    int bound;
  } cases[] = {{"ZARPLIPX", 70}, {"zarplipx", 66}, {"ZARPLIPX.dll", 66}};
  for (const auto& test : cases) {
    // Resets the globals for each case, since the loop runs inside one test.
    SetUp();

    EXPECT_EQ(1, BindServiceLibrary(test.fileName)) << test.fileName;

    EXPECT_EQ(test.bound, boundCount()) << test.fileName;
    // The library was bound directly, without an acquisition, so the test frees it itself.
    FreeLibrary(static_cast<HMODULE>(g_hServiceLib));
  }
  // No case found a name missing, so no box appeared.
  EXPECT_EQ(std::vector<std::string>(), closer.texts());
}

TEST_F(ServiceBinderLibraryTest, ALibraryThatIsNotThereIsNotAcquired) {
  SetServiceLibraryName("absent_service.dll");

  // The load fails, so nothing is bound and nothing is counted.
  EXPECT_EQ(-1, AcquireServiceLibrary());

  EXPECT_EQ(nullptr, g_hServiceLib);
  EXPECT_EQ(0, g_serviceRefCount);
}

}  // namespace
