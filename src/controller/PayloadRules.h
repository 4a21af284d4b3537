// Decisions around the full installer (the payload): the name of its progress
// channel, its command line, and what its end means for the installation.
#pragma once

#include <cstdint>
#include <string>

namespace lm {

// The progress channel's name: the MD5 of the product name as 32 upper-case
// hex digits. The payload gets the same text after "/output_progress:".
std::wstring ProgressChannelName(const std::string& productName);

struct PayloadCommand {
    std::wstring channelName;
    bool desktopShortcut = false;
    std::wstring installDir;
    std::string option;  // campaign values, already restricted to safe characters
    std::string source;
};

// "/start_mode_online /very_silent /output_progress:<channel>", " /desktop"
// when asked, " /install_path" directly followed by the quoted folder, then
// " /option:<option>" and " /source:<source>" when not empty. The folder is
// quoted by the usual argument rules: backslashes before the closing quote
// are doubled (so "C:\Dir\" stays one argument) and an inner quote escaped.
std::wstring BuildPayloadCommandLine(const PayloadCommand& command);

// `text` as the body of a double-quoted argument (without the quotes).
std::wstring QuoteArgumentBody(const std::wstring& text);

// How the full installer's run ended.
struct PayloadEnd {
    bool hasProcess = false;  // the shell gave a process to wait on
    bool exitCodeKnown = false;
    uint32_t exitCode = 0;
    bool productPresent = false;  // the product's program exists in the install folder
};

struct InstallVerdict {
    bool ok = false;
    int32_t code = 0;     // the statistics' install error code
    std::string message;  // and its text
};

// A crash status (0xC0000000 and above), no process to wait on, an unreadable
// exit code or a missing product program is a failed installation; any other
// end is a successful one (other exit codes are only logged).
InstallVerdict DecidePayloadVerdict(const PayloadEnd& end);

}  // namespace lm
