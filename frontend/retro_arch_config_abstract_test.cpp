// How overrides change the written file, shown on the main configuration,
// and what save does when its path cannot be written.
#include "retro_arch_config_abstract.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "emulated_console.h"
#include "retro_arch_ini.h"

namespace {

// The path RetroArchIni saves to, read back after each run.
const char kPath[] = "/tmp/retroarch.cfg";

// The file as written with the overrides set.
std::string saved(EmulatedConsole& console,
                  const std::function<void(RetroArchIni&)>& setOverrides) {
  // Each run builds a fresh object, so overrides from an earlier case never carry over.
  ConsoleRun run = console.inside([&] {
    RetroArchIni ini;
    setOverrides(ini);
    ini.save();
  });
  EXPECT_EQ(0, run.status) << run.errors;
  return console.readFile(kPath);
}

// The text with one whole line replaced, or removed when the new line is "".
std::string withLine(const std::string& text, const std::string& line, const std::string& newLine) {
  // The leading line feed lets the first line match "\n" + line + "\n" like any other line.
  std::string lines = "\n" + text;
  size_t at = lines.find("\n" + line + "\n");
  EXPECT_NE(std::string::npos, at) << line;
  if (at != std::string::npos)
    lines.replace(at + 1, line.size() + 1, newLine.empty() ? "" : newLine + "\n");
  return lines.substr(1);
}

// A configuration of four keys that saves to a path of the test's choice.
class SmallConfig : public RetroArchConfigAbstract {
 public:
  explicit SmallConfig(const std::string& path) : path(path) {
    // Saved in byte order as B, a, b, because capitals sort before lower case; c is left out
    // because its value is OMIT_VALUE.
    defaults = {{"b", "2"}, {"a", "1"}, {"c", OMIT_VALUE}, {"B", "capital"}};
  }
  std::string getFilePath() const override { return path; }

 private:
  std::string path;
};

// Uses the base class's path, which is empty.
class PathlessConfig : public RetroArchConfigAbstract {
 public:
  PathlessConfig() { defaults = {{"a", "1"}}; }
};

}  // namespace

TEST(RetroArchConfigAbstractTest, OverridesReplaceOrRemoveTheirOwnLines) {
  EmulatedConsole console;
  const std::string plain = saved(console, [](RetroArchIni&) {});
  // The line count equals RetroArchIni's number of default keys, and every later case is checked
  // against this text.
  ASSERT_EQ(1105, std::count(plain.begin(), plain.end(), '\n'));

  struct Case {
    const char* what;
    std::function<void(RetroArchIni&)> setOverrides;
    std::string expected;
  } cases[] = {
      {"the last set wins",
       [](RetroArchIni& c) { c.set("audio_latency", "128"); c.set("audio_latency", "32"); },
       withLine(plain, "audio_latency = \"64\"", "audio_latency = \"32\"")},
      {"keys without a default are never written",
       [](RetroArchIni& c) {
         // A different case, a trailing blank or an empty key each make a separate map key with no
         // default, so none of them is written.
         c.set("no_such_key", "1");
         c.set("AUDIO_LATENCY", "1");
         c.set("audio_latency ", "1");
         c.set("", "1");
       },
       plain},
      {"the omit value removes the line",
       [](RetroArchIni& c) { c.set("video_driver", RetroArchConfigAbstract::OMIT_VALUE); },
       withLine(plain, "video_driver = \"gl\"", "")},
      {"only the exact omit value removes",
       [](RetroArchIni& c) { c.set("menu_driver", "@@@ "); c.set("midi_input", "@@"); },
       withLine(withLine(plain, "menu_driver = \"rgui\"", "menu_driver = \"@@@ \""),
                "midi_input = \"Off\"", "midi_input = \"@@\"")},
      {"an empty value",
       [](RetroArchIni& c) { c.set("video_driver", ""); },
       withLine(plain, "video_driver = \"gl\"", "video_driver = \"\"")},
      {"nothing is escaped",
       [](RetroArchIni& c) { c.set("netplay_nickname", "say \"hi\"\\\nbye"); },
       withLine(plain, "netplay_nickname = \"\"", "netplay_nickname = \"say \"hi\"\\\nbye\"")},
      {"key order, not the order of set",
       [](RetroArchIni& c) { c.set("xmb_theme", "2"); c.set("all_users_control_menu", "false"); },
       withLine(withLine(plain, "xmb_theme = \"0\"", "xmb_theme = \"2\""),
                "all_users_control_menu = \"true\"", "all_users_control_menu = \"false\"")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, saved(console, c.setOverrides)) << c.what;
}

TEST(RetroArchConfigAbstractTest, EverySaveWritesTheWholeFileAnew) {
  EmulatedConsole console;
  const std::string plain = saved(console, [](RetroArchIni&) {});
  ConsoleRun run = console.inside([] {
    RetroArchIni ini;
    ini.set("video_smooth", "true");
    ini.save();
    // Overrides stay in the object, so the second save keeps video_smooth as well.
    ini.set("audio_latency", "32");
    ini.save();
  });
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(withLine(withLine(plain, "video_smooth = \"false\"", "video_smooth = \"true\""),
                     "audio_latency = \"64\"", "audio_latency = \"32\""),
            console.readFile(kPath));

  // A longer file is cut back, not overwritten in part.
  saved(console, [](RetroArchIni& c) { c.set("video_shader", std::string(5000, 's')); });
  // The 5000-byte value made the previous file far longer than plain, so any leftover tail would
  // show up here.
  EXPECT_EQ(plain, saved(console, [](RetroArchIni&) {}));
}

TEST(RetroArchConfigAbstractTest, UnwritablePathIsSkippedQuietly) {
  EmulatedConsole console;
  // Writing a file inside kPath makes kPath a directory, which the stream cannot open as a file.
  console.writeFile(std::string(kPath) + "/inside", "kept\n");
  console.writeFile("/tmp/tolvane-options.cfg", "kept\n");
  ConsoleRun run = console.inside([] {
    RetroArchIni ini;
    ini.set("video_smooth", "true");
    ini.save();
    // The parent directory does not exist, and save does not create it.
    SmallConfig("/tmp/missing/small.cfg").save();
    PathlessConfig().save();
  });
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.output);
  EXPECT_EQ("", run.errors);
  EXPECT_EQ("kept\n", console.readFile(std::string(kPath) + "/inside"));
  // Each save writes only its own path; the core options file named in the defaults stays
  // untouched.
  EXPECT_EQ("kept\n", console.readFile("/tmp/tolvane-options.cfg"));
  EXPECT_FALSE(console.exists("/tmp/missing"));
}

TEST(RetroArchConfigAbstractTest, SmallTableInKeyOrder) {
  EmulatedConsole console;
  console.inside([] { SmallConfig("/tmp/small.cfg").save(); });
  // B comes before a because byte 0x42 sorts below 0x61.
  EXPECT_EQ("B = \"capital\"\na = \"1\"\nb = \"2\"\n", console.readFile("/tmp/small.cfg"));
  console.inside([] {
    SmallConfig config("/tmp/small.cfg");
    config.set("c", "3");
    // The override on c replaces its OMIT_VALUE default, and the override on a now leaves a out.
    config.set("a", RetroArchConfigAbstract::OMIT_VALUE);
    config.save();
  });
  EXPECT_EQ("B = \"capital\"\nb = \"2\"\nc = \"3\"\n", console.readFile("/tmp/small.cfg"));
}
