// Bitmap resources of the skin. The numbers are fixed (the window, the
// message box and the tests refer to them); the pictures are drawn at build
// time by skin/make_skin.py, which reads this file for the numbers and finds
// each drawing by the name after IDB_ (skin/artwork.py). Sizes in design
// pixels (96 DPI).
#pragma once

// Setup window: backgrounds (622 x 405).
#define IDB_WELCOME_BACKGROUND 191
#define IDB_FINISH_BACKGROUND 185

// Product pictures (311 x 311): without and with the full progress ring (they
// differ only in the ring), greyed for the failure page, and plain on white
// for the installation animation. The finished animation's picture is 255 x 255.
#define IDB_PRODUCT_PICTURE 190
#define IDB_PRODUCT_PICTURE_RING 183
#define IDB_PRODUCT_PICTURE_FAILED 182
#define IDB_PRODUCT_PICTURE_PLAIN 132
#define IDB_INSTALLED_PICTURE 133
#define IDB_DOT 184  // 9 x 9, loaded but not drawn

// Logos (129 x 44): on the welcome page, on the finish page, and the alternates.
#define IDB_LOGO 138
#define IDB_LOGO_FINISH 139
#define IDB_LOGO_ALT 187
#define IDB_LOGO_ALT_FINISH 188

// Window buttons (17 x 21); hover and pressed of the close button serve both pages.
#define IDB_CLOSE_NORMAL 140
#define IDB_CLOSE_HOVER 143
#define IDB_CLOSE_PRESSED 142
#define IDB_CLOSE_FINISH 148
#define IDB_MINIMISE_NORMAL 144
#define IDB_MINIMISE_HOVER 147
#define IDB_MINIMISE_PRESSED 146
#define IDB_MINIMISE_FINISH 149
#define IDB_MINIMISE_FINISH_HOVER 151
#define IDB_MINIMISE_FINISH_PRESSED 150

// Check boxes (14 x 14): unchecked normal and hover, checked normal and hover.
// A pressed box shows the other state's normal look.
#define IDB_CHECK_OFF 157
#define IDB_CHECK_OFF_HOVER 158
#define IDB_CHECK_ON 159
#define IDB_CHECK_ON_HOVER 160

// The Custom box's arrow (13 x 7): closed (down) and open (up).
#define IDB_ARROW_DOWN 165
#define IDB_ARROW_DOWN_HOVER 166
#define IDB_ARROW_UP 167
#define IDB_ARROW_UP_HOVER 168

// Folder button (26 x 26).
#define IDB_FOLDER_NORMAL 171
#define IDB_FOLDER_HOVER 170
#define IDB_FOLDER_PRESSED 169

// Message box: close button (17 x 21), icons (30 x 30 and 52 x 52), buttons (100 x 32).
#define IDB_BOX_CLOSE_NORMAL 179
#define IDB_BOX_CLOSE_HOVER 178
#define IDB_BOX_CLOSE_PRESSED 180
#define IDB_BOX_ICON 175
#define IDB_BOX_ICON_LARGE 192
#define IDB_BOX_BUTTON_NORMAL 176
#define IDB_BOX_BUTTON_HOVER 174
#define IDB_BOX_BUTTON_PRESSED 177

// The message box's pieces drawn for 144 DPI (1.5 times the size) have this
// number added to theirs.
#define IDB_HIGH_DPI_OFFSET 1000
