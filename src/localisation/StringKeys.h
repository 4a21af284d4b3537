// The keys of the texts the code asks for by name, in one place; the window's
// layout and page tables keep the keys of their own controls beside them.
#pragma once

namespace lm {

enum StringKey : int {
    kCustomKey = 1,               // "Custom" (the picture-only check box's name)
    kOkKey = 11,                  // "OK"
    kPickerTitleKey = 17,         // the folder picker's title
    kYesKey = 19,                 // "Yes"
    kNoKey = 20,                  // "No"
    kAbortKey = 22,               // "Abort"
    kMsgSystemNotSupported = 33,  // the system is not supported
    kMsgInvalidPath = 34,         // the folder cannot be used
    kMsgNotEnoughSpace = 35,      // not enough free space
    kMsgOnly64Bit = 36,           // this build needs a 64-bit system
    kFailureTextKey = 45,         // the download failed
    kCheckingKey = 48,            // "Checking data, please wait..." (size known, no bytes yet, or all there)
    kGatheringKey = 49,           // "Gathering download information..." (size unknown)
    kCountdownKey = 53,           // "Installation will start automatically in XXX seconds."
    kDownloadingKey = 54,         // "Downloading setup file..."
    kOfficialKey = 56,            // the version line's "official"
    kContinueKey = 58,            // "Continue"
    kTimeLeftKey = 81,            // "About XXX seconds left"
    kElevationText1Key = 89,      // the refused elevation's question, in three parts
    kElevationText2Key = 90,
    kElevationText3Key = 91,
    kQuitQuestionKey = 92,       // "Do you really want to quit ...?"
    kInstallFailedTextKey = 93,  // the installation failed
};

}  // namespace lm
