/*
 * Turns one game start into a RetroArch run by reading each setting through a three-level lookup
 * and writing the result into the `ini` (main configuration) and `options` (core options) members.
 * `launch()` must run after `setGame`, and after `setCore` when core-level attributes matter. It
 * calls the apply steps in a fixed order, so a later step overwrites keys an earlier one set. Each
 * config is saved, or replaced by a custom file, only after every step that touches it. The
 * command is then built and run through the shell.
 */
#include "retro_arch_launcher.h"

#include <utility>

#include "file_ops.h"
#include "last_path_component.h"

// `launchArgument` is 256 'h' characters. `launch()` appends it unquoted as the last RetroArch
// argument, and a test expects exactly that text.
RetroArchLauncher::RetroArchLauncher() : launchArgument(256, 'h') {}

void RetroArchLauncher::setGame(GameInfo game) {
  this->game = std::move(game);
}

void RetroArchLauncher::setCore(const std::string& corePath) {
  core = corePath;
}

std::string RetroArchLauncher::getEntry(const std::string& key,
                                        const std::string& romKey) const {
  // Rom attributes are keyed by the last path component, so "/mnt/roms/game.zip" is looked up as
  // "game.zip". An empty value counts as unset at every level, so an attribute written as "" falls
  // through to the next level.
  std::string romName = lastPathComponent(romKey);
  std::string value = library.getRomAttribute(romName, key);
  if (!value.empty()) {
    logger.log("RETRIEVED ROM ENTRY " + key + ":" + value + " FOR " + romName);
    return value;
  }
  // The core level uses the path given to `setCore`, not `game.corePath`.
  value = library.getEmulatorAttribute(core, key);
  if (!value.empty()) {
    logger.log("RETRIEVED CORE ENTRY " + key + ":" + value + " FOR " + romName);
    return value;
  }
  value = library.getSetting(key);
  if (!value.empty()) {
    logger.log("RETRIEVED GENERIC ENTRY " + key + ":" + value + " FOR " + romName);
    return value;
  }
  // Not found at any level gives "" and logs nothing; callers treat "" as "leave the generated
  // default".
  return "";
}

void RetroArchLauncher::launch() {
  // Custom games point the BIOS directory at a folder beside the root directory.
  if (game.isCustom)
    ini.set("system_directory", paths.rootDir() + "/../roms_tolvane/bios");
  // Without a settings key, the rom the stock system launched becomes the lookup key and the log
  // label.
  std::string romKey =
      game.settingsKey.empty() ? stockSystem.launchedRom() : game.settingsKey;

  // The display step writes `options` keys, so it must run before `options` is written on the next
  // lines. `ini` is written only after the keymap and video steps, so `customRatio` there
  // overrides any earlier `aspect_ratio_index`.
  applyDisplaySettings(romKey);
  applyScanlines(romKey);
  writeConfig(options, getEntry("customOptions", romKey));
  logger.log("WOULD PLAY:" + game.romFilePath + " with " + game.corePath);
  installKeymap(romKey);
  applyVideoSettings(romKey);
  writeConfig(ini, getEntry("customCfg", romKey));

  std::string mode = "--fullscreen";
  // In debug mode both generated files are printed, and RetroArch runs verbose instead of
  // fullscreen.
  if (library.getSetting("debug") == "true") {
    runCommand("cat /tmp/retroarch.cfg");
    runCommand("cat /tmp/tolvane-options.cfg");
    mode = "--verbose";
  }
  if (game.isCustom)
    writeFile("/tmp/tolvane_custom", "1");
  // The core path is quoted only when needed, so a path with a blank stays one argument. stderr is
  // merged into the captured output.
  std::string command = "/usr/bin/retroarch " + mode +
                        " -c /tmp/retroarch.cfg -L " +
                        Shell::quoteIfNeeded(game.corePath) + " " +
                        launchArgument + " 2>&1";
  logger.log("RETROARCH CMD: " + command);
  runCommand(command);
}

