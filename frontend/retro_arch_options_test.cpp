// The core options file, as the console sees it in /tmp/tolvane-options.cfg.
#include "retro_arch_options.h"

#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "saved_config_lines.h"

namespace {

// The lines written after the overrides have been set.
std::vector<std::string> savedLines(
    const std::function<void(RetroArchOptions&)>& setOverrides = nullptr) {
  return savedConfigLines(
      [&] {
        RetroArchOptions options;
        if (setOverrides)
          setOverrides(options);
        options.save();
      },
      "/tmp/tolvane-options.cfg");
}

int positionOf(const std::vector<std::string>& lines, const std::string& key) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].compare(0, key.size() + 4, key + " = \"") == 0)
      return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(RetroArchOptionsTest, WritesEveryKeyButTheOmittedOnesInByteOrder) {
  std::vector<std::string> lines = savedLines();
  ASSERT_EQ(182u, lines.size());
  EXPECT_EQ("atari800_artifacting = \"disabled\"", lines.front());
  EXPECT_EQ("tgbdual_switch_screens = \"normal\"", lines.back());
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_LT(lines[i - 1], lines[i]);
  for (const char* key : {"puae_model", "puae_model_cd", "puae_model_fd", "puae_model_hd",
                          "puae_sound_stereo_separation"})
    EXPECT_EQ(-1, positionOf(lines, key)) << key;
  for (const std::string& line : lines)
    EXPECT_EQ(std::string::npos, line.find("@@@")) << line;

  // "-" sorts before "_".
  int fbalpha = positionOf(lines, "fbalpha2012_aspect");
  for (const char* key : {"fba-aspect", "fba-cpu-speed-adjust", "fba-diagnostic-input"})
    EXPECT_LT(positionOf(lines, key), fbalpha) << key;
  EXPECT_LT(positionOf(lines, "mame2003-vector-translucency"),
            positionOf(lines, "mame2003_aspect"));
}

TEST(RetroArchOptionsTest, KeysPerCoreAndCommonValues) {
  // Distinct keys per core; puae's five omitted keys are not written.
  std::map<std::string, int> expectedPerPrefix = {
      {"atari800_", 10}, {"fba-", 3}, {"fbalpha2012_", 3}, {"fceumm_", 15},
      {"genesis_plus_gx_", 24}, {"hatari_", 8}, {"mame2003-", 18}, {"mame2003_", 1},
      {"pce_", 1}, {"pcsx_rearmed_", 28}, {"puae_", 36 - 5}, {"snes9x_", 35},
      {"tgbdual_", 5},
  };
  std::map<std::string, int> perPrefix, perValue;
  for (const std::string& line : savedLines()) {
    for (const auto& entry : expectedPerPrefix)
      if (line.compare(0, entry.first.size(), entry.first) == 0)
        ++perPrefix[entry.first];
    size_t start = line.find(" = \"") + 4;
    ++perValue[line.substr(start, line.size() - start - 1)];
  }
  EXPECT_EQ(expectedPerPrefix, perPrefix);
  EXPECT_EQ(40, perValue["enabled"]);
  EXPECT_EQ(35, perValue["disabled"]);
  EXPECT_EQ(17, perValue["---"]);
  EXPECT_EQ(10, perValue["auto"]);
  EXPECT_EQ(9, perValue["default"]);
}

