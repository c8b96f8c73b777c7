// The menu music and the pipe cleaner, run as the menu starts them.
#include <sstream>

#include <gtest/gtest.h>

#include "emulated_console.h"

namespace {

const std::string kRoot = EmulatedConsole::kRoot;

// Menu music is always switched on. Any further settings go into the same system element.
void writeSettings(EmulatedConsole& console, const std::string& settings) {
  console.writeFile(kRoot + "/tolvane.xml",
                    "<tolvane><system><setting name=\"menuMusic\" value=\"true\"/>" +
                        settings + "</system></tolvane>");
}

std::string setting(const std::string& name, const std::string& value) {
  return "<setting name=\"" + name + "\" value=\"" + value + "\"/>";
}

// A line counts only when it begins with the prefix. Matches later in a line are ignored.
int countLines(const std::string& text, const std::string& prefix) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);)
    count += line.compare(0, prefix.size(), prefix) == 0;
  return count;
}

// A console with three tracks, whose MPlayer returns at once.
void prepareMusic(EmulatedConsole& console) {
  // The name with a space checks that a track still comes out as a single playlist line.
  for (const char* track : {"a.mp3", "b b.ogg", "c.mod"})
    console.writeFile(kRoot + "/music/" + track, "track");
  // MPlayer exits at once so the run returns. The journal still records the arguments it got.
  console.writeFile("/console/hooks/mplayer", "exit 0\n");
}

}  // namespace

