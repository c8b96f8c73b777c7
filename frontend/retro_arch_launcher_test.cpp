// The launch builder, through the real binary: a stock game started with
// RetroArch in a console with the given settings and display mode.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "emulated_console.h"
#include "sample_console.h"

namespace {

// Root directory of the emulated console, under which `tolvane.xml`, keymaps and custom files are
// placed.
const std::string kRoot = EmulatedConsole::kRoot;
// Default core; the keymap cases expect its core name to come out as "mGBA".
const std::string kMgba = "/usr/lib/libretro/mgba_libretro.so";

// Results read back from the console after one run: the process result plus the main config, core
// options, launch record and remappings listing.
struct Launch {
  ConsoleRun run;
  std::string config, options, record, remappings;
};

// Quoting differs by level: `system` uses bare "key=value;..." pairs, while `emulator` and `rom`
// are raw XML attribute text with quoted values.
struct Settings {
  // system: "key=value;..." settings; emulator, rom: attributes of the game's
  // emulator and rom elements.
  Settings(std::string mode = "1280x720", std::string system = "", std::string emulator = "",
           std::string rom = "")
      : mode(mode), system(system), emulator(emulator), rom(rom) {}
  std::string mode;  // "" for no display mode file
  std::string system, emulator, rom;
  // Its last component becomes the rom element's name, matching the key that the launcher's lookup
  // uses.
  std::string gamePath = "/mnt/roms/game.zip";
  std::string core = kMgba;
  // Written into byte 772 of the launch record; the scanline test reads the same byte back
  // afterwards.
  char scanlineByte = 1;  // as the stock menu left it
};

// Splits on ';' and then on the first '='. A pair without '=' becomes both name and value, since
// `eq + 1` wraps to 0. A trailing ';' adds nothing, and "" yields "".
std::string settingElements(const std::string& pairs) {
  // "a=1;b=2" -> <setting name="a" value="1"/>...
  std::string xml;
  size_t start = 0;
  while (start < pairs.size()) {
    size_t end = pairs.find(';', start);
    if (end == std::string::npos)
      end = pairs.size();
    std::string pair = pairs.substr(start, end - start);
    size_t eq = pair.find('=');
    xml += "<setting name=\"" + pair.substr(0, eq) + "\" value=\"" + pair.substr(eq + 1) + "\"/>";
    start = end + 1;
  }
  return xml;
}

// Writes a settings file with one system, one emulator and one rom element, so each lookup level
// can be set separately. The mode file is written only when `s.mode` is non-empty. It then patches
// the scanline byte, runs the binary and reads back the four results.
Launch launch(EmulatedConsole& console, const Settings& s) {
  console.writeFile(kRoot + "/tolvane.xml",
                    "<tolvane><system>" + settingElements(s.system) +
                        "</system><emulators><emulator suffix=\"GBA\" folder=\"gba\" core=\"mgba\" " +
                        s.emulator + "/></emulators><roms><rom name=\"" +
                        s.gamePath.substr(s.gamePath.rfind('/') + 1) + "\" " + s.rom +
                        "/></roms></tolvane>");
  if (!s.mode.empty())
    console.writeFile("/tmp/drm_mode.cfg", s.mode + "\n");
  std::string record = sample::launchRecord(s.gamePath);
  record[772] = s.scanlineByte;
  console.writeFile("/tmp/retro_tmp", record);
  Launch l;
  l.run = console.run({"retroarch", "-v", "-f", "x", "y", s.core});
  l.config = console.readFile("/console/retroarch/config");
  l.options = console.readFile("/console/retroarch/options");
  l.record = console.readFile("/tmp/retro_tmp");
  l.remappings = console.readFile("/console/retroarch/remappings");
  return l;
}

// Uses a fresh console, so no file from an earlier case leaks in.
Launch launch(const Settings& s) {
  EmulatedConsole console;
  return launch(console, s);
}

using sample::hasLine;

// The line of `key` in a configuration text.
std::string lineOf(const std::string& text, const std::string& key) {
  // The leading "\n" lets a key on the very first line match. The match index in the prefixed text
  // is the line's start in `text`. A missing key gives "", so two absent keys compare equal.
  size_t at = ("\n" + text).find("\n" + key + " = \"");
  if (at == std::string::npos)
    return "";
  return text.substr(at, text.find('\n', at) - at);
}

// Builds the exact `key = "value"` line form used in both generated files.
std::string entry(const std::string& key, const std::string& value) {
  return key + " = \"" + value + "\"";
}

}  // namespace