// Later sets win within this method. For example, `stretchDisplay` sets index 1, but the 384x224
// block then sets 23. `forceWidth`/`forceHeight` and `aspectRatio` at the end override everything
// before them.
void RetroArchLauncher::applyDisplaySettings(const std::string& romKey) {
  if (getEntry("stretchDisplay", romKey) == "true")
    ini.set("aspect_ratio_index", "1");
  // The lookup runs twice, so a found value is logged twice; a test checks both lines.
  for (int i = 0; i < 2; ++i)
    if (getEntry("smoothPixels", romKey) == "true")
      ini.set("video_smooth", "true");

  // Read before the mode-dependent blocks; a test expects it to be empty when there is no mode
  // file, so none of those blocks match.
  std::string mode = stockSystem.currentResolution();
  logger.log("Current RESOLUTION IS:" + mode);

  std::string speed = getEntry("speed", romKey);
  if (!speed.empty()) {
    options.set("fba-cpu-speed-adjust", speed);
    options.set("fbalpha2012_cpu_speed_adjust", speed);
  }
  std::string rotate = getEntry("rotate", romKey);
  std::string rotateMode = getEntry("rotateMode", romKey);
  std::string allowRotation = getEntry("allowRotation", romKey);
  std::string forceSmoothCGA = getEntry("forceSmoothCGA", romKey);

  if (mode == "384x224") {
    if (forceSmoothCGA == "true")
      ini.set("video_smooth", "true");
    ini.set("aspect_ratio_index", "23");
    ini.set("video_swap_interval", "3");
    ini.set("video_scale", "1.000000");
    ini.set("custom_viewport_width", "1920");
    ini.set("custom_viewport_height", "1080");
  }
  // The analog sync settings apply only in these two modes; in 1280x720 they leave every key at
  // its default.
  if (mode == "384x224" || mode == "640x480") {
    std::string audioSync = getEntry("analogAudioSync", romKey);
    if (!audioSync.empty()) {
      ini.set("audio_driver", "alsa");
      ini.set("audio_resampler", "nearest");
      ini.set("audio_out_rate", "48000");
      // Only "off" disables sync; any other non-empty value, such as "yes", enables it.
      ini.set("audio_sync", audioSync == "off" ? "false" : "true");
    }
    std::string videoSync = getEntry("analogVideoSync", romKey);
    if (!videoSync.empty()) {
      // "on" keeps the default refresh rate; any other value becomes the rate, e.g. "59.94".
      if (videoSync != "on")
        ini.set("video_refresh_rate", videoSync);
      ini.set("video_swap_interval", "1");
      ini.set("video_smooth", "true");
    }
  }

  // Rotation needs a non-empty `rotate` and `allowRotation` exactly "true"; "yes" is ignored.
  if (!rotate.empty() && allowRotation == "true") {
    ini.set("video_rotation", rotate);
    ini.set("aspect_ratio_index", "23");
    ini.set("video_allow_rotate", "false");
    ini.set("video_aspect_ratio_auto", "false");
    // 4:3 uses a fixed 480x640 viewport without integer scaling. Other modes size the viewport per
    // resolution; an unlisted mode sets no viewport but still turns on integer scaling.
    if (rotateMode == "4:3") {
      ini.set("custom_viewport_width", "480");
      ini.set("custom_viewport_height", "640");
    } else {
      if (mode == "1280x720") {
        ini.set("custom_viewport_width", "1280");
        ini.set("custom_viewport_height", "1500");
      } else if (mode == "640x480") {
        ini.set("custom_viewport_width", "640");
        ini.set("custom_viewport_height", "1000");
      } else if (mode == "384x224") {
        ini.set("custom_viewport_width", "380");
        ini.set("custom_viewport_height", "460");
      }
      ini.set("video_scale_integer", "true");
    }
  }

  if (mode == "384x224") {
    options.set("puae_zoom_mode", "larger");
    if (getEntry("automaticAmigaMono", romKey) == "true")
      options.set("puae_sound_stereo_separation", "0%");
  }
  if (getEntry("extra", romKey) == "aga") {
    options.set("puae_model", "A1200");
    options.set("puae_model_cd", "CD32");
    options.set("puae_model_fd", "A500");
    options.set("puae_model_hd", "A1200");
  }
  if (library.getSetting("disableDipswitches") == "true") {
    options.set("fba-diagnostic-input", " ");
    options.set("fbalpha2012_diagnostic_input", " ");
  }

  std::string forceWidth = getEntry("forceWidth", romKey);
  std::string forceHeight = getEntry("forceHeight", romKey);
  std::string allowRotate = getEntry("allowRotate", romKey);
  // Runs after the rotation block, so it can override the "false" set there.
  if (!allowRotate.empty())
    ini.set("video_allow_rotate", allowRotate);
  if (!forceWidth.empty() || !forceHeight.empty()) {
    ini.set("aspect_ratio_index", "23");
    ini.set("video_scale_integer", "true");
    if (!forceWidth.empty())
      ini.set("custom_viewport_width", forceWidth);
    if (!forceHeight.empty())
      ini.set("custom_viewport_height", forceHeight);
  }
  std::string aspectRatio = getEntry("aspectRatio", romKey);
  if (!aspectRatio.empty()) {
    ini.set("aspect_ratio_index", aspectRatio);
    ini.set("video_scale_integer", "false");
    ini.set("video_aspect_ratio_auto", "false");
  }
}

