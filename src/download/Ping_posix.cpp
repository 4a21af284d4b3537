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

namespace lm {

namespace {

// An ICMP socket of the given type aimed at one address.
class IcmpSocket final : public IEchoSocket {
public:
    // The address bytes are already in network order, so they are copied without conversion.
    // SOCK_CLOEXEC keeps the descriptor from passing to programs the process executes.
    IcmpSocket(int type, const std::array<uint8_t, 4>& address)
        : fd_(socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP)) {
        target_.sin_family = AF_INET;
        std::memcpy(&target_.sin_addr, address.data(), 4);
    }
    ~IcmpSocket() override {
        if (fd_ >= 0)
            close(fd_);
    }
    // Not copyable, because two objects would close the same descriptor.
    IcmpSocket(const IcmpSocket&) = delete;
    IcmpSocket& operator=(const IcmpSocket&) = delete;

    bool Valid() const { return fd_ >= 0; }
    bool Send(const uint8_t* packet, size_t length) override {
        return sendto(fd_, packet, length, 0, reinterpret_cast<const sockaddr*>(&target_), sizeof(target_)) >=
               0;
    }
    size_t Receive(uint8_t* buffer, size_t size, uint32_t waitMs) override {
        pollfd waitFor{fd_, POLLIN, 0};
        // A timeout (0) and an error such as an interrupting signal (-1) both read as no packet;
        // ExchangeEcho then tries again until its own timeout.
        if (poll(&waitFor, 1, static_cast<int>(waitMs)) <= 0)
            return 0;
        const ssize_t got = recv(fd_, buffer, size, 0);
        return got > 0 ? static_cast<size_t>(got) : 0;
    }

private:
    int fd_;
    sockaddr_in target_{};
};

}  // namespace

bool PingHost(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs) {
    std::array<uint8_t, 4> address;
    if (!ParseDottedIpv4(dottedIpv4, &address))
        return false;
    IcmpSocket raw(SOCK_RAW, address);
    // Only a socket that could not be created leads to the datagram way. A failed send or a
    // missing reply on the raw socket is the final answer.
    if (!raw.Valid())
        return PingHostUnprivileged(dottedIpv4, timeoutMs, roundTripMs);
    return ExchangeEcho(raw, true, timeoutMs, roundTripMs);
}

bool PingHostUnprivileged(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs) {
    std::array<uint8_t, 4> address;
    if (!ParseDottedIpv4(dottedIpv4, &address))
        return false;
    IcmpSocket datagram(SOCK_DGRAM, address);
    if (!datagram.Valid())
        return false;
    // With false, the reply is parsed from its first byte and matched by sequence alone.
    return ExchangeEcho(datagram, false, timeoutMs, roundTripMs);
}

bool ResolveIpv4(const std::string& host, std::string* dottedIpv4) {
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    // Only the first entry of the result list is used.
    const auto* address = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr;
    // The address points into this list, so it is released only after inet_ntop has written the
    // text.
    freeaddrinfo(result);
    if (ok && dottedIpv4)
        *dottedIpv4 = text;
    return ok;
}

}  // namespace lm
