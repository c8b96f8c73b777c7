#include "sample_console.h"

#include "stock_system.h"

namespace sample {

namespace {

const std::string kRoot = EmulatedConsole::kRoot;
const std::string kGames = "/sdcard/roms_tolvane/";

const char kLibrary[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tolvane>
    <system>
        <setting name="scanlineOpacity" value="0.3"/>
        <setting name="useBetterScanlines" value="true"/>
        <setting name="disableAutomaticCredits" value="true"/>
        <setting name="disableForcedQualityFilter" value="true"/>
    </system>
    <emulators>
        <emulator suffix="GBA" folder="gba" core="mgba" smoothPixels="true"/>
        <emulator suffix="GB" folder="gb" core="gambatte"/>
        <emulator suffix="DOS" folder="msdos" core="dosbox_svn"/>
        <emulator suffix="Script" folder="scripts" core="shell"/>
    </emulators>
    <roms>
        <rom name="Star Pilot.gba" keymap="star-pilot" stretchDisplay="true"/>
        <rom name="Tetrix.gb" core="tgbdual"/>
    </roms>
</tolvane>
)";

}  // namespace

std::string longRecord(const std::string& path, const std::string& name) {
  std::string bytes(150, '\0');
  bytes[1] = 2;
  bytes.replace(2, path.size(), path);
  bytes.replace(22, name.size(), name);
  return bytes;
}

std::string launchRecord(const std::string& gamePath) {
  std::string record(1024, '\0');
  for (size_t i = 0; i < record.size(); i += 5)
    record[i] = static_cast<char>(0x80 + i % 100);  // binary, not printable
  record.replace(16, 6, std::string("\x01\x02\x03\x00\x00\x00", 6));
  record.replace(100, gamePath.size() + 1, gamePath + '\0');
  record[RETRO_TMP_AUTOMATIC_CREDITS_OFFSET] = 1;
  record[RETRO_TMP_QUALITY_FILTER_OFFSET] = 1;
  record[RETRO_TMP_SCANLINES_OFFSET] = 1;
  return record;
}

void installLibrary(EmulatedConsole& console) {
  // Firmware.
  console.installFba();
  console.writeFile("/tmp/drm_mode.cfg", "1280x720\n");
  console.writeFile("/sys/class/drm/card0-HDMI-A-1/status", "connected\n");
  console.writeFile("/usr/retroarch/ver.png", "a firmware picture");
  console.writeFile("/usr/retroarch/logo/main_logo_640x480.png", "stock logo");
  console.writeFile("/usr/retroarch/logo/loading.png", "stock loading picture");
  std::string list = std::string("\x02\x00\x00\x00", 4) +
                     longRecord("/usr/games/mslug", "Metal Slug") +
                     longRecord("/usr/games/kof98", "King of Fighters 98");
  console.writeFile("/tmp/addgame_list", list);

  // The front end's own files.
  console.writeFile(kRoot + "/tolvane.xml", kLibrary);
  console.writeFile(kRoot + "/keymaps/star-pilot.rmp", "input_player1_btn_a = \"1\"\n");
  console.writeFile(kRoot + "/overlays/tarvo-royale/tarvo-royale.cfg", "overlays = 1\n");
  console.writeFile(kRoot + "/retroarch/retroarch-core-options.cfg", "");
  console.writeFile(kRoot + "/main_logo_640x480.png", "own logo");
  console.makeDirectory(kRoot + "/saves");
  for (const char* track : {"Chiptune One.mp3", "chiptune-two.ogg"})
    console.writeFile(kRoot + "/music/" + track, "music");

  // The games.
  console.writeFile(kGames + "gba/Star Pilot.gba", "STAR PILOT ROM");
  console.writeFile(kGames + "gba/Puzzle's & Co.gba", "PUZZLE ROM");
  console.writeFile(kGames + "gb/Tetrix.gb", "TETRIX ROM");
  console.writeFile(kGames + "msdos/Dungeon/DUNGEON.EXE", "MZ");
  console.writeFile(kGames + "msdos/Dungeon/DUNGEON.DAT", "levels");
  console.writeFile(kGames + "scripts/hello.sh",
                    "echo \"Hello from a script game\"\necho ran > /console/script-ran\n");
}

std::string gameId(EmulatedConsole& console, const std::string& folder,
                   const std::string& file) {
  std::string text = folder + "/" + file;
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  return console.shell("printf %s " + quoted + " | md5sum").output.substr(0, 4);
}

bool hasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

std::string stubPath(EmulatedConsole& console, const std::string& folder,
                     const std::string& file) {
  return "/tmp/" + gameId(console, folder, file) + ".zip";
}

}  // namespace sample
