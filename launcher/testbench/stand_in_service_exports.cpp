/*
 * Builds the name-to-address table a recording platform hands out for the service library. Every
 * name from the binder's table first maps to a function that does nothing and returns 0. The four
 * launcher calls are then replaced with functions that record into the platform's journal, and the
 * names in missing are removed last. The journal pointer is shared by the whole file and set on
 * each build, so recording goes to the most recently given platform.
 */
#include "stand_in_service_exports.h"

#include <algorithm>
#include <cstring>

#include "service_binder.h"

namespace {

RecordingLaunchPlatform* journal;

int32_t zarplayInit() {
  journal->record("ZarplayInit");
  return 0;
}
int32_t zarplayDestroy() {
  journal->record("ZarplayDestroy");
  return 0;
}
int32_t loadGameDef(void* definition, uint32_t size) {
  journal->record("ZPLoadGameDef " + std::to_string(size));
  uint32_t game = 0x600D;
  // The game number fills the first four bytes and the details text starts at byte 36; size is
  // only recorded.
  memcpy(definition, &game, sizeof(game));
  strcpy(static_cast<char*>(definition) + 36, "details");
  return 0;
}
int32_t joinGame(uint32_t game, void* details) {
  journal->record("ZPJoinGame " + std::to_string(game) + " " +
                  static_cast<const char*>(details));
  return 0;
}
int32_t otherFunction() { return 0; }

template <typename Function>
ExportAddress address(Function function) {
  return reinterpret_cast<ExportAddress>(function);
}

}  // namespace

std::map<std::string, ExportAddress> StandInServiceExports(
    RecordingLaunchPlatform& platform, std::vector<std::string> missing) {
  journal = &platform;
  std::map<std::string, ExportAddress> exports;
  for (int index = 0; index < SERVICE_FUNCTION_COUNT; ++index) {
    exports[ServiceFunctionName(index)] = address(otherFunction);
  }
  exports.erase("");
  exports["ZarplayInit"] = address(zarplayInit);
  exports["ZarplayDestroy"] = address(zarplayDestroy);
  exports["ZPLoadGameDef"] = address(loadGameDef);
  exports["ZPJoinGame"] = address(joinGame);
  // Erasing runs after the overrides, so a missing name removes even one of the four recording
  // functions.
  for (const std::string& name : missing) {
    exports.erase(name);
  }
  return exports;
}
