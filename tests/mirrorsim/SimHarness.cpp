#include "SimHarness.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace lm::test {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative timeout as "wait forever". With 0 it still reports
// data that is already there.
int MsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

std::string SimulatorPath() {
    // A variable that is set but empty counts as unset, so the built-in path is used.
    const char* env = std::getenv("LUMETRA_MIRRORSIM");
    return env && *env ? env : LUMETRA_MIRRORSIM_PATH;
}

std::string Lower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

}  // namespace

std::string MakePayload(size_t size) {
    std::string data(size, '\0');
    // The xorshift state must not start at zero, since zero only ever yields zero. With a fixed
    // seed, a shorter payload is a prefix of a longer one.
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        data[i] = static_cast<char>(x & 0xFF);
    }
    return data;
}

std::string BlockAddress(int host) {
    // For process id 12345, n is 12345, n / 250 is 49 and n % 250 is 95, which gives
    // 127.50.95.host. The second number runs from 1 to 250, so a block never falls in 127.0.x.x,
    // where the CDN address lies.
    const uint32_t n = static_cast<uint32_t>(::getpid()) % 62500;
    return "127." + std::to_string(1 + n / 250) + "." + std::to_string(n % 250) + "." + std::to_string(host);
}

SimProcess::~SimProcess() = default;

std::string SimProcess::Start(const Json& farm) {
    const std::filesystem::path config = dir_ / "farm.json";
    const std::filesystem::path bound = dir_ / "bound.json";
    std::ofstream(config) << farm.dump();
    const std::string program = SimulatorPath();
    if (!child_.Start({program, "--config", config.string(), "--log", LogPath().string(), "--stats",
                       StatsPath().string(), "--bound", bound.string(), "--arrivals",
                       ArrivalsPath().string()}))
        return "cannot start " + program;
    std::string line;
    switch (child_.ReadLine(std::chrono::seconds(15), line)) {
        case ChildProcess::Line::TimedOut:
            return "no answer: " + line;
        case ChildProcess::Line::Closed:
            return "exited: " + line;
        case ChildProcess::Line::Read:
            break;
    }
    const Json b = ReadJsonFile(bound);
    if (line == "READY" && b.contains("mirrors")) {
        for (const Json& m : b["mirrors"]) {
            bound_.emplace_back(m["address"].get<std::string>(), m["port"].get<int>());
        }
    }
    return line;
}

int SimProcess::Port(size_t index) const {
    return index < bound_.size() ? bound_[index].second : -1;
}

int SimProcess::PortOf(const std::string& address) const {
    for (const auto& [boundAddress, port] : bound_) {
        if (boundAddress == address) {
            return port;
        }
    }
    return 0;
}

HttpConnection::~HttpConnection() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int HttpConnection::Connect(const std::string& address, int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        return errno;
    }
    return 0;
}

bool HttpConnection::Send(const std::string& method, const std::string& path,
                          const std::string& extraHeaders) {
    // Each extra header must bring its own line end, as in "Range: bytes=0-9\r\n"; the last "\r\n"
    // is the blank line that ends the head.
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: mirror\r\n" + extraHeaders + "\r\n";
    // MSG_NOSIGNAL turns a write to a closed peer into a false result instead of a SIGPIPE that
    // would end the test program.
    return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// Status 0 with truncated set means the connection ended or failed before a full head; status 0
// without it means time ran out or the status line was not HTTP/1.1.
HttpResponse HttpConnection::ReadHead(std::chrono::milliseconds timeout) {
    HttpResponse response;
    auto deadline = Clock::now() + timeout;
    size_t end;
    while ((end = pending_.find("\r\n\r\n")) == std::string::npos) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, MsLeft(deadline)) <= 0) {
            return response;
        }
        char buffer[65536];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            response.truncated = true;
            return response;
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
    std::istringstream head(pending_.substr(0, end));
    // Bytes after the blank line already belong to the body and stay buffered for ReadBody.
    pending_.erase(0, end + 4);
    std::string line;
    std::getline(head, line);
    if (line.rfind("HTTP/1.1 ", 0) == 0) {
        // The prefix is 9 characters long and atoi stops at the next space, so "HTTP/1.1 206
        // Partial Content" gives 206.
        response.status = std::atoi(line.c_str() + 9);
    }
    while (std::getline(head, line)) {
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // getline splits at "\n" and leaves the "\r"; the last header has none, because the
            // text was cut before the final "\r\n\r\n".
            if (!value.empty() && value.back() == '\r') {
                value.pop_back();
            }
            response.headers[Lower(line.substr(0, colon))] = value;
        }
    }
    return response;
}

std::string HttpConnection::ReadBody(size_t count, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (pending_.size() < count) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, MsLeft(deadline)) <= 0) {
            break;
        }
        char buffer[65536];
        // Asking only for the missing bytes leaves whatever follows the body in the socket.
        ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, count - pending_.size()), 0);
        if (n <= 0) {
            break;
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
    std::string body = pending_.substr(0, std::min(count, pending_.size()));
    pending_.erase(0, body.size());
    return body;
}

HttpResponse HttpConnection::Read(bool head, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    HttpResponse response = ReadHead(timeout);
    // A HEAD response may state a Content-Length without sending a body, so reading on would only
    // wait for bytes that do not come.
    if (response.status == 0 || head) {
        return response;
    }
    // Without a Content-Length the body counts as empty; it is not read up to the close.
    size_t length =
        std::stoul(response.headers.count("content-length") ? response.headers["content-length"] : "0");
    // The body gets only the time the head left over, so both together keep to the caller's
    // timeout.
    response.body = ReadBody(length, std::chrono::milliseconds(MsLeft(deadline)));
    response.truncated = response.body.size() < length;
    return response;
}

bool HttpConnection::Silent(std::chrono::milliseconds window) {
    // Bytes already taken from the socket are invisible to poll, so the buffer is checked first.
    if (!pending_.empty()) {
        return false;
    }
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(window.count())) == 0;
}

bool HttpConnection::ClosedWithin(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (true) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, MsLeft(deadline)) <= 0) {
            return false;
        }
        char buffer[65536];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // A reset connection counts as closed too, not just an orderly end of file.
        if (n <= 0) {
            return true;
        }
    }
}

}  // namespace lm::test
