#ifndef DRELKUDP_IMPORT_PATCH_H
#define DRELKUDP_IMPORT_PATCH_H

#include <windows.h>

// For tests: while the object lives, a loaded module's calls of one function
// that it imports from a DLL go to `replacement` instead, so that a test can
// make a platform call of the shipped binary fail. The module's import
// address table is patched in place and restored when the object goes.
class ImportPatch {
 public:
  ImportPatch(HMODULE module, const char* dll, const char* function,
              void* replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  // False when the module does not import the function from the DLL.
  bool patched() const { return slot != nullptr; }

 private:
  void** slot = nullptr;
  void* original = nullptr;
};

#endif
