/*
 * Registers the launcher document's runtime class with its factory and gives each new document a
 * fixed title.
 */
#include "zpdosgam_doc.h"

namespace {

CObject* createDocument() { return new CZpdosgamDoc; }

}  // namespace

const CRuntimeClass CZpdosgamDoc::classCZpdosgamDoc = {"CZpdosgamDoc",
                                                       createDocument};

BOOL CZpdosgamDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) {
    return FALSE;
  }
  SetTitle("Launching Drelk");
  return TRUE;
}
