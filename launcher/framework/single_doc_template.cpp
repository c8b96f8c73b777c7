/*
 * Creates the program's single document and reuses it. The first OpenDocumentFile makes the
 * document from its runtime class, then a frame whose LoadFrame gets a creation context naming the
 * view class and the document. Later calls reuse that document and reach its frame through its
 * view. m_pOnlyDoc is the shared state: RemoveDocument clears it, and the destructor deletes any
 * document still held after clearing the document's template pointer.
 */
#include "single_doc_template.h"

#include "create_context.h"
#include "document.h"
#include "frame_wnd.h"
#include "view.h"
#include "win_app.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId,
                                       const CRuntimeClass* documentClass,
                                       const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId),
      m_pDocClass(documentClass),
      m_pFrameClass(frameClass),
      m_pViewClass(viewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc) {
    m_pOnlyDoc->m_pDocTemplate = nullptr;
    delete m_pOnlyDoc;
  }
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* document) {
  CCreateContext context = {m_pViewClass, document};
  auto* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  // A frame whose window was made and then failed has deleted itself.
  return frame->LoadFrame(m_nIDResource, &context) ? frame : nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path) {
  CDocument* document = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  bool created = false;
  // A reused document reaches its frame through its view. With no view, the frame stays null and
  // only the initial frame update is skipped.
  if (document) {
    frame =
        document->GetView() ? document->GetView()->GetParentFrame() : nullptr;
  } else {
    document = static_cast<CDocument*>(m_pDocClass->CreateObject());
    document->m_pDocTemplate = this;
    m_pOnlyDoc = document;
    created = true;
    frame = CreateNewFrame(document);
    if (!frame) {
      // Clearing m_pOnlyDoc before the delete makes a later call start over with a fresh document.
      RemoveDocument(document);
      delete document;
      return nullptr;
    }
  }

  BOOL ready;
  if (path) {
    ready = document->OnOpenDocument(path);
    if (ready) {
      document->SetPathName(path);
    }
  } else {
    document->SetTitle("Untitled");
    ready = document->OnNewDocument();
  }
  // Only objects that this call created are torn down. A reused document stays in place, in
  // whatever state its failed open or new left it.
  if (!ready) {
    if (created) {
      frame->DestroyWindow();
      RemoveDocument(document);
      delete document;
    }
    return nullptr;
  }

  CWinApp* app = AfxGetApp();
  // The first frame made becomes the main window, which Run, OnIdle and PreTranslateMessage go
  // through.
  if (created && !app->m_pMainWnd) {
    app->m_pMainWnd = frame;
  }
  if (frame) {
    frame->InitialUpdateFrame();
  }
  return document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
  if (m_pOnlyDoc == document) {
    m_pOnlyDoc = nullptr;
  }
}