TEST(RetroArchOptionsTest, Defaults) {
  const char* expected[] = {
      "atari800_keyboard = \"poll\"",
      "atari800_ntscpal = \"NTSC\"",
      "atari800_resolution = \"336x240\"",
      "atari800_system = \"800XL (64K)\"",
      "fba-aspect = \"PAR\"",
      "fba-cpu-speed-adjust = \"200\"",
      "fba-diagnostic-input = \"Hold Start\"",
      "fbalpha2012_cpu_speed_adjust = \"200\"",
      "fbalpha2012_diagnostic_input = \"Hold Start\"",
      "fceumm_aspect = \"4:3\"",
      "fceumm_overscan_v = \"enabled\"",
      "fceumm_region = \"Auto\"",
      "fceumm_sndvolume = \"150\"",
      "fceumm_turbo_enable = \"None\"",
      "genesis_plus_gx_bram = \"per bios\"",
      "genesis_plus_gx_overclock = \"150%\"",
      "genesis_plus_gx_render = \"double field\"",
      "genesis_plus_gx_ym2612 = \"mame (ym2612)\"",
      "genesis_plus_gx_lowpass_range = \"60\"",
      "hatari_fastfdc = \"true\"",
      "hatari_frameskips = \"0\"",
      "hatari_nokeys = \"false\"",
      "hatari_video_hires = \"true\"",
      "mame2003-skip_warnings = \"enabled\"",
      "mame2003-sample_rate = \"48000\"",
      "mame2003-vector-beam-width = \"1\"",
      "mame2003-vector-flicker = \"20\"",
      "mame2003-vector-intensity = \"1.5\"",
      "mame2003-dialsharexy = \"disabled\"",
      "mame2003_aspect = \"4:3\"",
      "pce_disable_softreset = \"enabled\"",
      "pcsx_rearmed_multitap1 = \"auto\"",
      "pcsx_rearmed_negcon_response = \"linear\"",
      "pcsx_rearmed_pad8type = \"default\"",
      "pcsx_rearmed_spu_interpolation = \"simple\"",
      "puae_floppy_sound = \"90\"",
      "puae_zoom_mode = \"auto\"",
      "puae_mapper_a = \"---\"",
      "puae_mapper_l = \"RETROK_RSHIFT\"",
      "puae_mapper_l2 = \"MOUSE_LEFT_BUTTON\"",
      "puae_mapper_mouse_toggle = \"RETROK_RCTRL\"",
      "puae_mapper_r2 = \"RETROK_ESCAPE\"",
      "puae_mapper_select = \"TOGGLE_VKBD\"",
      "puae_mapper_x = \"RETROK_SPACE\"",
      "puae_mapper_y = \"JOYSTICK_2ND_FIRE\"",
      "puae_retropad_options = \"jump\"",
      "snes9x_audio_interpolation = \"gaussian\"",
      "snes9x_justifier2_color = \"Pink\"",
      "snes9x_overclock_superfx = \"100%\"",
      "snes9x_rifle_crosshair = \"2\"",
      "snes9x_sndchan_8 = \"enabled\"",
      "snes9x_up_down_allowed = \"disabled\"",
      "tgbdual_audio_output = \"Game Boy #1\"",
      "tgbdual_screen_placement = \"left-right\"",
      "tgbdual_single_screen_mp = \"both players\"",
  };
  std::vector<std::string> lines = savedLines();
  std::multiset<std::string> written(lines.begin(), lines.end());
  for (const char* line : expected)
    EXPECT_EQ(1u, written.count(line)) << line;
}

TEST(RetroArchOptionsTest, OverridesOfTheLaunchBuilder) {
  std::vector<std::string> plain = savedLines();

  std::vector<std::string> lines =
      savedLines([](RetroArchOptions& o) { o.set("puae_model", "A1200"); });
  ASSERT_EQ(183u, lines.size());
  int model = positionOf(lines, "puae_model");
  ASSERT_NE(-1, model);
  EXPECT_EQ("puae_model = \"A1200\"", lines[model]);
  lines.erase(lines.begin() + model);
  EXPECT_EQ(plain, lines);

  lines = savedLines([](RetroArchOptions& o) {
    o.set("puae_model", "A1200");
    o.set("puae_model", RetroArchConfigAbstract::OMIT_VALUE);
  });
  EXPECT_EQ(plain, lines);

  lines = savedLines([](RetroArchOptions& o) { o.set("puae_zoom_mode", "larger"); });
  ASSERT_EQ(182u, lines.size());
  EXPECT_EQ("puae_zoom_mode = \"larger\"", lines[positionOf(plain, "puae_zoom_mode")]);

  lines = savedLines([](RetroArchOptions& o) { o.set("fba-diagnostic-input", " "); });
  EXPECT_EQ("fba-diagnostic-input = \" \"", lines[positionOf(plain, "fba-diagnostic-input")]);
}
