// The skinned message box as data: where each piece sits for a design size,
// which bitmaps it uses, and what each entry function answers for the id that
// closed the box. The Win32 box only carries these out.
#pragma once

#include "ui/kit/Geometry.h"

namespace lm {

// Command ids of the box's controls, and the other ids that also close it.
constexpr int kBoxCloseId = 1612;
constexpr int kBoxFirstButtonId = 1629;
constexpr int kBoxSecondButtonId = 1630;
constexpr int kBoxAlsoClosesId = 1626;
constexpr int kBoxNoButtonId = 1628;  // the result until a button sets it

constexpr int kBoxDefaultWidth = 480;
constexpr int kBoxDefaultHeight = 225;
constexpr int kBoxTitleBandHeight = 36;   // the coloured band at the top
constexpr int kBoxBottomBandHeight = 54;  // the light band behind the buttons

// Colours of the box (COLORREF). The title band's colour is also the
// background of the close button's bitmaps, the bottom band's that of the
// buttons', and the body's that of the icons'.
constexpr unsigned kBoxBodyColour = 0xFFFFFF;
constexpr unsigned kBoxTitleBandColour = 0xB5474A;
constexpr unsigned kBoxBottomBandColour = 0xFDFBF7;
constexpr unsigned kBoxTitleTextColour = 0xFFFFFF;
constexpr unsigned kBoxMessageTextColour = 0x373737;

struct BoxLayout {
    Rect title;
    Rect close;
    Rect icon;
    Rect message;
    Rect first;
    Rect second;  // meaningful in two-button mode only
};

// Design-pixel layout of a width x height box. One button: the first button
// centred and the second hidden; two: side by side at the right. The large
// icon (52 x 52) pushes the message further right than the small one (30 x 30).
BoxLayout LayoutMessageBox(int width, int height, bool twoButtons, bool largeIcon);

// Whether a command closes the box (storing itself as the result).
bool IsBoxClosingCommand(int id);

// What an entry function answers for the id that closed the box: the one-button
// message the id itself (1628 when no button closed it); a question 1629 only
// for its first button, else 1630, so a dismissed question never counts as yes.
int MessageResult(int closedBy);
int QuestionResult(int closedBy);

}  // namespace lm
