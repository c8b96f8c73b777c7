// The main RetroArch configuration written with no overrides, as the console
// sees it in /tmp/retroarch.cfg.
#include "retro_arch_ini.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "saved_config_lines.h"

namespace {

// The file every RetroArchIni saves to; each helper reads it after its run.
const char kPath[] = "/tmp/retroarch.cfg";

// What a fresh object writes.
std::vector<std::string> savedLines() {
  // Builds and saves an object with no overrides, so the lines are the plain defaults.
  return savedConfigLines([] { RetroArchIni().save(); }, kPath);
}

// Each of the lines is written exactly once.
void expectWritten(std::initializer_list<const char*> expected) {
  std::vector<std::string> lines = savedLines();
  // A multiset rather than a set, so a line written twice counts 2 and fails.
  std::multiset<std::string> written(lines.begin(), lines.end());
  // Reports every missing or duplicated line, not only the first.
  for (const char* line : expected)
    EXPECT_EQ(1u, written.count(line)) << line;
}

std::string keyOf(const std::string& line) {
  // Returns everything before the first " = \"", for example "a" from a = "1"; a line without that
  // separator comes back whole.
  return line.substr(0, line.find(" = \""));
}

std::string valueOf(const std::string& line) {
  // Skips the four characters of the separator and drops the closing quote. In a = "1" (7
  // characters) the separator starts at 1, so the value starts at 5 and is 7 - 5 - 1 = 1 character
  // long.
  size_t start = line.find(" = \"") + 4;
  return line.substr(start, line.size() - start - 1);
}

}  // namespace

TEST(RetroArchIniTest, WritesEveryKeyOnceInByteOrder) {
  std::vector<std::string> lines = savedLines();
  // Any change to the default table changes this count and every test that relies on it.
  ASSERT_EQ(1105u, lines.size());
  // The first and last keys of the byte-ordered table.
  EXPECT_EQ("all_users_control_menu = \"true\"", lines.front());
  EXPECT_EQ("xmb_vertical_thumbnails = \"false\"", lines.back());

  std::vector<std::string> keys;
  for (const std::string& line : lines) {
    // Each line must split into key and value at the first " = \"", as keyOf and valueOf assume.
    EXPECT_NE(std::string::npos, line.find(" = \"")) << line;
    EXPECT_EQ('"', line.back()) << line;
    keys.push_back(keyOf(line));
  }
  // Strictly ascending keys also prove that no key appears twice.
  for (size_t i = 1; i < keys.size(); ++i)
    EXPECT_LT(keys[i - 1], keys[i]) << "line " << i + 1;

  auto position = [&](const std::string& key) {
    // A linear search is enough for 1105 keys. A missing key records a failure and returns -1,
    // which fails the comparisons that use it.
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key)
        return static_cast<int>(i);
    ADD_FAILURE() << key << " missing";
    return -1;
  };
  // Byte order, not dictionary order.
  EXPECT_LT(position("custom_viewport_height"), position("custom_viewport_width"));
  // A key that is a prefix of another key sorts first.
  EXPECT_LT(position("input_player1_l"), position("input_player1_l2"));
  // '2' (0x32) sorts below '_' (0x5F), so l2 comes before l_btn.
  EXPECT_LT(position("input_player1_l2"), position("input_player1_l_btn"));
  int p1 = position("input_device_p1");
  // p1 is a prefix of p10 to p16, and '1' sorts below '2'. So p10 sits right after p1, p16 at p1 +
  // 7, and p2 at p1 + 8.
  for (int n = 10; n <= 16; ++n)
    EXPECT_EQ(p1 + n - 9, position("input_device_p" + std::to_string(n)));
  EXPECT_EQ(p1 + 8, position("input_device_p2"));
}

TEST(RetroArchIniTest, HowManyKeysHaveEachDefault) {
  // Keyed by the value text; reading a missing value through operator[] inserts it with count
  // zero, which leaves the sum below unchanged.
  std::map<std::string, int> perValue;
  for (const std::string& line : savedLines())
    ++perValue[valueOf(line)];
  // The six counts and the 189 others add up to all 1105 lines: 611 + 97 + 88 + 60 + 33 + 27 +
  // 189.
  EXPECT_EQ(611, perValue["nul"]);
  EXPECT_EQ(97, perValue["false"]);
  EXPECT_EQ(88, perValue["true"]);
  EXPECT_EQ(60, perValue["0"]);
  EXPECT_EQ(33, perValue[""]);
  EXPECT_EQ(27, perValue["1"]);
  int others = 0;
  // Every value outside the six common ones counts towards the remainder.
  for (const auto& [value, count] : perValue)
    if (value != "nul" && value != "false" && value != "true" && value != "0" &&
        value != "" && value != "1")
      others += count;
  EXPECT_EQ(189, others);
}

