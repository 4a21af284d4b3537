// Identifiers of setup.exe's resources, shared by setup.rc and the code that
// loads them. The numbers are fixed: the controller, the skin and the tests
// refer to them.
#pragma once

// Setup window (dialog 130). Until the skinned window replaces it, the dialog
// is a plain placeholder with one static text.
#define IDD_SETUP_WINDOW 130
#define IDC_PLACEHOLDER_TEXT 1001

// Application and window icon.
#define IDI_SETUP_ICON 107

// Version texts of type "txt": the product version, the channel word and the
// build date, e.g. "1.3.3.7 official (04/02/2024)".
#define IDR_VERSION_TEXT_X86 503
#define IDR_VERSION_TEXT_X64 504

// String table: the distribution channel used when the launch settings name none.
#define IDS_APP_FROM_DEFAULT 1500
