/*
 * Assembles the argument string once, then lays it out in one of two forms depending on whether
 * setup is elevated. Both forms carry the same programPath and arguments; they differ in
 * runProgram and runParameters.
 */
#include "controller/ProductStartRules.h"

#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {

ProductStart BuildProductStart(const ProductStartFacts& facts) {
    std::wstring arguments = facts.extraArguments;
    if (!facts.option.empty()) {
        const std::wstring option = platform::AnsiToWide(facts.option);
        arguments += L" --option " + option + L" /uimodule=" + option + L" --module=" + option +
                     L" --ui-module=" + option;
    }
    if (!facts.source.empty()) {
        const std::wstring source = platform::AnsiToWide(facts.source);
        arguments += L" --installsource " + source + L" /source=" + source + L" --source=" + source;
    }
    ProductStart start;
    start.programPath = JoinPath(facts.installDir, platform::AnsiToWide(facts.mainExeName));
    start.arguments = arguments;
    if (facts.elevatedOnVista) {
        // runProgram stays empty here, so the path has to lead the command line, and its quotes
        // keep a folder with spaces in one piece.
        start.runParameters = L"\"" + start.programPath + L"\" " + arguments;
    } else {
        start.runProgram = start.programPath;
        start.runParameters = arguments;
    }
    return start;
}

}  // namespace lm
