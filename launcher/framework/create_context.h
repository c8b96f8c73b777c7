#ifndef FRAMEWORK_CREATE_CONTEXT_H
#define FRAMEWORK_CREATE_CONTEXT_H

#include "runtime_class.h"

class CDocument;

// What a new frame window creates inside itself: a view of this class on
// this document.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass;
  CDocument* m_pCurrentDoc;
};

#endif
