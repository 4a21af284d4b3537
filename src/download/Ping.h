// ICMP echo for ordering mirrors by round-trip time. The request is the
// historical 44-byte packet (header, send time at bytes 8-11, zeros). The raw
// socket comes first; when the system refuses it (raw sockets need
// administrator rights), the unprivileged way of the platform is used instead:
// IcmpSendEcho on Windows, an ICMP datagram socket on Linux where allowed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lm {

constexpr size_t kEchoPacketSize = 44;
constexpr uint32_t kPingTimeoutMs = 2000;
// Steps in which a reply is waited for.
constexpr uint32_t kPingWaitStepMs = 100;

// RFC 1071 checksum over the bytes as they lie in memory; store it with memcpy.
uint16_t InternetChecksum(const uint8_t* data, size_t length);

// Type 8, code 0, identifier and sequence in host order, checksum over all 44 bytes.
std::array<uint8_t, kEchoPacketSize> BuildEchoRequest(uint16_t identifier, uint16_t sequence,
                                                      uint32_t sendTime);

// True for an echo reply (type 0) with the sequence (and, when checkIdentifier,
// the identifier) asked for; gives the send time echoed back. `withIpHeader`:
// the packet starts with an IPv4 header whose length field is honoured.
bool ParseEchoReply(const uint8_t* packet, size_t length, bool withIpHeader, uint16_t identifier,
                    bool checkIdentifier, uint16_t sequence, uint32_t* sendTime);

// Four dotted decimal octets; the bytes in network order.
bool ParseDottedIpv4(const std::string& text, std::array<uint8_t, 4>* address);

// Process-wide request counter, incremented before each request.
uint16_t NextPingSequence();

// An ICMP socket aimed at one address, as ExchangeEcho uses it. Platform code.
class IEchoSocket {
public:
    virtual ~IEchoSocket() = default;
    virtual bool Send(const uint8_t* packet, size_t length) = 0;
    // Waits up to waitMs for one packet; its length, 0 when none came.
    virtual size_t Receive(uint8_t* buffer, size_t size, uint32_t waitMs) = 0;
};

// One echo request through `socket` (identifier = low 16 bits of the process
// id, the next sequence, the send time), then replies are read in steps of
// kPingWaitStepMs until the matching one arrives or timeoutMs has passed; the
// round trip is measured against the send time the reply echoes. `raw`: a raw
// socket, whose packets carry the IPv4 header and whose replies must carry our
// identifier (a datagram socket gets neither: the kernel strips the header and
// chooses the identifier).
bool ExchangeEcho(IEchoSocket& socket, bool raw, uint32_t timeoutMs, int32_t* roundTripMs);

// One echo request to a dotted IPv4 address; true with the round trip when a
// reply came within timeoutMs. The raw socket first; when it cannot be created,
// PingHostUnprivileged. Platform code.
bool PingHost(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs);

// The echo without a raw socket: IcmpSendEcho on Windows, an ICMP datagram
// socket on Linux (only for groups in net.ipv4.ping_group_range). Platform code.
bool PingHostUnprivileged(const std::string& dottedIpv4, uint32_t timeoutMs, int32_t* roundTripMs);

// First IPv4 address of a host name, dotted. Platform code.
bool ResolveIpv4(const std::string& host, std::string* dottedIpv4);

}  // namespace lm
