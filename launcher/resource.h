#ifndef DLAUNCH_RESOURCE_H
#define DLAUNCH_RESOURCE_H

/* The launcher's own resource numbers (the framework's are in
   framework/framework_ids.h). */
#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
#define IDI_GAMEPAD 129
#define IDI_GLOBE 131
#define IDB_LAUNCH_PICTURE 135

#endif
