#include "HostProcess.h"

#include <windows.h>
#include <shellapi.h>

#include "support/TestSupport.h"
#include "system/Platform.h"
#include "system/Strings.h"

namespace lm::test {

namespace {

constexpr int kHostPollMs = 50;

// One argument for the shell, in single quotes.
std::string ShellQuoted(const std::string& text) {
    return "'" + ReplaceAll(text, std::string("'"), std::string("'\\''")) + "'";
}

// This test process's command line as the host's ps shows it: the program in
// host form, then the arguments, separated by spaces. ctest runs each test with a filter of its
// own, so within one build tree it names this process alone.
std::string HostCommandLine() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::string exe = platform::WideToAnsi(self);
    if (exe.size() < 2 || (exe[0] != 'Z' && exe[0] != 'z') || exe[1] != ':')
        return {};
    exe = ReplaceAll(exe.substr(2), std::string("\\"), std::string("/"));
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!args)
        return {};
    std::string line = exe;
    for (int i = 1; i < count; ++i)
        line += " " + platform::WideToAnsi(args[i]);
    ::LocalFree(args);
    return line;
}

}  // namespace

HostProcess::HostProcess(std::string name, const std::vector<std::string>& argv, std::string hostDir)
    : name_(std::move(name)), dir_(std::move(hostDir)) {
    std::string command;
    for (const std::string& arg : argv)
        command += ShellQuoted(arg) + " ";
    // The program's stdin is a pipe from a watcher that runs while this test
    // process lives (found by its command line) and the program runs:
    // when ctest kills the test at its TIMEOUT the watcher ends, the program
    // sees EOF and stops. Without the test's command line the watcher follows
    // the program alone, and the program's own time limit ends it.
    const std::string pidFile = ShellQuoted(Path(".pid"));
    const std::string cmdline = HostCommandLine();
    std::string findTest = "test=\n";
    if (!cmdline.empty()) {
        findTest = "test=$(ps -eo pid=,args= | awk -v want=" + ShellQuoted(cmdline) +
                   " '{ id = $1; sub(/^ *[0-9]+ +/, \"\"); sub(/ +$/, \"\"); if ($0 == want) { print id; "
                   "exit } }')\n";
    }
    const std::string watcher = "( n=0; while [ ! -s " + pidFile +
                                " ] && [ $n -lt 100 ]; do n=$((n+1)); sleep 0.1; done\n"
                                "  while kill -0 \"$(cat " +
                                pidFile +
                                ")\" 2>/dev/null && { [ -z \"$test\" ] || kill -0 $test 2>/dev/null; }; "
                                "do sleep 1; done )";
    const std::string script = findTest + "rm -f " + pidFile + "\n" + watcher +
                               " | sh -c 'echo $$ > \"$0\"; exec \"$@\"' " + pidFile + " " + command + "> " +
                               ShellQuoted(Path(".out")) + " 2>&1 &\n" + "wait $!\n" + "echo $? > " +
                               ShellQuoted(Path(".exit")) + "\n";
    started_ = RunScript(".sh", script);
}

HostProcess::~HostProcess() {
    Stop();
}

std::string HostProcess::Path(const std::string& suffix) const {
    return dir_ + "/" + name_ + suffix;
}

std::string HostProcess::Read(const std::string& suffix) const {
    return ReadFileText(FromHostPath(Path(suffix)));
}

bool HostProcess::RunScript(const std::string& suffix, const std::string& script) const {
    WriteFileText(FromHostPath(Path(suffix)), script);
    // Wine hands a Unix program to the system as it is: no handle comes back.
    std::wstring commandLine = L"/bin/sh \"" + platform::AnsiToWide(Path(suffix)) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info))
        return false;
    if (info.hProcess)
        ::CloseHandle(info.hProcess);
    if (info.hThread)
        ::CloseHandle(info.hThread);
    return true;
}

std::string HostProcess::Output() const {
    return Read(".out");
}

bool HostProcess::Ended() const {
    return !Read(".exit").empty();
}

bool HostProcess::WaitUntilEnded(int timeoutMs) const {
    return WaitUntil([this] { return Ended(); }, timeoutMs, kHostPollMs);
}

std::string HostProcess::WaitForLine(const std::string& prefix, int timeoutMs) const {
    std::string found;
    WaitUntil(
        [&] {
            // Whole lines only: the last one may still be on its way.
            const std::string output = Output();
            for (const std::string& line : SplitLines(output.substr(0, output.rfind('\n') + 1))) {
                if (line.compare(0, prefix.size(), prefix) == 0) {
                    found = line;
                    return true;
                }
            }
            return Ended();
        },
        timeoutMs, kHostPollMs);
    return found;
}

bool HostProcess::Stop() {
    if (!started_ || Ended())
        return true;
    if (!WaitUntil([this] { return !Read(".pid").empty(); }, 2000, kHostPollMs))
        return false;  // the shell never ran
    const std::string pid = "\"$(cat " + ShellQuoted(Path(".pid")) + ")\"";
    if (RunScript(".term.sh", "kill -TERM " + pid + "\n") && WaitUntilEnded(10000))
        return true;
    return RunScript(".kill.sh", "kill -KILL " + pid + "\n") && WaitUntilEnded(5000);
}

}  // namespace lm::test