// Forcing turns stock scanlines on first, so the check below passes. Better scanlines then turn
// them off again and use an overlay instead.
void RetroArchLauncher::applyScanlines(const std::string& romKey) {
  if (getEntry("forceScanlines", romKey) == "true")
    stockSystem.enableStockScanlines();
  if (!stockSystem.stockScanlinesEnabled())
    return;
  logger.log("Scanlines are enabled in settings.");
  if (getEntry("useBetterScanlines", romKey) != "true")
    return;
  stockSystem.disableStockScanlines();
  ini.set("input_overlay", "/tmp/overlays/tarvo-royale/tarvo-royale.cfg");
  std::string opacity = library.getSetting("scanlineOpacity");
  if (!opacity.empty())
    ini.set("input_overlay_opacity", opacity);
}

void RetroArchLauncher::installKeymap(const std::string& romKey) {
  std::string keymap = getEntry("keymap", romKey);
  std::string keepControls = getEntry("dontFuckWithControls", romKey);
  logger.log("Keymap for " + romKey + " is:" + keymap);
  // Cleared before any early return, so remaps left from an earlier game never stay in place.
  shell.execute("busybox rm -rf /tmp/remappings/*");
  if (keymap.empty() || keepControls == "true")
    return;
  std::string name = coreNames.getCoreName(game.corePath);
  logger.log("CoreName for " + romKey + " is: " + name);
  if (name.empty())
    return;
  std::string directory = "/tmp/remappings/" + name;
  runCommand("busybox mkdir -p " + Shell::quote(directory));
  // Drops the last four characters, e.g. "game.zip" → "game". Names shorter than four characters,
  // such as "abc", are kept whole.
  std::string remapName = game.romFileName;
  if (remapName.size() >= 4)
    remapName.resize(remapName.size() - 4);
  shell.execute("busybox cp -f " + Shell::quote("keymaps/" + keymap + ".rmp") +
                " " + Shell::quote(directory + "/" + remapName + ".rmp"));
}

// Runs after the display step, so these values override it. An `integerScale` of "-1" enables
// integer scaling with an empty `video_scale`.
void RetroArchLauncher::applyVideoSettings(const std::string& romKey) {
  std::string customRatio = getEntry("customRatio", romKey);
  if (!customRatio.empty())
    ini.set("aspect_ratio_index", customRatio);
  std::string videoDriver = getEntry("videoDriver", romKey);
  if (!videoDriver.empty())
    ini.set("video_driver", videoDriver);
  std::string vsync = getEntry("vsync", romKey);
  if (!vsync.empty())
    ini.set("video_vsync", vsync);
  std::string integerScale = getEntry("integerScale", romKey);
  if (!integerScale.empty()) {
    ini.set("video_scale_integer", "true");
    ini.set("video_scale", integerScale == "-1" ? "" : integerScale);
  }
}

void RetroArchLauncher::writeConfig(const RetroArchConfigAbstract& config,
                                    const std::string& customPath) const {
  // A custom path that does not name an existing file falls back to saving the generated config.
  if (!customPath.empty() && fileExists(customPath))
    runCommand("cat " + Shell::quoteIfNeeded(customPath) + " > " +
               config.getFilePath());
  else
    config.save();
}
