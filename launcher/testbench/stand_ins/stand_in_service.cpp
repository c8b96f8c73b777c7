// A stand-in for the online service's client library, for the tests of the
// binder on real libraries: the four functions the launcher calls write
// their names into a text that StandInServiceCalls returns; every other name
// of the table is one function that does nothing. The .def files say which
// names a build exports.
#include <windows.h>

#include <cstring>

namespace {

char calls[1024];

void called(const char* name) {
  strncat(calls, name, sizeof(calls) - strlen(calls) - 2);
  strcat(calls, " ");
}

}  // namespace

extern "C" {

int __cdecl StandInZarplayInit() {
  called("ZarplayInit");
  return 0;
}

int __cdecl StandInZarplayDestroy() {
  called("ZarplayDestroy");
  return 0;
}

int __cdecl StandInLoadGameDef(void*, unsigned) {
  called("ZPLoadGameDef");
  return 0;
}

int __cdecl StandInJoinGame(unsigned, void*) {
  called("ZPJoinGame");
  return 0;
}

int __cdecl StandInOther() { return 0; }

const char* __cdecl StandInServiceCalls() { return calls; }

}  // extern "C"
