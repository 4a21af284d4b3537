/*
 * Builds ICMP echo packets, filters what comes back and times one exchange over whatever
 * IEchoSocket the caller supplies. ExchangeEcho stamps the current tick into the packet, and each
 * packet received goes through ParseEchoReply, which hands that tick back for the round trip. The
 * only state kept between calls is the atomic sequence counter.
 */
#include "download/Ping.h"

#include <atomic>
#include <cstring>

#include "system/Platform.h"

namespace lm {

uint16_t InternetChecksum(const uint8_t* data, size_t length) {
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 1 < length; i += 2) {
        uint16_t word;
        std::memcpy(&word, data + i, 2);
        sum += word;
    }
    // An odd last byte goes into the first byte of a zeroed word, so it counts as if a zero byte
    // followed it.
    if (i < length) {
        uint16_t word = 0;
        std::memcpy(&word, data + i, 1);
        sum += word;
    }
    // Repeats because a fold can carry again: 0x1FFFF gives 0xFFFF + 1 = 0x10000, which folds once
    // more to 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

std::array<uint8_t, kEchoPacketSize> BuildEchoRequest(uint16_t identifier, uint16_t sequence,
                                                      uint32_t sendTime) {
    std::array<uint8_t, kEchoPacketSize> packet{};
    packet[0] = 8;  // echo request
    packet[1] = 0;
    std::memcpy(&packet[4], &identifier, 2);
    std::memcpy(&packet[6], &sequence, 2);
    std::memcpy(&packet[8], &sendTime, 4);
    // Must come after all other fields are set and while bytes 2 and 3 are still zero, since the
    // sum covers the checksum's own place.
    uint16_t checksum = InternetChecksum(packet.data(), packet.size());
    std::memcpy(&packet[2], &checksum, 2);
    return packet;
}

bool ParseEchoReply(const uint8_t* packet, size_t length, bool withIpHeader, uint16_t identifier,
                    bool checkIdentifier, uint16_t sequence, uint32_t* sendTime) {
    size_t offset = 0;
    if (withIpHeader) {
        if (length < 20)
            return false;
        // The low four bits count 32-bit words: a first byte of 0x45 gives 5 * 4 = 20 bytes.
        offset = static_cast<size_t>(packet[0] & 0x0F) * 4;
    }
    // Eight bytes of ICMP header plus the four of the send time, the furthest byte read below.
    if (length < offset + 12)
        return false;
    const uint8_t* icmp = packet + offset;
    if (icmp[0] != 0)
        return false;  // echo reply
    uint16_t replyId, replySeq;
    std::memcpy(&replyId, icmp + 4, 2);
    std::memcpy(&replySeq, icmp + 6, 2);
    if (replySeq != sequence || (checkIdentifier && replyId != identifier))
        return false;
    if (sendTime)
        std::memcpy(sendTime, icmp + 8, 4);
    return true;
}

bool ParseDottedIpv4(const std::string& text, std::array<uint8_t, 4>* address) {
    std::array<uint8_t, 4> bytes{};
    size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return false;
            ++pos;
        }
        size_t digits = 0;
        uint32_t value = 0;
        // The bound of four digits lets "0001" be read far enough to be rejected below, while
        // value cannot pass 9999 and overflow.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
            value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        bytes[part] = static_cast<uint8_t>(value);
    }
    if (pos != text.size())
        return false;
    if (address)
        *address = bytes;
    return true;
}

uint16_t NextPingSequence() {
    static std::atomic<uint16_t> counter{0};
    return static_cast<uint16_t>(counter.fetch_add(1) + 1);
}

bool ExchangeEcho(IEchoSocket& socket, bool raw, uint32_t timeoutMs, int32_t* roundTripMs) {
    const uint16_t identifier = static_cast<uint16_t>(platform::CurrentProcessId() & 0xFFFF);
    const uint16_t sequence = NextPingSequence();
    const uint32_t sent = platform::TickCount();
    const auto packet = BuildEchoRequest(identifier, sequence, sent);
    if (!socket.Send(packet.data(), packet.size()))
        return false;
    // Checked only between steps, so a wait begun just before timeoutMs may run up to one step
    // past it.
    while (platform::TickCount() - sent < timeoutMs) {
        uint8_t reply[256];
        const size_t got = socket.Receive(reply, sizeof(reply), kPingWaitStepMs);
        uint32_t echoed = 0;
        // Strangers' packets are skipped without restarting the timeout.
        if (got == 0 || !ParseEchoReply(reply, got, raw, identifier, raw, sequence, &echoed))
            continue;
        if (roundTripMs)
            *roundTripMs = static_cast<int32_t>(platform::TickCount() - echoed);
        return true;
    }
    return false;
}

}  // namespace lm
