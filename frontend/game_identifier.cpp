#include "game_identifier.h"

#include <cstdio>

#include <tinyxml2.h>

#include "file_ops.h"
#include "last_path_component.h"

namespace {

// What a stub in /tmp says about one of the user's games.
struct Stub {
  bool found = false;
  std::string core;
  std::string path;
};

// A stub counts only when its first top-level "rom" element names both a
// core and the real game; anything else is no stub.
Stub readStub(const std::string& stubPath) {
  Stub stub;
  FILE* file = std::fopen(stubPath.c_str(), "r");
  if (!file)
    return stub;
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  document.LoadFile(file);
  std::fclose(file);
  const tinyxml2::XMLElement* rom = document.FirstChildElement("rom");
  const char* core = rom ? rom->Attribute("core") : nullptr;
  const char* path = rom ? rom->Attribute("path") : nullptr;
  if (core && path) {
    stub.found = true;
    stub.core = core;
    stub.path = path;
  }
  return stub;
}

// The stubs' own shape: "/tmp/", the game id (four lower-case hexadecimal
// digits) and ".zip".
bool isStubPath(const std::string& path) {
  return path.size() == 13 && path.compare(0, 5, "/tmp/") == 0 &&
         path.find_first_not_of("0123456789abcdef", 5) == 9 &&
         path.compare(9, 4, ".zip") == 0;
}

bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

GameInfo GameIdentifier::identifyGame(const std::string& coreName) const {
  std::string launchPath = stockSystem.launchedRom();
  if (fileExists("/home/kemrit"))  // development switch
    launchPath = "/tmp/1d60.zip";

  GameInfo game;
  game.romFilePath = launchPath;
  game.romFileName = lastPathComponent(launchPath);
  game.contentPath = launchPath;
  std::string workingCore = coreName;
  std::string lookupName = lastPathComponent(launchPath);

  size_t tmp = launchPath.find("/tmp/");
  if (tmp != std::string::npos) {
    std::string stubFile = launchPath.substr(tmp);
    // A start with no menu start since the last one finds the last game
    // still bound over its stub, and would read the game instead. Any other
    // mount under /tmp is the console's own and stays.
    if (isStubPath(stubFile) && mounter.isMountPoint(stubFile))
      mounter.unmount(stubFile);
    Stub stub = readStub(isDirectory(stubFile) ? stubFile + ".dat" : stubFile);
    if (stub.found) {
      workingCore = lastPathComponent(stub.core);
      game.isCustom = true;
      lookupName = lastPathComponent(stub.path);
      game.contentPath = stub.path;
      game.settingsKey = lookupName;
      if (endsWith(workingCore, "shell")) {
        game.corePath = "shell";
        return game;
      }
    }
  }

  std::string override = library.getRomAttribute(lookupName, "core");
  if (coreName == "fbalpha2012" && override.empty())
    override = "fbalpha2012";
  if (!override.empty()) {
    game.isCustom = true;
    workingCore = override;
  }
  game.corePath = corePathResolver.getCorePath(workingCore);
  return game;
}
