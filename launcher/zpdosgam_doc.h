#ifndef DLAUNCH_ZPDOSGAM_DOC_H
#define DLAUNCH_ZPDOSGAM_DOC_H

#include "framework/document.h"
#include "framework/runtime_class.h"

// The launcher's document: it holds nothing and only gives the title.
class CZpdosgamDoc : public CDocument {
 public:
  static const CRuntimeClass classCZpdosgamDoc;

  BOOL OnNewDocument() override;
};

#endif
