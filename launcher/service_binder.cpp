/*
 * Loads the online service's client library, binds its exports by name into g_serviceFunctions,
 * and starts and stops it under a use count. ServiceFunctionNames gives each index its export
 * name, and its extra last slot holds the library's file name through g_serviceLibName, so
 * SetServiceLibraryName rewrites that slot. AcquireServiceLibrary loads, binds and calls
 * ZarplayInit only when the count is 0. ReleaseServiceLibrary calls ZarplayDestroy and frees the
 * library only when the count is 1. Every platform call goes through g_launchPlatform, which must
 * be set first.
 */
#include "service_binder.h"

#include <cstdio>
#include <cstring>

#include "launch_thread.h"

// Indexes here match the ServiceFunction enum and the ranges in BindServiceLibrary; the empty
// names at 57 and 58 are never looked up.
const char* ServiceFunctionNames[SERVICE_FUNCTION_COUNT + 1] = {
    "ZarplayInit",  // 0
    "ZarplayDestroy",
    "ZPGetMyIPText",
    "ZPGetMyHostName",
    "ZPSaveGameDef",
    "ZPLoadGameDef",  // 5
    "ZPJoinGame",
    "ZPLeaveGame",
    "ZPGetZPAddr",
    "ZPEnumGULPs",
    "ZPCreateGULP",  // 10
    "ZPCreateGULP_MC",
    "ZPCreateGULP_SI",
    "ZPCreateGULP_CS",
    "ZPQueryGULP",
    "ZPEnumPlayers",  // 15
    "ZPQueryPlayer",
    "ZPGetNameByAddr",
    "ZPSaveData",
    "ZPRestoreData",
    "ZPRestoreUserData",  // 20
    "ZPOpenGULP",
    "ZPOpenSpeechGULP",
    "ZPCloseSpeechGULP",
    "ZPCloseGULPX",
    "ZPCloseGULP",  // 25
    "ZPWriteGULP",
    "ZPReadGULP",
    "ZPResetGULPMeter",
    "ZPGetGULPMeter",
    "ZPSpeechHandler",  // 30
    "ZPOpenPhrase",
    "ZPSendPhraseData",
    "ZPClosePhrase",
    "ZPSpeechInX",
    "ZPSpeechIn",  // 35
    "ZPIsReadyToPlay",
    "ZPGetCodecInfo",
    "ZPGetQueueInfo",
    "ZPLoadBinaryObject",
    "ZPSaveBinaryObject",  // 40
    "ZPOpenPhraseRQ",
    "ZPClosePhraseRQ",
    "ZPSendPhraseDataRQ",
    "ZPQueueSpeech",
    "ZPResetCompression",  // 45
    "ZPCompressSpeech",
    "ZPDecompressSpeech",
    "ZPGetCodecParameters",
    "ZPSetTrace",
    "ZPAbort",  // 50
    "ZPError",
    "ZPWarn",
    "ZPInfo",
    "ZPDebug",
    "ZPTraceMsg",  // 55
    "ZarplayVersion",
    "",
    "",
    "ZPPingSession",
    "ZPPingGame",  // 60
    "ZPPingGULP",
    "ZPPingZPTlAddr",
    "ZPEnableJoinLeaveNotification",
    "ZPDisableJoinLeaveNotification",
    "ZPWaitForPlayers",  // 65
    "strmcpy",
    "ZPIsDataReady",
    "ZPIPX_DoPeriodicUpdate",
    "ZPIPX_GetMachineInfo",
    "ZPIPX_GetNumberRemoteMachine",  // 70
    "ZPIPX_GetLocalAdr",
    "ZPDisplayError",
    "ZPLogReturnVal",
    "ZPLogAPICall",
    "ZPGetLastError",  // 75
    "ZPGetErrorText",
    "ZARPLAY.DLL",  // g_serviceLibName
};
// A reference to slot 77, so ServiceFunctionName(77) returns whatever name was set last.
const char*& g_serviceLibName = ServiceFunctionNames[SERVICE_FUNCTION_COUNT];

ExportAddress g_serviceFunctions[SERVICE_FUNCTION_COUNT];
ModuleHandle g_hServiceLib;
int32_t g_serviceRefCount;
int32_t g_useService;
int32_t g_serviceAcquireResult = 1;

namespace {

// Binds the functions first to last, both included.
void bindRange(int first, int last) {
  // Slots outside the range keep what they held; a missing export is stored as null.
  for (int index = first; index <= last; ++index) {
    g_serviceFunctions[index] =
        LoadServiceFunction(g_hServiceLib, ServiceFunctionName(index));
  }
}

}  // namespace

ExportAddress LoadServiceFunction(ModuleHandle module, const char* name) {
  ExportAddress function = g_launchPlatform->lookUp(module, name);
  // A missing export only warns, one box per name, and binding goes on with the next index.
  if (!function) {
    char text[256];
    snprintf(text, sizeof(text), "Unable to load function %s from Zarplay dll",
             name);
    g_launchPlatform->messageBox(text, "Warning");
  }
  return function;
}

const char* ServiceFunctionName(int index) {
  return ServiceFunctionNames[index];
}

int BindServiceLibrary(const char* fileName) {
  g_hServiceLib = nullptr;
  g_hServiceLib = g_launchPlatform->loadLibrary(fileName);
  // AcquireServiceLibrary tests g_hServiceLib rather than this return value, so the handle must be
  // null when the load fails.
  if (!g_hServiceLib) {
    return 0;
  }
  // 18 to 20, 24, 57, 58 and 65 are never bound.
  bindRange(0, 17);
  bindRange(21, 23);
  bindRange(25, 56);
  bindRange(59, 64);
  bindRange(66, 67);
  // This is an exact, case-sensitive match: "ZARPLIPX" binds 70 functions, while "zarplipx" or
  // "ZARPLIPX.dll" bind 66.
  if (strcmp(fileName, "ZARPLIPX") == 0) {
    bindRange(68, 71);
  }
  bindRange(72, 76);
  return 1;
}

int SetServiceLibraryName(const char* fileName) {
  g_serviceLibName = fileName;
  return 0;
}

int16_t AcquireServiceLibrary() {
  // A nested acquisition only counts. It neither reloads nor restarts the library, and a name set
  // since then waits until the count is back at 0.
  if (g_serviceRefCount != 0) {
    ++g_serviceRefCount;
    return 0;
  }
  BindServiceLibrary(g_serviceLibName);
  if (!g_hServiceLib) {
    return -1;
  }
  // Example: a library lacking three names still loads, binds 63 of 66 and is started here.
  auto init =
      reinterpret_cast<ZarplayInitFn>(g_serviceFunctions[SERVICE_ZARPLAY_INIT]);
  if (init) {
    init();
  }
  ++g_serviceRefCount;
  return 0;
}

int16_t ReleaseServiceLibrary() {
  // Only the last holder stops and unloads the library, and Destroy is called before the free.
  if (g_serviceRefCount == 1) {
    auto destroy = reinterpret_cast<ZarplayDestroyFn>(
        g_serviceFunctions[SERVICE_ZARPLAY_DESTROY]);
    if (destroy) {
      destroy();
    }
    if (g_hServiceLib) {
      // The handle and the pointers keep their stale values.
      g_launchPlatform->freeLibrary(g_hServiceLib);
    }
  }
  if (g_serviceRefCount >= 0) {
    --g_serviceRefCount;
  }
  return 0;
}