TEST(MenuMusicTest, PicksAsManyTracksAsTheSettingSays) {
  // An empty limit leaves the setting out, and 10 picks are expected. Text after the digits is
  // ignored. A zero, negative or non-numeric limit picks nothing.
  struct Case { std::string limit; int picks; } cases[] = {
      {"", 10}, {"3", 3}, {"12abc", 12}, {" +2", 2},
      {"0", 0}, {"-1", 0}, {"abc", 0},
  };
  for (const Case& c : cases) {
    EmulatedConsole console;
    prepareMusic(console);
    writeSettings(console, c.limit.empty() ? "" : setting("musicSleepLimit", c.limit));
    ConsoleRun run = console.run({"music"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(c.picks, countLines(run.output, "EXECUTING SHELL: cd music && ls | sed -n "))
        << c.limit;
    EXPECT_EQ(c.picks, countLines(run.output, "EXECUTING SHELL: echo $(pwd)/music/")) << c.limit;
    // With no picks there is no MPlayer call and no playlist file.
    if (c.picks == 0) {
      EXPECT_EQ("", console.journal()) << c.limit;
      EXPECT_FALSE(console.exists("/tmp/tolvane_tracks"));
      continue;
    }
    // Every line must be one of the three full track paths, and there must be as many lines as
    // picks.
    std::istringstream playlist(console.readFile("/tmp/tolvane_tracks"));
    int tracks = 0;
    for (std::string line; std::getline(playlist, line); ++tracks)
      EXPECT_TRUE(line == kRoot + "/music/a.mp3" || line == kRoot + "/music/b b.ogg" ||
                  line == kRoot + "/music/c.mod") << line;
    EXPECT_EQ(c.picks, tracks);
  }
}

TEST(MenuMusicTest, DefaultRunLogsTwentyThreeCommandsBeforeMPlayer) {
  EmulatedConsole console;
  prepareMusic(console);
  writeSettings(console, "");
  ConsoleRun run = console.run({"music"});
  size_t from = run.output.find("EXECUTING SHELL: killall mplayer\n");
  size_t to = run.output.find("EXECUTING SHELL: sleep 2 && mplayer");
  ASSERT_NE(std::string::npos, from);
  ASSERT_NE(std::string::npos, to);
  // The counted span starts at the killall line itself, so one is subtracted to count only the
  // commands after it.
  EXPECT_EQ(23, countLines(run.output.substr(from, to - from), "EXECUTING SHELL: ") - 1);
  EXPECT_NE(std::string::npos,
            run.output.find("EXECUTING SHELL: cd music && ls | sed -n \"$((RANDOM%$(ls | wc -l)+1))p\" > /tmp/tolvane_track\n"));
  EXPECT_NE(std::string::npos,
            run.output.find("EXECUTING SHELL: echo $(pwd)/music/$(cat /tmp/tolvane_track) >> /tmp/tolvane_tracks\n"));
  EXPECT_NE(std::string::npos, run.output.find("EXECUTING SHELL: rm -f /tmp/tolvane_tracks\n"));
  EXPECT_NE(std::string::npos, run.output.find("EXECUTING SHELL: cat /tmp/tolvane_tracks\n"));
}

TEST(MenuMusicTest, VolumeAndOutputReachMPlayer) {
  // Without a musicVolume setting the volume is 100. A status of "disconnected" selects the
  // internal output. When no status file is written, HDMI is expected. A volume holding "$(...)"
  // must reach MPlayer unchanged and must not run, so /tmp/pwned must never appear.
  struct Case { std::string volumeSetting, hdmiStatus, command, journal; } cases[] = {
      {"", "connected\n",
       "sleep 2 && mplayer -slave -idle -softvol -volume 100 -ao alsa:device=hdmi -playlist /tmp/tolvane_tracks 2>&1",
       "mplayer [-slave] [-idle] [-softvol] [-volume] [100] [-ao] [alsa:device=hdmi] [-playlist] [/tmp/tolvane_tracks]\n"},
      {"40", "disconnected\n",
       "sleep 2 && mplayer -slave -idle -softvol -volume 40 -ao alsa:device=internal -playlist /tmp/tolvane_tracks 2>&1",
       "mplayer [-slave] [-idle] [-softvol] [-volume] [40] [-ao] [alsa:device=internal] [-playlist] [/tmp/tolvane_tracks]\n"},
      {"$(touch /tmp/pwned) 1", "",
       "sleep 2 && mplayer -slave -idle -softvol -volume \"\\$(touch /tmp/pwned) 1\" -ao alsa:device=hdmi -playlist /tmp/tolvane_tracks 2>&1",
       "mplayer [-slave] [-idle] [-softvol] [-volume] [$(touch /tmp/pwned) 1] [-ao] [alsa:device=hdmi] [-playlist] [/tmp/tolvane_tracks]\n"},
  };
  for (const Case& c : cases) {
    EmulatedConsole console;
    prepareMusic(console);
    writeSettings(console, setting("musicSleepLimit", "1") +
                               (c.volumeSetting.empty() ? "" : setting("musicVolume", c.volumeSetting)));
    if (!c.hdmiStatus.empty())
      console.writeFile("/sys/class/drm/card0-HDMI-A-1/status", c.hdmiStatus);
    ConsoleRun run = console.run({"music"});
    EXPECT_NE(std::string::npos, run.output.find("EXECUTING SHELL: " + c.command + "\n")) << run.output;
    EXPECT_EQ(c.journal, console.journal());
    EXPECT_FALSE(console.exists("/tmp/pwned"));
  }
}

TEST(PipeCleanerTest, EndsAtOnceWhenTheMarkerIsThere) {
  EmulatedConsole console;
  writeSettings(console, "");
  console.writeFile("/tmp/quitpipes", "");
  console.writeFile("/tmp/pipes", "");
  // Both the marker and /tmp/pipes exist before the cleaner starts. It must end with status 0
  // after removing the marker, without reaching the step that removes the pipes file.
  ConsoleRun run = console.run({"deletepipes"}, RunOptions{5});
  EXPECT_EQ(0, run.status);
  EXPECT_FALSE(console.exists("/tmp/quitpipes"));
  EXPECT_TRUE(console.exists("/tmp/pipes"));
}

TEST(PipeCleanerTest, RemovesPipesUntilAGameStarts) {
  EmulatedConsole console;
  writeSettings(console, "");
  console.shell("/tmp/tolvane deletepipes >/dev/null 2>&1 &");
  console.shell("touch /tmp/pipes");
  // Polls up to 100 times, 0.05 s apart, for the background cleaner to remove the freshly made
  // pipes file.
  EXPECT_EQ(0, console.shell("for i in $(seq 100); do [ -e /tmp/pipes ] || exit 0; sleep 0.05; done; exit 1").status);
  EXPECT_TRUE(console.isRunning("tolvane"));
  console.shell("touch /tmp/quitpipes");
  // Once the marker appears, the cleaner must remove it and then exit, so no tolvane process is
  // left.
  EXPECT_EQ(0, console.shell("for i in $(seq 100); do [ -e /tmp/quitpipes ] || exit 0; sleep 0.05; done; exit 1").status);
  EXPECT_EQ(0, console.shell("for i in $(seq 100); do pidof tolvane >/dev/null || exit 0; sleep 0.05; done; exit 1").status);
}
