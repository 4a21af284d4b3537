/*
 * Runs the mirror simulator as a child process and builds the test data it serves. Start writes
 * payload and configuration to the scratch folder, spawns the program with pipes as its stdin and
 * stdout, and reads the bound ports once it has printed READY. PortOf and UrlOf then answer from
 * those ports. Requests ends the simulator before it reads the log, so it belongs at the end of a
 * test. MakePayload and ManifestFor supply matching content and manifest.
 */
#include "download/support/MirrorFarm.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "download/DownloadTypes.h"
#include "download/Md5.h"

extern char** environ;

namespace lm::test {

namespace {

// An environment variable that is set and not empty wins over the path compiled in.
std::string SimulatorPath() {
    const char* env = std::getenv("LUMETRA_MIRRORSIM");
    return env && *env ? env : LUMETRA_MIRRORSIM_PATH;
}

// Reads one line from the pipe within timeoutMs.
bool ReadLine(int fd, uint32_t timeoutMs, std::string* line) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    line->clear();
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waitFor{fd, POLLIN, 0};
        // Waiting in slices of 100 ms brings the loop back to the deadline check; a poll
        // interrupted by a signal is simply tried again.
        if (poll(&waitFor, 1, 100) <= 0)
            continue;
        char c;
        ssize_t got = read(fd, &c, 1);
        // Zero means the other end is closed, as when the simulator exits early. What was read so
        // far stays in line, and Start puts it into its error text.
        if (got <= 0)
            return false;
        if (c == '\n')
            return true;
        *line += c;
    }
    return false;
}

}  // namespace

std::string BlockAddress(int host) {
    // n runs from 0 to 62499, so b is 1 to 250 and c is 0 to 249. Process id 70123 gives n = 7623,
    // hence b = 31 and c = 123. Ids less than 62500 apart get different pairs.
    const uint32_t n = static_cast<uint32_t>(getpid()) % 62500;
    return "127." + std::to_string(1 + n / 250) + "." + std::to_string(n % 250) + "." + std::to_string(host);
}

MirrorFarm::~MirrorFarm() {
    Stop();
}

bool MirrorFarm::Start(const std::string& payload, nlohmann::json config, std::string* error) {
    const auto folder = dir_.Path();
    WriteFileText(folder / "payload.bin", payload);
    if (!config.contains("file"))
        config["file"] = (folder / "payload.bin").string();
    if (!config.contains("name"))
        config["name"] = name_;
    if (!config.contains("max_seconds"))
        config["max_seconds"] = 180;
    // A name given in the configuration replaces the default, so that UrlOf asks for what the
    // simulator serves.
    name_ = config["name"].get<std::string>();
    WriteFileText(folder / "farm.json", config.dump(1));

    int toChild[2], fromChild[2];
    // Close-on-exec matters: if the child inherited the write end of its own stdin pipe, closing
    // ours in Stop would not give it an end of file. The copies made by dup2 below do not carry
    // the flag.
    if (pipe2(toChild, O_CLOEXEC) != 0)
        return false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    const std::string program = SimulatorPath();
    const std::string configPath = (folder / "farm.json").string();
    const std::string logPath = (folder / "requests.jsonl").string();
    const std::string statsPath = (folder / "stats.json").string();
    const std::string boundPath = (folder / "bound.json").string();
    std::vector<std::string> args = {program,   "--config", configPath, "--log",  logPath,
                                     "--stats", statsPath,  "--bound",  boundPath};
    // argv points into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here as well; with fromChild[1] still open, ReadLine could not
    // notice that the simulator had died.
    close(toChild[0]);
    close(fromChild[1]);
    stdinFd_ = toChild[1];
    // posix_spawn returns the error number. pid_ is reset because its content is unspecified after
    // a failure, and Stop would otherwise wait for it.
    if (spawned != 0) {
        pid_ = -1;
        close(fromChild[0]);
        if (error)
            *error = "cannot start " + program;
        return false;
    }
    std::string line;
    bool ready = ReadLine(fromChild[0], 15000, &line) && line == "READY";
    close(fromChild[0]);
    if (!ready) {
        if (error)
            *error = "simulator said: " + line;
        Stop();
        return false;
    }
    // Read only after READY, when the simulator has bound its ports.
    bound_ = nlohmann::json::parse(ReadFileText(folder / "bound.json"));
    return true;
}

