#ifndef FRAMEWORK_FRAMEWORK_H
#define FRAMEWORK_FRAMEWORK_H

// A thin application framework over plain Win32 that stands in for the
// application framework the launcher was designed on: an application object
// with the message loop and the exit code, a single-document template that
// makes the document, the frame window and the view, a frame window with a
// status bar, a view, a document with a title, modal dialogs, message boxes
// with owner and caption, accelerators, and the private profile file with
// its recent-file list. It has what the launcher uses and no more; its
// classes keep the names the launcher's design gives them.

#include "cmd_target.h"
#include "create_context.h"
#include "dc.h"
#include "dialog.h"
#include "document.h"
#include "frame_wnd.h"
#include "framework_ids.h"
#include "object.h"
#include "runtime_class.h"
#include "single_doc_template.h"
#include "status_bar.h"
#include "view.h"
#include "win_app.h"
#include "wnd.h"

#endif
