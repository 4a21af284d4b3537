// ShowPage's table as data: what each page does to the controls' visibility,
// the window buttons' art and the main button's look. Every value is set
// absolutely, so showing a page twice (the finish page is shown three times in
// a row) looks exactly like showing it once.
#pragma once

#include <array>
#include <cstddef>

#include "ui/setup/SetupLayout.h"

namespace lm {

enum class Visibility { Keep, Show, Hide };
enum class ButtonArt { Keep, Welcome, Finish };  // the window buttons' bitmaps
enum class MainButtonLook { Keep, Button, Link };

struct PageLook {
    std::array<Visibility, kSetupControlCount> visibility{};  // by SetupControl
    ButtonArt closeArt = ButtonArt::Keep;
    ButtonArt minimizeArt = ButtonArt::Keep;
    MainButtonLook mainButton = MainButtonLook::Keep;
    int mainButtonKey = -1;  // the main button's text key; -1 keeps it
    bool closeOptionsPanel = false;

    Visibility Of(SetupControl control) const { return visibility[static_cast<size_t>(control)]; }
};

// The look of `page` (0 welcome, 1 progress, 2 finish, 3 failure); on the
// progress page the close button goes once the download has finished. Other
// pages keep everything.
PageLook LookOfPage(int page, bool downloadFinished);

}  // namespace lm
