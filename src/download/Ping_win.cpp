// Windows ping: the raw ICMP socket with an FD_READ event, waited on in 100 ms
// steps. Raw sockets need administrator rights; setup.exe runs as the user, so
// when the socket cannot be created the system's echo service (IcmpSendEcho)
// answers instead, with the same timeout.
#include "download/Ping.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "system/Platform.h"
#include "system/WinHandles.h"

namespace lm {

namespace {

// IcmpCreateFile's handles, closed with IcmpCloseHandle.
struct IcmpTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    // IcmpCreateFile reports failure with INVALID_HANDLE_VALUE; null counts as empty too, so
    // neither is ever passed to IcmpCloseHandle through this check.
    static bool IsValid(Type value) { return value != INVALID_HANDLE_VALUE && value != nullptr; }
    static void Close(Type value) {
        win_traits::KeepingLastError([value] { IcmpCloseHandle(value); });
    }
};
using ScopedIcmp = ScopedHandle<IcmpTraits>;

// Starts Winsock on the first call and remembers the outcome: concurrent first callers wait in
// call_once until ready is set, and a failed start is not tried again.
bool WinsockReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        WSADATA data;
        ready = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    });
    return ready;
}

// The raw ICMP socket aimed at one address. Replies are read without
// blocking (WSAEventSelect makes the socket non-blocking); only when none is
// queued is the FD_READ event waited for.
class RawSocket final : public IEchoSocket {
public:
    explicit RawSocket(const std::array<uint8_t, 4>& address)
        : socket_(socket(AF_INET, SOCK_RAW, IPPROTO_ICMP)) {
        target_.sin_family = AF_INET;
        std::memcpy(&target_.sin_addr, address.data(), 4);
    }
    ~RawSocket() override {
        if (event_ != WSA_INVALID_EVENT)
            WSACloseEvent(event_);
        if (socket_ != INVALID_SOCKET)
            closesocket(socket_);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool Valid() const { return socket_ != INVALID_SOCKET; }
    // Call once, after Valid and before the first Receive, which waits on event_. If the second
    // step fails, the event stays in event_ and the destructor closes it.
    bool WatchReads() {
        event_ = WSACreateEvent();
        return event_ != WSA_INVALID_EVENT && WSAEventSelect(socket_, event_, FD_READ) == 0;
    }
    bool Send(const uint8_t* packet, size_t length) override {
        return sendto(socket_, reinterpret_cast<const char*>(packet), static_cast<int>(length), 0,
                      reinterpret_cast<const sockaddr*>(&target_), sizeof(target_)) != SOCKET_ERROR;
    }
    size_t Receive(uint8_t* buffer, size_t size, uint32_t waitMs) override {
        // Reading first picks up a packet that is already queued without waiting. With nothing
        // queued the non-blocking recv fails at once and the event is waited for.
        int got = recv(socket_, reinterpret_cast<char*>(buffer), static_cast<int>(size), 0);
        if (got <= 0) {
            if (WSAWaitForMultipleEvents(1, &event_, FALSE, waitMs, FALSE) != WSA_WAIT_EVENT_0)
                return 0;
            WSANETWORKEVENTS events;
            // WSACreateEvent makes a manual-reset event. Left signalled, it would end each later
            // wait immediately and ExchangeEcho would spin until its timeout.
            WSAEnumNetworkEvents(socket_, event_, &events);  // resets the event
            // This may still find nothing: the event can be left over from a packet that an
            // earlier call took with its first recv. The result is then 0 before waitMs is up, and
            // the caller simply asks again.
            got = recv(socket_, reinterpret_cast<char*>(buffer), static_cast<int>(size), 0);
        }
        return got > 0 ? static_cast<size_t>(got) : 0;
    }

private:
    SOCKET socket_;
    WSAEVENT event_ = WSA_INVALID_EVENT;
    sockaddr_in target_{};
};

}  // namespace

// Lets the system build the ICMP header, match the reply and measure the time, so neither
// BuildEchoRequest nor ParseEchoReply is needed here.
bool PingHostUnprivileged(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs) {
    std::array<uint8_t, 4> address;
    if (!ParseDottedIpv4(dottedIpv4, &address))
        return false;
    const ScopedIcmp icmp(IcmpCreateFile());
    if (!icmp)
        return false;
    // The same payload as the raw request: the send time, then zeros.
    uint8_t payload[kEchoPacketSize - 8] = {};
    // Fills the payload only; the round trip reported comes from RoundTripTime in the reply.
    const uint32_t sent = platform::TickCount();
    std::memcpy(payload, &sent, 4);
    // Room for the reply structure, the 36 echoed payload bytes (44 less the 8 of the ICMP
    // header), the 8 bytes an ICMP error message needs, and 64 more.
    std::vector<uint8_t> reply(sizeof(ICMP_ECHO_REPLY) + sizeof(payload) + 8 + 64);
    IPAddr target;
    std::memcpy(&target, address.data(), 4);
    // Blocks for up to timeoutMs and returns the number of replies stored, 0 when there are none.
    DWORD count = IcmpSendEcho(icmp.Get(), target, payload, sizeof(payload), nullptr, reply.data(),
                               static_cast<DWORD>(reply.size()), timeoutMs);
    bool ok = false;
    if (count > 0) {
        const auto* echo = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data());
        // A stored reply can also report a failure, such as an unreachable destination, so the
        // count alone does not prove an echo.
        if (echo->Status == IP_SUCCESS) {
            if (roundTripMs)
                *roundTripMs = static_cast<int32_t>(echo->RoundTripTime);
            ok = true;
        }
    }
    return ok;
}

bool PingHost(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs) {
    std::array<uint8_t, 4> address;
    // The text is checked first, so a malformed address returns without starting Winsock.
    if (!ParseDottedIpv4(dottedIpv4, &address) || !WinsockReady())
        return false;
    RawSocket sock(address);
    if (!sock.Valid())
        return PingHostUnprivileged(dottedIpv4, timeoutMs, roundTripMs);
    // The fallback is for a refused socket only; one that exists but cannot be watched ends the
    // ping here.
    if (!sock.WatchReads())
        return false;
    return ExchangeEcho(sock, true, timeoutMs, roundTripMs);
}

bool ResolveIpv4(const std::string& host, std::string* dottedIpv4) {
    // getaddrinfo fails on Windows until Winsock has been started.
    if (!WinsockReady())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
        return false;
    const auto* address = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    const auto* b = reinterpret_cast<const uint8_t*>(&address->sin_addr);
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    // b points into the result list, so the list must outlive the formatting above.
    freeaddrinfo(result);
    if (dottedIpv4)
        *dottedIpv4 = text;
    return true;
}

}  // namespace lm