// Each player has the same 147 keys: 36 controls in four forms, plus
// analog_dpad_mode, joypad_index and mouse_index.
TEST(RetroArchIniTest, EveryPlayerHasTheSameControls) {
  // 36 controls; with the four forms and three extra keys, each player has 36 × 4 + 3 = 147 keys.
  const char* controls[] = {
      "up", "down", "left", "right", "a", "b", "x", "y", "l", "r", "l2", "r2",
      "l3", "r3", "select", "start", "l_x_minus", "l_x_plus", "l_y_minus",
      "l_y_plus", "r_x_minus", "r_x_plus", "r_y_minus", "r_y_plus",
      "gun_trigger", "gun_offscreen_shot", "gun_aux_a", "gun_aux_b",
      "gun_aux_c", "gun_start", "gun_select", "gun_dpad_up", "gun_dpad_down",
      "gun_dpad_left", "gun_dpad_right", "turbo"};
  // A set of keys, since only presence matters here; duplicates are caught by the ordering test.
  std::set<std::string> written;
  int playerKeys = 0;
  for (const std::string& line : savedLines()) {
    written.insert(keyOf(line));
    // Counts every key that starts with input_player, not only the keys of players 1 to 4.
    if (line.compare(0, 12, "input_player") == 0)
      ++playerKeys;
  }
  // 4 players times 147 keys. Since all 588 keys listed below are found, no other key starts with
  // input_player.
  EXPECT_EQ(588, playerKeys);
  for (int player = 1; player <= 4; ++player) {
    std::string prefix = "input_player" + std::to_string(player) + "_";
    // The empty form is the keyboard binding itself, for example input_player1_up.
    for (const char* control : controls)
      for (const char* form : {"", "_btn", "_axis", "_mbtn"})
        EXPECT_EQ(1u, written.count(prefix + control + form)) << prefix + control + form;
    for (const char* key : {"analog_dpad_mode", "joypad_index", "mouse_index"})
      EXPECT_EQ(1u, written.count(prefix + key)) << prefix + key;
  }
}