// Each case: settings, then key/value pairs the main configuration (c) and
// the core options (o) must hold, and keys that must keep their defaults.
TEST(RetroArchLauncherTest, SettingsBecomeOverrides) {
  // `config` and `options` pairs must appear as whole lines. Keys listed in `defaults` must have
  // the same line as in the no-settings baseline.
  struct Case {
    const char* name;
    Settings settings;
    std::vector<std::pair<std::string, std::string>> config, options;
    std::vector<std::string> defaults;  // main keys left at their default
  } cases[] = {
      {"384x224 alone", {"384x224"},
       {{"aspect_ratio_index", "23"}, {"video_swap_interval", "3"}, {"video_scale", "1.000000"},
        {"custom_viewport_width", "1920"}, {"custom_viewport_height", "1080"}},
       {{"puae_zoom_mode", "larger"}}, {"video_smooth"}},
      {"384x224 smooth CGA", {"384x224", "", "forceSmoothCGA=\"true\""}, {{"video_smooth", "true"}}, {}, {}},
      {"stretch loses to 384x224", {"384x224", "", "", "stretchDisplay=\"true\""},
       {{"aspect_ratio_index", "23"}}, {}, {}},
      {"stretch", {"1280x720", "", "", "stretchDisplay=\"true\""}, {{"aspect_ratio_index", "1"}}, {}, {}},
      {"smooth pixels", {"1280x720", "smoothPixels=true"}, {{"video_smooth", "true"}}, {}, {}},
      {"analog video on", {"640x480", "", "analogVideoSync=\"on\""},
       {{"video_swap_interval", "1"}, {"video_smooth", "true"}}, {}, {"video_refresh_rate"}},
      {"analog video rate", {"640x480", "", "", "analogVideoSync=\"59.94\""},
       {{"video_refresh_rate", "59.94"}, {"video_swap_interval", "1"}}, {}, {}},
      {"analog audio off", {"384x224", "analogAudioSync=off"},
       {{"audio_driver", "alsa"}, {"audio_resampler", "nearest"}, {"audio_out_rate", "48000"},
        {"audio_sync", "false"}}, {}, {}},
      {"analog audio other", {"640x480", "analogAudioSync=yes"}, {{"audio_sync", "true"}}, {}, {}},
      {"analog settings need a CRT mode", {"1280x720", "analogAudioSync=off;analogVideoSync=50"}, {}, {},
       {"audio_driver", "audio_sync", "video_refresh_rate", "video_swap_interval"}},
      {"rotation 4:3", {"1280x720", "", "", "rotate=\"1\" allowRotation=\"true\" rotateMode=\"4:3\""},
       {{"video_rotation", "1"}, {"aspect_ratio_index", "23"}, {"video_allow_rotate", "false"},
        {"video_aspect_ratio_auto", "false"}, {"custom_viewport_width", "480"},
        {"custom_viewport_height", "640"}}, {}, {"video_scale_integer"}},
      {"rotation 720p", {"1280x720", "", "rotateMode=\"tate\"", "rotate=\"3\" allowRotation=\"true\""},
       {{"video_rotation", "3"}, {"custom_viewport_width", "1280"}, {"custom_viewport_height", "1500"},
        {"video_scale_integer", "true"}}, {}, {}},
      {"rotation 480p", {"640x480", "rotate=1;allowRotation=true"},
       {{"custom_viewport_width", "640"}, {"custom_viewport_height", "1000"}}, {}, {}},
      {"rotation 224p", {"384x224", "rotate=1;allowRotation=true"},
       {{"custom_viewport_width", "380"}, {"custom_viewport_height", "460"}, {"aspect_ratio_index", "23"}}, {}, {}},
      {"rotation without a mode", {"", "rotate=1;allowRotation=true"},
       {{"video_rotation", "1"}, {"video_scale_integer", "true"}}, {},
       {"custom_viewport_width", "custom_viewport_height"}},
      {"rotation not allowed", {"1280x720", "rotate=1;allowRotation=yes"}, {}, {},
       {"video_rotation", "video_allow_rotate", "aspect_ratio_index"}},
      {"allowRotate after rotation", {"1280x720", "rotate=1;allowRotation=true;allowRotate=true"},
       {{"video_allow_rotate", "true"}}, {}, {}},
      {"force height only", {"1280x720", "", "", "forceHeight=\"900\""},
       {{"aspect_ratio_index", "23"}, {"video_scale_integer", "true"}, {"custom_viewport_height", "900"}},
       {}, {"custom_viewport_width"}},
      {"force width only", {"1280x720", "forceWidth=1000"}, {{"custom_viewport_width", "1000"}}, {},
       {"custom_viewport_height"}},
      {"aspect ratio", {"1280x720", "aspectRatio=22"},
       {{"aspect_ratio_index", "22"}, {"video_scale_integer", "false"}, {"video_aspect_ratio_auto", "false"}},
       {}, {}},
      {"custom ratio wins", {"1280x720", "aspectRatio=22;customRatio=21;forceWidth=10"},
       {{"aspect_ratio_index", "21"}, {"video_scale_integer", "false"}}, {}, {}},
      {"integer scale -1", {"1280x720", "integerScale=-1"},
       {{"video_scale_integer", "true"}, {"video_scale", ""}}, {}, {}},
      {"integer scale 2 after CRT", {"384x224", "integerScale=2"}, {{"video_scale", "2"}}, {}, {}},
      {"video driver and vsync", {"1280x720", "videoDriver=gl;vsync=false"},
       {{"video_driver", "gl"}, {"video_vsync", "false"}}, {}, {}},
      {"speed", {"1280x720", "", "speed=\"150\""}, {},
       {{"fba-cpu-speed-adjust", "150"}, {"fbalpha2012_cpu_speed_adjust", "150"}}, {}},
      {"aga", {"1280x720", "", "", "extra=\"aga\""}, {},
       {{"puae_model", "A1200"}, {"puae_model_cd", "CD32"}, {"puae_model_fd", "A500"},
        {"puae_model_hd", "A1200"}}, {}},
      {"amiga mono", {"384x224", "automaticAmigaMono=true"}, {}, {{"puae_sound_stereo_separation", "0%"}}, {}},
      {"dip switches", {"1280x720", "disableDipswitches=true"}, {},
       {{"fba-diagnostic-input", " "}, {"fbalpha2012_diagnostic_input", " "}}, {}},
  };
  // Baseline run at 1280x720 with no settings; keys missing from it compare as "".
  std::string baseline = launch(Settings()).config;
  for (const Case& c : cases) {
    Launch l = launch(c.settings);
    EXPECT_EQ(0, l.run.status) << c.name;
    for (const auto& kv : c.config)
      EXPECT_TRUE(hasLine(l.config, entry(kv.first, kv.second))) << c.name << ": " << lineOf(l.config, kv.first);
    for (const auto& kv : c.options)
      EXPECT_TRUE(hasLine(l.options, entry(kv.first, kv.second))) << c.name << ": " << lineOf(l.options, kv.first);
    for (const std::string& key : c.defaults)
      EXPECT_EQ(lineOf(baseline, key), lineOf(l.config, key)) << c.name;
  }
}

