// How the installed product is started once the full installer has finished:
// its program in the install folder, " --installmode" (and " --runapp" when
// started automatically), and the campaign values in every spelling the
// product's modules read.
#pragma once

#include <string>

#include "controller/SetupServices.h"

namespace lm {

struct ProductStartFacts {
    std::wstring installDir;
    std::string mainExeName;      // the profile's program name for the product's build
    std::wstring extraArguments;  // " --installmode" or " --installmode --runapp"
    std::string option;
    std::string source;
    bool elevatedOnVista = false;  // setup runs as an administrator on Vista or later
};

// The arguments: the extra ones, then " --option ", " /uimodule=", " --module=",
// " --ui-module=" each with the option (when not empty), then " --installsource ",
// " /source=", " --source=" each with the source (when not empty). An elevated
// setup hands RunAsShellUser no program and the quoted program path, a space
// and the arguments as the whole command line.
ProductStart BuildProductStart(const ProductStartFacts& facts);

}  // namespace lm
