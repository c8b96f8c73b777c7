/*
 * Maps a core library's file name to its display name by hashing the last path component and
 * switching on the 32-bit result. Directory prefixes therefore make no difference, and the match
 * is case-sensitive.
 */
#include "core_names.h"

#include <cstring>

#include "last_path_component.h"

uint32_t hashString(const char* text) {
  uint32_t hash = 5381;
  // Runs from the last byte to the first, wrapping modulo 2^32. For "abc": 5381*33^'c'=0x2B5C6,
  // *33^'b'=0x596EE4, *33^'a'=0xB874B05.
  for (size_t i = std::strlen(text); i > 0; --i)
    hash = (hash * 33) ^ static_cast<unsigned char>(text[i - 1]);
  return hash;
}

std::string CoreNames::getCoreName(const std::string& corePath) const {
  // A name missing from the table, including an empty last component, falls to the default and
  // gives "".
  switch (hashString(lastPathComponent(corePath).c_str())) {
    case 0x95570622: return "cap32";                // cap32_libretro.so
    case 0x7c39ec00: return "FB Alpha 2012";        // fbalpha2012_libretro.so
    case 0x996bbae4: return "FB Alpha 2012";
    case 0x9bbd1811: return "FinalBurn Neo";        // fbneo_libretro.so
    case 0xc6515389: return "Beetle PCE Fast";      // mednafen_pce_fast_libretro.so
    case 0x98831c7e: return "PCSX-ReARMed";         // pcsx_rearmed_libretro.so
    case 0x22d9ead1: return "MAME 2003-Plus";       // mame2003_plus_libretro.so
    case 0xea5e9494: return "mame2003";             // mame2003_libretro.so
    case 0xc2ad7c7c: return "TGB Dual";             // tgbdual_libretro.so
    case 0x69aa153c: return "Gambatte";             // gambatte_libretro.so
    case 0xa5a5a355: return "Stella 2014";          // stella2014_libretro.so
    case 0x4de14966: return "Atari800";             // atari800_libretro.so
    case 0xe5a6a638: return "mGBA";                 // mgba_libretro.so
    case 0xe5a8d8b0: return "PUAE";                 // puae_libretro.so
    default: return "";
  }
}
