// The stand-in full installer for tests and the demo. It takes the switches
// setup passes ("/start_mode_online /very_silent /output_progress:<channel>
// [/desktop] /install_path<folder> [/option:<o>] [/source:<s>]"), writes down
// its command line and the arguments as it read them (standin-installer.log in
// LUMETRA_STANDIN_RECORDS, else in the install folder), writes "pos:N" into the
// named progress channel while it "installs", and puts the stand-in product
// ("Lumetra PC.exe", carried as a resource) and "uninstall.exe" into the folder.
//
// Switches of the environment (setup passes its environment on):
//   LUMETRA_STANDIN_STEP_MS     pause between progress steps (100 ms)
//   LUMETRA_STANDIN_EXIT_CODE   exit code at the end (0)
//   LUMETRA_STANDIN_CRASH=1     an access violation half-way
//   LUMETRA_STANDIN_NO_PRODUCT=1  no product program is written
//   LUMETRA_STANDIN_HOLD_MS     pause after "pos:1000" before the exit (0)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "StandinRecord.h"
#include "controller/ProgressChannel.h"
#include "system/Folders.h"

namespace {

constexpr int kProductResource = 100;
constexpr int kUsageError = 2;
constexpr int kWriteError = 3;

struct Switches {
    std::wstring channel;
    std::wstring installPath;
    bool desktop = false;
    std::wstring option;
    std::wstring source;
};

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

Switches ReadSwitches(const std::vector<std::wstring>& args) {
    Switches switches;
    for (const std::wstring& arg : args) {
        if (StartsWith(arg, L"/output_progress:"))
            switches.channel = arg.substr(17);
        else if (StartsWith(arg, L"/install_path"))
            switches.installPath = arg.substr(13);
        else if (arg == L"/desktop")
            switches.desktop = true;
        else if (StartsWith(arg, L"/option:"))
            switches.option = arg.substr(8);
        else if (StartsWith(arg, L"/source:"))
            switches.source = arg.substr(8);
    }
    return switches;
}

bool WriteProduct(const std::wstring& path) {
    HMODULE self = ::GetModuleHandleW(nullptr);
    HRSRC found =
        ::FindResourceW(self, MAKEINTRESOURCEW(kProductResource), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? ::LoadResource(self, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return false;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out)
        return false;
    const size_t size = ::SizeofResource(self, found);
    const bool ok = std::fwrite(bytes, 1, size, out) == size;
    return std::fclose(out) == 0 && ok;
}

LONG WINAPI EndWithTheExceptionCode(EXCEPTION_POINTERS* pointers) {
    ::ExitProcess(pointers->ExceptionRecord->ExceptionCode);
}

void Crash() {
    // No debugger and no error box: the process ends with the exception's code, as a crash does.
    ::SetErrorMode(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS);
    ::SetUnhandledExceptionFilter(&EndWithTheExceptionCode);
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; i < count && argv; ++i)
        args.emplace_back(argv[i]);
    ::LocalFree(argv);
    const Switches switches = ReadSwitches(args);

    std::wstring record = L"command_line=" + std::wstring(::GetCommandLineW()) + L"\n";
    for (size_t i = 0; i < args.size(); ++i)
        record += L"arg" + std::to_wstring(i + 1) + L"=" + args[i] + L"\n";
    const std::wstring recordsFolder = lm::standin::Env(L"LUMETRA_STANDIN_RECORDS");
    const std::wstring recordFolder = !recordsFolder.empty() ? recordsFolder : switches.installPath;
    if (!recordFolder.empty())
        lm::standin::AppendRecord(lm::JoinPath(recordFolder, L"standin-installer.log"), record);
    if (switches.installPath.empty())
        return kUsageError;

    lm::ProgressChannel channel;
    if (!switches.channel.empty())
        channel.Open(switches.channel);
    const int stepMs = lm::standin::EnvInt(L"LUMETRA_STANDIN_STEP_MS", 100);
    const bool crash = lm::standin::EnvInt(L"LUMETRA_STANDIN_CRASH", 0) == 1;
    for (uint32_t permille = 0; permille < 1000; permille += 100) {
        channel.Write(lm::ProgressText(permille));
        if (crash && permille == 500)
            Crash();
        ::Sleep(static_cast<DWORD>(stepMs));
    }

    if (!lm::CreateDirectories(switches.installPath))
        return kWriteError;
    const bool noProduct = lm::standin::EnvInt(L"LUMETRA_STANDIN_NO_PRODUCT", 0) == 1;
    if (!noProduct && !WriteProduct(lm::JoinPath(switches.installPath, L"Lumetra PC.exe")))
        return kWriteError;
    if (!WriteProduct(lm::JoinPath(switches.installPath, L"uninstall.exe")))
        return kWriteError;
    channel.Write(lm::ProgressText(1000));
    // A real installer tidies up after its last progress step; tests use the
    // pause to see the full bar while this process still runs.
    ::Sleep(static_cast<DWORD>(lm::standin::EnvInt(L"LUMETRA_STANDIN_HOLD_MS", 0)));
    return lm::standin::EnvInt(L"LUMETRA_STANDIN_EXIT_CODE", 0);
}