TEST(RetroArchIniTest, TellingDefaults) {
  // Checks only the listed lines, each present exactly once. Lines of keys not listed may hold any
  // value, and the order of this list is not checked.
  expectWritten({
      // Drivers.
      "video_driver = \"gl\"",
      "video_context_driver = \"drm\"",
      "audio_driver = \"alsathread\"",
      "input_driver = \"udev\"",
      "menu_driver = \"rgui\"",
      "input_joypad_driver = \"nul\"",
      "camera_driver = \"null\"",
      "led_driver = \"null\"",
      "location_driver = \"null\"",
      "midi_driver = \"null\"",
      "record_driver = \"null\"",
      "wifi_driver = \"null\"",
      // Video.
      "video_fullscreen = \"true\"",
      "video_vsync = \"true\"",
      "video_threaded = \"true\"",
      "video_swap_interval = \"2\"",
      "video_refresh_rate = \"60.000000\"",
      "video_smooth = \"false\"",
      "video_scale_integer = \"false\"",
      "aspect_ratio_index = \"0\"",
      "video_aspect_ratio_auto = \"true\"",
      "custom_viewport_width = \"1280\"",
      "custom_viewport_height = \"720\"",
      "custom_viewport_x = \"0\"",
      "custom_viewport_y = \"0\"",
      "video_crop_overscan = \"true\"",
      "video_rotation = \"0\"",
      "video_allow_rotate = \"false\"",
      "fps_show = \"true\"",
      "video_shader_enable = \"false\"",
      "video_shader = \"\"",
      "input_overlay_enable = \"true\"",
      "input_overlay = \"\"",
      "input_overlay_opacity = \"1.000000\"",
      "video_font_size = \"32.000000\"",
      "video_message_color = \"ffff00\"",
      // Audio.
      "audio_out_rate = \"44100\"",
      "audio_latency = \"64\"",
      "audio_resampler = \"sinc\"",
      "audio_resampler_quality = \"2\"",
      "audio_sync = \"true\"",
      "audio_rate_control = \"true\"",
      "audio_rate_control_delta = \"0.005000\"",
      "audio_max_timing_skew = \"0.050000\"",
      "audio_volume = \"0.000000\"",
      "audio_device = \"\"",
      // Input and hotkeys.
      "input_max_users = \"5\"",
      "input_menu_toggle = \"x\"",
      "input_menu_toggle_btn = \"o\"",
      "input_menu_toggle_mbtn = \"p\"",
      "input_menu_toggle_axis = \"nul\"",
      "input_exit_emulator = \"z\"",
      "input_reset = \"num0\"",
      "input_pause_toggle = \"num9\"",
      "input_toggle_fast_forward = \"space\"",
      "input_volume_up = \"add\"",
      "input_volume_down = \"subtract\"",
      "input_game_focus_toggle = \"scroll_lock\"",
      "input_menu_toggle_gamepad_combo = \"1\"",
      "input_enable_hotkey = \"nul\"",
      "input_desktop_menu_toggle = \"c\"",
      "input_netplay_game_watch = \"i\"",
      "input_turbo_period = \"nul\"",
      "input_axis_threshold = \"0.500000\"",
      "input_poll_type_behavior = \"2\"",
      "input_device_p16 = \"0\"",
      "input_libretro_device_p9 = \"1\"",
      // Directories.
      "input_remapping_directory = \"/tmp/remappings\"",
      "core_options_path = \"/tmp/tolvane-options.cfg\"",
      "system_directory = \"default\"",
      "savefile_directory = \"default\"",
      "savestate_directory = \"default\"",
      "rgui_browser_directory = \"default\"",
      "audio_filter_dir = \"default\"",
      "video_filter_dir = \"default\"",
      "dynamic_wallpapers_directory = \"default\"",
      "libretro_directory = \"~/userdata/retroarch/cores\"",
      "libretro_info_path = \"~/userdata/retroarch/cores\"",
      "joypad_autoconfig_dir = \"~/userdata/retroarch/autoconfig\"",
      "overlay_directory = \"~/userdata/retroarch/overlay\"",
      "playlist_directory = \"~/userdata/retroarch/playlists\"",
      "screenshot_directory = \"~/userdata/retroarch/screenshots\"",
      "video_shader_dir = \"~/userdata/retroarch/shaders\"",
      "thumbnails_directory = \"~/userdata/retroarch/thumbnails\"",
      "rgui_config_directory = \"~/data//retroarch/config\"",
      "assets_directory = \"\"",
      // Behaviour.
      "config_save_on_exit = \"false\"",
      "savestate_auto_load = \"false\"",
      "savestate_auto_save = \"false\"",
      "auto_remaps_enable = \"true\"",
      "auto_overrides_enable = \"true\"",
      "game_specific_options = \"true\"",
      "pause_nonactive = \"true\"",
      "menu_pause_libretro = \"true\"",
      "rewind_enable = \"false\"",
      "rewind_buffer_size = \"20971520\"",
      "rewind_buffer_size_step = \"10\"",
      "rewind_granularity = \"1\"",
      "run_ahead_frames = \"1\"",
      "slowmotion_ratio = \"3.000000\"",
      "fastforward_ratio = \"0.000000\"",
      // Menu.
      "menu_entry_hover_color = \"ff64ff64\"",
      "menu_framebuffer_opacity = \"0.900000\"",
      "menu_wallpaper_opacity = \"0.300000\"",
      "menu_show_reboot = \"true\"",
      "menu_left_thumbnails = \"0\"",
      "midi_input = \"Off\"",
      "xmb_menu_color_theme = \"4\"",
      "xmb_theme = \"0\"",
      // Network.
      "network_cmd_enable = \"false\"",
      "network_cmd_port = \"55355\"",
      "netplay_ip_port = \"55435\"",
      "network_remote_base_port = \"55400\"",
      "network_remote_enable_user_p16 = \"false\"",
      "netplay_check_frames = \"600\"",
      "netplay_mitm_server = \"nyc\"",
      "netplay_nickname = \"\"",
      "netplay_public_announce = \"true\"",
      // Access.
      "kiosk_mode_enable = \"false\"",
      "kiosk_mode_password = \"\"",
      "content_show_settings_password = \"\"",
  });
}

