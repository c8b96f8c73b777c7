// The menu music and the pipe cleaner: background processes of the menu.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "app.h"
#include "file_ops.h"

namespace {

// The setting read as a decimal number, the way strtol() reads it, clamped
// to the 32-bit range.
int readPickCount(const std::string& setting) {
  // An empty setting gives DEFAULT_MUSIC_PICKS. Anything else goes through strtoll, so leading
  // blanks and a sign are read and trailing text is dropped: "12abc" gives 12, " +2" gives 2,
  // "abc" gives 0.
  if (setting.empty())
    return DEFAULT_MUSIC_PICKS;
  long long value = std::strtoll(setting.c_str(), nullptr, 10);
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace

void App::runPipeCleaner() {
  for (;;) {
    // Removing the marker before exiting lets a pipe cleaner started later run instead of ending
    // at once.
    if (fileExists("/tmp/quitpipes")) {
      unlink("/tmp/quitpipes");
      std::exit(0);
    }
    // This is only reached on rounds without the marker, so the round that ends the process leaves
    // /tmp/pipes in place.
    unlink("/tmp/pipes");
    usleep(PIPE_CLEANER_INTERVAL_US);
  }
}

void App::playMusic() {
  runCommand("cd $(cat /tmp/tolvane_root)");
  int pickCount = readPickCount(library.getSetting("musicSleepLimit"));
  // A zero or negative count returns before the playlist is touched, so MPlayer is not started.
  if (pickCount <= 0)
    return;
  // The loop below only appends, so the playlist is emptied first.
  shell.execute("rm -f /tmp/tolvane_tracks");
  for (int i = 0; i < pickCount; ++i) {
    // Picks a random line number from 1 to the number of entries in music, so with three tracks
    // RANDOM%3+1 is 1, 2 or 3. The same track can be picked more than once.
    shell.execute(
        "cd music && ls | sed -n \"$((RANDOM%$(ls | wc -l)+1))p\" > "
        "/tmp/tolvane_track");
    shell.execute(
        "echo $(pwd)/music/$(cat /tmp/tolvane_track) >> /tmp/tolvane_tracks");
  }
  shell.execute("cat /tmp/tolvane_tracks");
  std::string volume = library.getSetting("musicVolume");
  if (volume.empty())
    volume = DEFAULT_MUSIC_VOLUME;
  std::string output = stockSystem.isHdmiConnected()
                           ? "-ao alsa:device=hdmi"
                           : "-ao alsa:device=internal";
  // quoteIfNeeded keeps a volume holding shell syntax as one literal argument to MPlayer.
  shell.execute("sleep 2 && mplayer -slave -idle -softvol -volume " +
                Shell::quoteIfNeeded(volume) + " " + output +
                " -playlist /tmp/tolvane_tracks 2>&1");
}
