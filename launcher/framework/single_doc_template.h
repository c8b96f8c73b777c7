#ifndef FRAMEWORK_SINGLE_DOC_TEMPLATE_H
#define FRAMEWORK_SINGLE_DOC_TEMPLATE_H

#include <windows.h>

#include "cmd_target.h"
#include "runtime_class.h"

class CDocument;
class CFrameWnd;

// Makes the program's one document with its frame window and view; later
// new or opened documents reuse all three.
class CSingleDocTemplate : public CCmdTarget {
 public:
  // The resource id names the frame's title (the first part of its string),
  // menu, icon and accelerators.
  CSingleDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                     const CRuntimeClass* frameClass,
                     const CRuntimeClass* viewClass);
  ~CSingleDocTemplate() override;

  // A new document when the path is null, else the file at the path; null
  // when that fails. The first call creates the document, then the frame
  // (which creates the view), then makes the document new or opens it and
  // initialises the frame.
  CDocument* OpenDocumentFile(const char* path);
  void RemoveDocument(CDocument* document);

 private:
  CFrameWnd* CreateNewFrame(CDocument* document);

  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  CDocument* m_pOnlyDoc = nullptr;
};

#endif