// Amiga mono is set at system level but the mode is 640x480, so no key is added.
// `disableDipswitches` is set only as a rom attribute, which the launcher never reads for that
// key.
TEST(RetroArchLauncherTest, SettingsOnlyTakeEffectWhereTheyBelong) {
  // Options keys that only a launch brings in stay out otherwise; dip switches
  // are a system setting only; Amiga mono needs the CRT mode.
  Launch plain = launch(Settings{"640x480", "automaticAmigaMono=true", "", "disableDipswitches=\"true\""});
  for (const char* key : {"puae_model", "puae_sound_stereo_separation", "puae_model_cd"})
    EXPECT_EQ("", lineOf(plain.options, key)) << key;
  // Matches the generated options line count in the missing-custom-file test, so no extra key was
  // added.
  EXPECT_EQ(182, std::count(plain.options.begin(), plain.options.end(), '\n'));
  EXPECT_FALSE(hasLine(plain.options, entry("fba-diagnostic-input", " ")));
  EXPECT_FALSE(hasLine(plain.options, entry("puae_zoom_mode", "larger")));
}

// `vsync` is set at all three levels and the rom value wins. `videoDriver` is empty on the
// emulator, so the system value is used. `integerScale` exists only on the core and `customRatio`
// only in the system settings. `stretchDisplay=""` is unset everywhere and is never logged.
TEST(RetroArchLauncherTest, LookupLevelsAndTheirLogLines) {
  Launch l = launch(Settings{"1280x720", "vsync=sys;videoDriver=sys;customRatio=9",
                             "vsync=\"core\" videoDriver=\"\" integerScale=\"4\"",
                             "vsync=\"false\" stretchDisplay=\"\""});
  const std::string out = l.run.output;
  EXPECT_TRUE(hasLine(out, "RETRIEVED ROM ENTRY vsync:false FOR game.zip"));
  EXPECT_TRUE(hasLine(out, "RETRIEVED CORE ENTRY integerScale:4 FOR game.zip"));
  EXPECT_TRUE(hasLine(out, "RETRIEVED GENERIC ENTRY videoDriver:sys FOR game.zip"));
  EXPECT_TRUE(hasLine(out, "RETRIEVED GENERIC ENTRY customRatio:9 FOR game.zip"));
  EXPECT_EQ(std::string::npos, out.find("vsync:core"));
  EXPECT_EQ(std::string::npos, out.find("stretchDisplay")) << out;
  EXPECT_TRUE(hasLine(l.config, entry("video_vsync", "false")));
  EXPECT_TRUE(hasLine(l.config, entry("video_driver", "sys")));

  // smoothPixels is looked up twice; the display mode follows.
  Launch smooth = launch(Settings{"640x480", "", "smoothPixels=\"true\""});
  EXPECT_NE(std::string::npos,
            smooth.run.output.find("RETRIEVED CORE ENTRY smoothPixels:true FOR game.zip\n"
                                   "RETRIEVED CORE ENTRY smoothPixels:true FOR game.zip\n"
                                   "Current RESOLUTION IS:640x480\n"));
}