// Can be called repeatedly: descriptor and process id are reset once dealt with, so the destructor
// after Requests finds nothing to do.
void MirrorFarm::Stop() {
    if (stdinFd_ >= 0) {
        close(stdinFd_);
        stdinFd_ = -1;
    }
    if (pid_ <= 0)
        return;
    int status = 0;
    for (int waited = 0; waited < 1000; ++waited) {  // 10 s
        // With WNOHANG the call returns 0 while the simulator still runs.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    // Collects the killed process, which would otherwise remain as a zombie.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Gives 0 for an unknown address. Needs a successful Start first: bound_ is null until then, and
// value() throws on anything but an object.
int MirrorFarm::PortOf(const std::string& address) const {
    for (const auto& mirror : bound_.value("mirrors", nlohmann::json::array())) {
        if (mirror.value("address", "") == address)
            return mirror.value("port", 0);
    }
    return 0;
}

std::string MirrorFarm::UrlOf(const std::string& address) const {
    const int port = PortOf(address);
    std::string host = address;
    if (port != 80 && port != 0)
        host += ":" + std::to_string(port);
    return "http://" + host + "/download/" + name_;
}

std::vector<SimRequest> MirrorFarm::Requests() {
    Stop();
    std::vector<SimRequest> requests;
    std::ifstream in(dir_.Path() / "requests.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        // Parsing without exceptions lets a broken line, such as one cut off by a kill, be
        // skipped.
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded())
            continue;
        SimRequest request;
        request.mirror = entry.value("mirror", "");
        request.port = entry.value("port", 0);
        request.method = entry.value("method", "");
        request.path = entry.value("path", "");
        // A range that is null or absent leaves the field empty; value() would throw on the null.
        if (entry.contains("range") && entry["range"].is_string())
            request.range = entry["range"].get<std::string>();
        request.status = entry.value("status", 0);
        // The default sets the result type: a plain 0 would narrow the count to int.
        request.bytes = entry.value("bytes", static_cast<int64_t>(0));
        request.complete = entry.value("complete", false);
        requests.push_back(request);
    }
    return requests;
}

std::string MakePayload(size_t size, uint32_t seed) {
    std::string payload(size, '\0');
    // Xorshift generator. Zero would stay zero forever, so the + 1 makes seed 0 start from 1; its
    // first state is then 0x42021 and its first byte 0x21.
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        payload[i] = static_cast<char>(x);
    }
    return payload;
}

std::string ManifestFor(const std::string& payload, const std::vector<std::string>& urls, bool lowerCase) {
    auto digest = [&](size_t offset, size_t length) {
        std::string hex = Md5HexOfBuffer(payload.data() + offset, length);
        if (lowerCase) {
            for (char& c : hex)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return hex;
    };
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<download size=\"" +
                       std::to_string(payload.size()) +
                       "\" name=\"lumetra/LumetraPC_full.exe\" version=\"1\">\n";
    text += "\t<url size=\"" + std::to_string(urls.size()) + "\">\n";
    for (size_t i = 0; i < urls.size(); ++i) {
        text += "\t\t<item_" + std::to_string(i) + " value=\"" + urls[i] + "\"/>\n";
    }
    text += "\t</url>\n";
    // Rounded up: a payload of 2.5 segments has 3 segment digests, and hash size is 4 because
    // item_0 covers the whole payload. An empty payload has item_0 alone.
    const size_t segments = (payload.size() + kSegmentSize - 1) / kSegmentSize;
    text += "\t<hash size=\"" + std::to_string(segments + 1) + "\">\n";
    text += "\t\t<item_0 value=\"" + digest(0, payload.size()) + "\"/>\n";
    for (size_t i = 0; i < segments; ++i) {
        const size_t offset = i * kSegmentSize;
        text += "\t\t<item_" + std::to_string(i + 1) + " value=\"" +
                digest(offset, std::min<size_t>(kSegmentSize, payload.size() - offset)) + "\"/>\n";
    }
    text += "\t</hash>\n</download>\n";
    return text;
}

}  // namespace lm::test
