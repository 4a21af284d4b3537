// Native ping: a raw ICMP socket (root), else an ICMP datagram socket (allowed
// for the groups in net.ipv4.ping_group_range; the kernel then owns the
// identifier and strips the IP header).
#include "download/Ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "system/Platform.h"

namespace lm {

namespace {

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

namespace {

// One request on an ICMP socket. A raw socket sees every ICMP packet of the
// host with its IP header (our own request too on loopback); a datagram socket
// sees only its replies, without the header and with an identifier the kernel chose.
bool EchoOn(int fd, bool raw, const std::array<uint8_t, 4>& address, uint32_t timeoutMs,
            int32_t* roundTripMs) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    std::memcpy(&target.sin_addr, address.data(), 4);
    const uint16_t identifier = static_cast<uint16_t>(platform::CurrentProcessId() & 0xFFFF);
    const uint16_t sequence = NextPingSequence();
    const uint32_t sent = platform::TickCount();
    auto packet = BuildEchoRequest(identifier, sequence, sent);
    if (sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof(target)) < 0)
        return false;
    while (platform::TickCount() - sent < timeoutMs) {
        pollfd waitFor{fd, POLLIN, 0};
        if (poll(&waitFor, 1, static_cast<int>(kPingWaitStepMs)) <= 0)
            continue;
        uint8_t reply[256];
        ssize_t got = recv(fd, reply, sizeof(reply), 0);
        if (got <= 0)
            continue;
        uint32_t echoed = 0;
        if (!ParseEchoReply(reply, static_cast<size_t>(got), raw, identifier, raw, sequence, &echoed))
            continue;
        if (roundTripMs)
            *roundTripMs = static_cast<int32_t>(platform::TickCount() - echoed);
        return true;
    }
    return false;
}

}  // namespace

bool PingHost(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs) {
    std::array<uint8_t, 4> address;
    if (!ParseDottedIpv4(dottedIpv4, &address))
        return false;
    Socket sock(socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (sock.Get() < 0)
        return PingHostUnprivileged(dottedIpv4, timeoutMs, roundTripMs);
    return EchoOn(sock.Get(), true, address, timeoutMs, roundTripMs);
}

bool PingHostUnprivileged(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs) {
    std::array<uint8_t, 4> address;
    if (!ParseDottedIpv4(dottedIpv4, &address))
        return false;
    Socket sock(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (sock.Get() < 0)
        return false;
    return EchoOn(sock.Get(), false, address, timeoutMs, roundTripMs);
}

bool ResolveIpv4(const std::string& host, std::string* dottedIpv4) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr;
    freeaddrinfo(result);
    if (ok && dottedIpv4)
        *dottedIpv4 = text;
    return ok;
}

}  // namespace lm
