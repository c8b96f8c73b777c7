/*
 * Redirects one named import of a loaded module by walking its import descriptors in memory. The
 * DLL is matched by case-insensitive name and the function by name in the lookup table, and the
 * matching address table entry is overwritten with the replacement. The constructor keeps the slot
 * and its old value, and the destructor writes that value back. Nothing is written when there is
 * no import directory, when the DLL is not imported or has no lookup table, or when the function
 * is imported only by ordinal.
 */
#include "import_patch.h"

#include <cstring>

namespace {

// The address table may be read-only, so one pointer is made writable, written, and then given
// back its old protection.
void WriteSlot(void** slot, void* value) {
  DWORD protection = 0;
  VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

}  // namespace

ImportPatch::ImportPatch(HMODULE module, const char* dll, const char* function,
                         void* replacement) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  const IMAGE_NT_HEADERS* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) {
    return;
  }
  // The descriptor list ends with an entry whose Name is 0.
  for (const IMAGE_IMPORT_DESCRIPTOR* from =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
               base + imports.VirtualAddress);
       from->Name != 0; ++from) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + from->Name), dll) != 0) {
      continue;
    }
    // The names are in the lookup table; the bound addresses in the
    // address table, entry for entry. Without a lookup table the names are
    // gone once the imports are bound.
    if (from->OriginalFirstThunk == 0) {
      continue;
    }
    const IMAGE_THUNK_DATA* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(
        base + from->OriginalFirstThunk);
    IMAGE_THUNK_DATA* address =
        reinterpret_cast<IMAGE_THUNK_DATA*>(base + from->FirstThunk);
    // The lookup and address tables are walked in step, so an entry found by name is patched at
    // the same index.
    for (; name->u1.AddressOfData != 0; ++name, ++address) {
      // An import by ordinal carries no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) {
        continue;
      }
      const IMAGE_IMPORT_BY_NAME* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(
              base + name->u1.AddressOfData);
      if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
        slot = reinterpret_cast<void**>(&address->u1.Function);
        original = *slot;
        WriteSlot(slot, replacement);
        // Only the first matching import of the first matching DLL is patched.
        return;
      }
    }
  }
}

ImportPatch::~ImportPatch() {
  if (slot) {
    WriteSlot(slot, original);
  }
}
