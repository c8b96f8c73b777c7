#ifndef FRAMEWORK_RUNTIME_CLASS_H
#define FRAMEWORK_RUNTIME_CLASS_H

#include "object.h"

// A class that the framework creates by itself (document, frame, view):
// its name and how to make one.
struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();

  CObject* CreateObject() const { return m_pfnCreateObject(); }
};

#endif
