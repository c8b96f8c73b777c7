#ifndef DLAUNCH_STAND_IN_SERVICE_EXPORTS_H
#define DLAUNCH_STAND_IN_SERVICE_EXPORTS_H

#include <map>
#include <string>
#include <vector>

#include "recording_launch_platform.h"

// For unit tests: the online service's client library as a table for the
// recording platform. Every name of the binder's table but the missing ones;
// ZarplayInit, ZarplayDestroy, ZPLoadGameDef and ZPJoinGame write their
// calls to the platform's journal. ZPLoadGameDef fills the definition with
// the game 0x600D and the details "details".
std::map<std::string, ExportAddress> StandInServiceExports(
    RecordingLaunchPlatform& journal, std::vector<std::string> missing = {});

#endif
