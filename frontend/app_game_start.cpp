// The game start: retroarch, fba and xmame, as the stock menu runs them.
#include <cstdlib>

#include "app.h"
#include "file_ops.h"
#include "game_identifier.h"
#include "last_path_component.h"
#include "retro_arch_launcher.h"

namespace {

// The text less its last `count` characters; a shorter text stays whole.
std::string withoutLast(const std::string& text, size_t count) {
  return text.size() < count ? text : text.substr(0, text.size() - count);
}

bool isScriptCore(const std::string& corePath) {
  return corePath.compare(0, 5, "shell") == 0;
}

}  // namespace

void App::runGameStart(std::string commandWord,
                       const std::string& argumentTail) {
  GameInfo game;
  GameIdentifier identifier;
  std::string coreName;
  if (commandWord == "retroarch")
    coreName = lastPathComponent(args.get(6));
  if (commandWord == "fba") {
    coreName = "fbalpha2012";
    commandWord = "retroarch";
  }
  if (commandWord == "xmame") {
    game = identifier.identifyGame(coreName);
    if (game.isCustom)
      commandWord = "retroarch";
  }
  if (commandWord != "xmame" && commandWord != "retroarch")
    return;

  shell.execute("touch /tmp/quitpipes");
  game = identifier.identifyGame(coreName);
  if (game.isCustom)
    mountOwnGame(game);
  if (library.getSetting("disableAutomaticCredits") == "true")
    stockSystem.disableAutomaticCredits();
  if (library.getSetting("disableForcedQualityFilter") == "true")
    stockSystem.disableForcedQualityFilter();

  if (commandWord == "xmame") {
    shell.execute("/usr/bin/xmame.SDL " + argumentTail + " 2>&1");
    std::exit(0);
  }

  logger.log("Starting ROM:" + stockSystem.launchedRom() + " with core " +
             game.corePath);
  if (isScriptCore(game.corePath)) {
    logger.log("Running SHELL:");
    shell.execute("bash " + Shell::quote(game.contentPath));
  } else {
    RetroArchLauncher launcher;
    launcher.setGame(game);
    launcher.setCore(game.corePath);
    launcher.launch();
  }
  if (library.getSetting("debug") == "true")
    shell.execute("busybox cp -f /tmp/tolvane.txt ./tolvane.txt");
  for (int i = 0; i < args.count(); ++i)
    logger.log(std::to_string(i) + ": " + args.get(i));
  std::exit(0);
}

// Puts the real game and its save files where the stock menu looks: over
// the stub in /tmp and the two save paths beside it.
void App::mountOwnGame(const GameInfo& game) {
  // A stub name is one path component: "", "." and ".." would make the paths
  // below name /tmp itself or "/".
  const std::string& name = game.romFileName;
  if (name.empty() || name == "." || name == "..")
    return;
  std::string stubPath = "/tmp/" + name;
  std::string saveBaseName = withoutLast(lastPathComponent(game.contentPath), 4);
  std::string stubStem = withoutLast(stubPath, 4);

  if (!isScriptCore(game.corePath)) {
    std::string saveSrm = "saves/" + saveBaseName + ".srm";
    std::string saveState = "saves/" + saveBaseName + ".state";
    shell.execute("touch " + Shell::quote(saveSrm));
    shell.execute("touch " + Shell::quote(saveState));
    shell.execute("touch " + Shell::quote(stubStem + ".srm"));
    shell.execute("touch " + Shell::quote(stubStem + ".state"));
    mounter.bindMount(saveSrm, stubStem + ".srm");
    mounter.bindMount(saveState, stubStem + ".state");
  }
  mounter.unmount(stubPath);
  if (isDirectory(game.contentPath)) {
    shell.execute("mv " + Shell::quote(stubPath) + " " +
                  Shell::quote(stubPath + ".dat"));
    shell.execute("mkdir " + Shell::quote(stubPath));
  }
  mounter.bindMount(game.contentPath, stubPath);
}