// `startByte` seeds byte 772 and `endByte` is its expected value afterwards. `enabledLine` and
// `overlay` say whether the log line and the overlay key appear. In "off", the byte is 0 and
// nothing forces it, so the method returns before logging.
TEST(RetroArchLauncherTest, Scanlines) {
  struct Case {
    const char* name;
    char startByte;
    std::string system;
    char endByte;
    bool enabledLine, overlay;
  } cases[] = {
      {"stock scanlines kept", 1, "", 1, true, false},
      {"better scanlines", 1, "useBetterScanlines=true;scanlineOpacity=0.5", 0, true, true},
      {"forced then better", 0, "forceScanlines=true;useBetterScanlines=true", 0, true, true},
      {"forced only", 0, "forceScanlines=true", 1, true, false},
      {"off", 0, "useBetterScanlines=true", 0, false, false},
  };
  for (const Case& c : cases) {
    Settings s;
    s.system = c.system;
    s.scanlineByte = c.startByte;
    Launch l = launch(s);
    EXPECT_EQ(c.endByte, l.record[772]) << c.name;
    EXPECT_EQ(c.enabledLine, hasLine(l.run.output, "Scanlines are enabled in settings.")) << c.name;
    EXPECT_EQ(c.overlay, hasLine(l.config, entry("input_overlay", "/tmp/overlays/tarvo-royale/tarvo-royale.cfg")))
        << c.name;
    // Only this case sets `scanlineOpacity`.
    if (std::string(c.name) == "better scanlines") {
      EXPECT_TRUE(hasLine(l.config, entry("input_overlay_opacity", "0.5")));
    }
  }
}

// Each case expects a remap file named after the rom file minus four characters, placed in the
// core's directory. It is expected only when a keymap is set, controls are not left alone, the
// core has a name and the keymap file exists.
TEST(RetroArchLauncherTest, KeymapIsCopiedIntoTheCoresRemapDirectory) {
  struct Case {
    const char* name;
    Settings settings;
    std::string coreNameLine;  // "" when none is logged
    std::string remappings;
  } cases[] = {
      {"keymap", {"1280x720", "", "", "keymap=\"my keys\""},
       "CoreName for /mnt/roms/game.zip is: mGBA", "/tmp/remappings/mGBA/game.rmp\n"},
      {"controls left alone", {"1280x720", "dontFuckWithControls=true", "", "keymap=\"my keys\""}, "", ""},
      {"unknown core", {"1280x720", "keymap=my keys"}, "CoreName for /mnt/roms/game.zip is: ", ""},
      {"short name", {"1280x720", "keymap=my keys"}, "CoreName for /mnt/roms/abc is: mGBA",
       "/tmp/remappings/mGBA/abc.rmp\n"},
      {"missing keymap file", {"1280x720", "keymap=nowhere"}, "CoreName for /mnt/roms/game.zip is: mGBA", ""},
  };
  // For this core the test expects an empty core name, so nothing is copied.
  cases[2].settings.core = "/usr/lib/libretro/snes9x_libretro.so";
  // "abc" has three characters, so it is not shortened and the remap becomes "abc.rmp".
  cases[3].settings.gamePath = "/mnt/roms/abc";
  for (const Case& c : cases) {
    EmulatedConsole console;
    // The stale remap must disappear, since the remappings listing has to equal exactly the
    // expected new file.
    console.writeFile(kRoot + "/keymaps/my keys.rmp", "input_player1_a = \"2\"\n");
    console.writeFile("/tmp/remappings/Old Core/old.rmp", "stale");
    Launch l = launch(console, c.settings);
    // With no rom attributes, the keymap name is whatever follows the last '=' in the system
    // string. Otherwise it is "my keys", including the case where the system string only holds
    // `dontFuckWithControls`.
    std::string keymap = c.settings.rom.empty() ? c.settings.system.substr(c.settings.system.rfind('=') + 1)
                                                : "my keys";
    EXPECT_TRUE(hasLine(l.run.output, "Keymap for " + c.settings.gamePath + " is:" + keymap)) << c.name;
    EXPECT_TRUE(hasLine(l.run.output, "EXECUTING SHELL: busybox rm -rf /tmp/remappings/*")) << c.name;
    if (c.coreNameLine.empty())
      EXPECT_EQ(std::string::npos, l.run.output.find("CoreName for")) << c.name;
    else
      EXPECT_TRUE(hasLine(l.run.output, c.coreNameLine)) << c.name << l.run.output;
    // A missing keymap file leaves the listing empty and the run still exits with 0.
    EXPECT_EQ(c.remappings, l.remappings) << c.name;
    EXPECT_EQ(0, l.run.status) << c.name;
  }
  // Checks the exact copy command: both paths quoted, with the blank inside the keymap name kept.
  Launch copied = launch(Settings{"1280x720", "", "", "keymap=\"my keys\""});
  EXPECT_TRUE(hasLine(copied.run.output,
                  "EXECUTING SHELL: busybox cp -f \"keymaps/my keys.rmp\" \"/tmp/remappings/mGBA/game.rmp\""));
}

