/*
 * Prepares the full installer's run and judges its end. The name from ProgressChannelName must go
 * both to the channel the caller creates and into PayloadCommand, or the two processes would not
 * meet; after the run, the caller's PayloadEnd becomes the verdict.
 */
#include "controller/PayloadRules.h"

#include "download/Md5.h"
#include "system/Platform.h"
#include "system/Strings.h"

namespace lm {

namespace {

constexpr uint32_t kCrashStatusFloor = 0xC0000000u;

}  // namespace

std::wstring ProgressChannelName(const std::string& productName) {
    return platform::AnsiToWide(Md5HexOfBuffer(productName.data(), productName.size()));
}

std::wstring QuoteArgumentBody(const std::wstring& text) {
    std::wstring out;
    size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; before
        // anything else they stand for themselves.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');  // they precede the closing quote
    return out;
}

std::wstring BuildPayloadCommandLine(const PayloadCommand& command) {
    std::wstring line = L"/start_mode_online /very_silent /output_progress:" + command.channelName;
    if (command.desktopShortcut)
        line += L" /desktop";
    line += L" /install_path\"" + QuoteArgumentBody(command.installDir) + L"\"";
    if (!command.option.empty())
        line += L" /option:" + platform::AnsiToWide(command.option);
    if (!command.source.empty())
        line += L" /source:" + platform::AnsiToWide(command.source);
    return line;
}

InstallVerdict DecidePayloadVerdict(const PayloadEnd& end) {
    if (!end.hasProcess)
        return {false, 0, "InstallerNotStarted"};
    if (!end.exitCodeKnown)
        return {false, 0, "InstallerExitUnknown"};
    // The report's code is signed, so 0xC0000005 is stored as -1073741819; the crash test below
    // compares the unsigned value.
    const int32_t code = static_cast<int32_t>(end.exitCode);
    if (end.exitCode >= kCrashStatusFloor)
        return {false, code, StrFormat("InstallerCrashed 0x%08X", end.exitCode)};
    if (!end.productPresent)
        return {false, code, "ProductMissing"};
    // Exit code 5 with the product present still reports code 0.
    return {true, 0, "NoError"};
}

}  // namespace lm
