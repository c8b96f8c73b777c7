#include "paths.h"

#include <iostream>

#include <gtest/gtest.h>

#include "emulated_console.h"

// Where the program takes its root from decides where it looks for (and
// creates) tolvane.xml; the real binary shows it. (Without /proc the
// sanitized binary cannot start, so that case is checked on the class below.)
TEST(PathsTest, RootDirectoryDecidesWhereTheLibraryLives) {
  struct Case {
    const char* name;
    bool rootFile;
    std::string rootContent;
    std::string expectedXml;
  } cases[] = {
      {"root file with line end", true, "/sdcard/tolvane\n", "/sdcard/tolvane/tolvane.xml"},
      {"last character dropped", true, "/sdcard/tolvaneX", "/sdcard/tolvane/tolvane.xml"},
      {"program directory", false, "", "/tmp/tolvane.xml"},
      // chdir("") fails: the process stays where it was started.
      {"empty root file", true, "", "/media/tolvane.xml"},
  };
  for (const Case& c : cases) {
    EmulatedConsole console;
    console.makeDirectory("/media");
    if (c.rootFile)
      console.writeFile("/tmp/tolvane_root", c.rootContent);
    else
      console.shell("rm /tmp/tolvane_root");
    RunOptions options;
    options.workingDirectory = "/media";
    ConsoleRun run = console.run({}, options);
    EXPECT_EQ(0, run.status) << c.name;
    EXPECT_TRUE(console.exists(c.expectedXml)) << c.name;
  }
}

TEST(PathsTest, DirectoriesAsTheProgramSeesThem) {
  EmulatedConsole console;
  console.writeFile("/tmp/tolvane_root", "/media/usb0/tolvane\n");
  ConsoleRun run = console.inside([] {
    Paths paths;
    std::cout << paths.rootDir() << "|" << paths.coresDir() << "|"
              << paths.executableDir();
  });
  // The test binary itself is the running program here.
  std::string expected = "/media/usb0/tolvane|/media/usb0/tolvane/cores/|";
  EXPECT_EQ(expected, run.output.substr(0, expected.size()));
  EXPECT_NE(std::string::npos, run.output.find("/frontend")) << run.output;

  RunOptions noProc;
  noProc.withoutProc = true;
  EXPECT_EQ(".", console.inside([] { std::cout << Paths().executableDir(); }, noProc).output);
}