// Both custom files exist, so each generated file is replaced byte for byte by its custom
// contents.
TEST(RetroArchLauncherTest, CustomFilesReplaceTheGeneratedOnes) {
  EmulatedConsole console;
  console.writeFile(kRoot + "/my options.cfg", "own_option = \"1\"\n");
  console.writeFile(kRoot + "/my retroarch.cfg", "core_options_path = \"/tmp/tolvane-options.cfg\"\n");
  Launch custom = launch(console, Settings{"1280x720", "", "",
                                           "customOptions=\"" + kRoot + "/my options.cfg\" customCfg=\"" +
                                               kRoot + "/my retroarch.cfg\""});
  EXPECT_EQ("own_option = \"1\"\n", custom.options);
  EXPECT_EQ("core_options_path = \"/tmp/tolvane-options.cfg\"\n", custom.config);
  // The test expects the copy to log no "EXECUTING SHELL: cat" line.
  EXPECT_EQ(std::string::npos, custom.run.output.find("EXECUTING SHELL: cat")) << custom.run.output;

  // Custom paths that name no file fall back to the generated files. Their line counts match the
  // plain generated config and options.
  Launch missing = launch(Settings{"1280x720", "customOptions=/nowhere.cfg;customCfg=/nowhere.cfg"});
  EXPECT_EQ(1105, std::count(missing.config.begin(), missing.config.end(), '\n'));
  EXPECT_EQ(182, std::count(missing.options.begin(), missing.options.end(), '\n'));
}

// The root is read from `/tmp/tolvane_root` and contains a blank, and the test expects the core
// from that root's cores directory.
TEST(RetroArchLauncherTest, CorePathWithABlankStaysOneArgument) {
  EmulatedConsole console;
  console.writeFile("/tmp/tolvane_root", "/media/usb0/my tolvane\n");
  console.writeFile("/media/usb0/my tolvane/tolvane.xml", "<tolvane/>");
  console.writeFile("/media/usb0/my tolvane/cores/fbalpha2012_libretro.so", "core");
  console.writeFile("/tmp/retro_tmp", sample::launchRecord("/mnt/roms/game.zip"));
  ConsoleRun run = console.run({"fba"});
  EXPECT_TRUE(hasLine(run.output, "RETROARCH CMD: /usr/bin/retroarch --fullscreen -c /tmp/retroarch.cfg -L "
                              "\"/media/usb0/my tolvane/cores/fbalpha2012_libretro.so\" " +
                                  std::string(256, 'h') + " 2>&1"));
  // The journal brackets each argument RetroArch received. This shows the blanked core path
  // arriving as one argument and the 256 'h' characters as another.
  EXPECT_EQ("retroarch [--fullscreen] [-c] [/tmp/retroarch.cfg] [-L] [/media/usb0/my tolvane/cores/"
            "fbalpha2012_libretro.so] [" + std::string(256, 'h') + "]\n",
            console.journal());
}