TEST(RetroArchIniTest, PlayerBindings) {
  // A sample of the 588 player keys across the keyboard, button, axis and mouse forms and the
  // indexes; the per-player key set itself is checked by EveryPlayerHasTheSameControls.
  expectWritten({
      // Keyboard: players 1 and 2 in full, player 1 also l3 and r3.
      "input_player1_up = \"up\"",
      "input_player1_down = \"down\"",
      "input_player1_left = \"left\"",
      "input_player1_right = \"right\"",
      "input_player1_a = \"d\"",
      "input_player1_b = \"a\"",
      "input_player1_x = \"c\"",
      "input_player1_y = \"b\"",
      "input_player1_l = \"e\"",
      "input_player1_r = \"f\"",
      "input_player1_l2 = \"g\"",
      "input_player1_r2 = \"h\"",
      "input_player1_l3 = \"q\"",
      "input_player1_r3 = \"w\"",
      "input_player1_select = \"num5\"",
      "input_player1_start = \"num1\"",
      "input_player2_up = \"pageup\"",
      "input_player2_down = \"pagedown\"",
      "input_player2_left = \"home\"",
      "input_player2_right = \"end\"",
      "input_player2_a = \"n\"",
      "input_player2_y = \"l\"",
      "input_player2_r2 = \"r\"",
      "input_player2_l3 = \"nul\"",
      "input_player2_select = \"num6\"",
      "input_player2_start = \"num2\"",
      // Players 3 and 4: select and start, select only.
      "input_player3_a = \"nul\"",
      "input_player3_select = \"num7\"",
      "input_player3_start = \"num3\"",
      "input_player4_select = \"num8\"",
      "input_player4_start = \"nul\"",
      // No analog, light-gun or turbo keyboard binding.
      "input_player1_l_x_minus = \"nul\"",
      "input_player1_gun_trigger = \"nul\"",
      "input_player2_turbo = \"nul\"",
      // Joypads.
      "input_player1_a_btn = \"3\"",
      "input_player1_b_btn = \"0\"",
      "input_player1_x_btn = \"2\"",
      "input_player1_y_btn = \"1\"",
      "input_player1_l_btn = \"4\"",
      "input_player1_r_btn = \"5\"",
      "input_player1_l2_btn = \"6\"",
      "input_player1_r2_btn = \"7\"",
      "input_player1_select_btn = \"8\"",
      "input_player1_start_btn = \"9\"",
      "input_player1_up_btn = \"h0up\"",
      "input_player1_down_btn = \"h0down\"",
      "input_player1_left_btn = \"h0left\"",
      "input_player1_right_btn = \"h0right\"",
      "input_player1_up_axis = \"-1\"",
      "input_player1_down_axis = \"+1\"",
      "input_player1_left_axis = \"-0\"",
      "input_player1_right_axis = \"+0\"",
      "input_player1_l3_btn = \"nul\"",
      "input_player1_a_mbtn = \"nul\"",
      "input_player2_right_btn = \"h0right\"",
      "input_player2_up_axis = \"-1\"",
      "input_player3_down_btn = \"nul\"",
      "input_player3_down_axis = \"+1\"",
      "input_player3_r2_btn = \"7\"",
      "input_player3_y_btn = \"1\"",
      "input_player4_l2_btn = \"6\"",
      "input_player4_r2_btn = \"nul\"",
      "input_player4_up_btn = \"nul\"",
      "input_player4_right_axis = \"nul\"",
      "input_player4_down_btn = \"h0down\"",
      "input_player4_b_btn = \"0\"",
      // Indexes: the joypad is the player number less one.
      "input_player1_joypad_index = \"0\"",
      "input_player2_joypad_index = \"1\"",
      "input_player3_joypad_index = \"2\"",
      "input_player4_joypad_index = \"3\"",
      "input_player4_mouse_index = \"0\"",
      "input_player3_analog_dpad_mode = \"0\"",
  });
}

// The core updater's addresses: any build server, then the fixed paths.
TEST(RetroArchIniTest, CoreUpdaterAddresses) {
  // The suffix each address must end with, after its scheme and host.
  struct Case { std::string key, path; } cases[] = {
      {"core_updater_buildbot_url", "/nightly/linux/armhf/latest/"},
      {"core_updater_buildbot_assets_url", "/assets/"},
  };
  std::map<std::string, std::string> values;
  // A key written twice would keep only its last value here.
  for (const std::string& line : savedLines())
    values[keyOf(line)] = valueOf(line);
  for (const Case& c : cases) {
    // operator[] yields an empty value for a missing key, which then fails the http check.
    const std::string& value = values[c.key];
    // find returns 0 only when the value starts with http.
    EXPECT_EQ(0u, value.find("http")) << value;
    ASSERT_GT(value.size(), c.path.size() + 8) << value;
    EXPECT_EQ(c.path, value.substr(value.size() - c.path.size())) << value;
    std::string host = value.substr(0, value.size() - c.path.size());
    // No slash may follow the scheme separator, so the part before the path holds no path of its
    // own.
    EXPECT_EQ(std::string::npos, host.find('/', host.find("://") + 3)) << value;
  }
}

TEST(RetroArchIniTest, OverrideChangesItsLineOnly) {
  // Both runs use fresh objects, and the comparison is by position, so the line order must match
  // as well.
  std::vector<std::string> before = savedLines();
  std::vector<std::string> after = savedConfigLines(
      [] {
        RetroArchIni ini;
        ini.set("video_smooth", "true");
        ini.save();
      },
      kPath);
  // The override changes a value but never adds or removes a line.
  ASSERT_EQ(1105u, after.size());
  for (size_t i = 0; i < after.size(); ++i) {
    // Matches by key on the old lines, so video_smooth must keep its position.
    if (keyOf(before[i]) == "video_smooth")
      EXPECT_EQ("video_smooth = \"true\"", after[i]);
    else
      EXPECT_EQ(before[i], after[i]);
  }
}
