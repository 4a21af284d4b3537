// Identifiers of setup.exe's resources, shared by setup.rc and the code that
// loads them. The numbers are fixed: the controller, the skin and the tests
// refer to them.
#pragma once

// Dialog templates (dialogs.rc): the setup window, the skinned message box and
// the diagnostic info view with its controls.
#define IDD_SETUP_WINDOW 130
#define IDD_MESSAGE_BOX 173
#define IDD_INFO_VIEW 189
#define IDC_INFO_TABLE 1001
#define IDC_INFO_LOG 1005
#define IDC_INFO_SHOW_TABLE 1006
#define IDC_INFO_SHOW_LOG 1007
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Application and window icon.
#define IDI_SETUP_ICON 107

// Version texts of type "txt": the product version, the channel word and the
// build date, e.g. "1.3.3.7 official (04/02/2024)".
#define IDR_VERSION_TEXT_X86 503
#define IDR_VERSION_TEXT_X64 504

// String table: the distribution channel used when the launch settings name none.
#define IDS_APP_FROM_DEFAULT 1500
