#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "download/Integrity.h"
#include "download/Md5.h"
#include "download/MirrorProbe.h"
#include "download/Ping.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

// A file of 2.5 segments and its manifest digests.
struct Fixture {
    test::ScratchDir scratch;
    std::string content;
    std::string whole;
    std::vector<std::string> segments;

    Fixture() {
        content.resize(kSegmentSize * 5 / 2);
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 7 + i / 4096);
        whole = Md5HexOfBuffer(content.data(), content.size());
        for (size_t offset = 0; offset < content.size(); offset += kSegmentSize) {
            size_t length = std::min<size_t>(kSegmentSize, content.size() - offset);
            segments.push_back(Md5HexOfBuffer(content.data() + offset, length));
        }
    }
    std::wstring Write(const std::string& data) {
        test::WriteFileText(scratch.Path() / "f.bin", data);
        return scratch.File("f.bin");
    }
};

TEST(IntegrityTest, VerifyOutcomes) {
    Fixture f;
    Verification v = VerifyFile(f.Write(f.content), f.whole, f.segments);
    EXPECT_EQ(v.result, VerifyResult::Passed);

    std::string bad = f.content;
    bad[5000000 % bad.size()] ^= 1;  // 5,000,000 mod 2.5 MiB lies in segment 2
    bad[10] ^= 1;
    v = VerifyFile(f.Write(bad), f.whole, f.segments);
    EXPECT_EQ(v.result, VerifyResult::Mismatch);
    EXPECT_EQ(v.badSegments, (std::vector<size_t>{0, 2}));

    // Every segment matches, only the whole-file digest of the manifest is wrong: accepted.
    v = VerifyFile(f.Write(f.content), "00000000000000000000000000000000", f.segments);
    EXPECT_EQ(v.result, VerifyResult::Passed);

    // One segment digest too many: a mismatch without any segment to repair.
    std::vector<std::string> extra = f.segments;
    extra.push_back(extra.back());
    v = VerifyFile(f.Write(bad), f.whole, extra);
    EXPECT_EQ(v.result, VerifyResult::Mismatch);
    EXPECT_TRUE(v.countMismatch);
    EXPECT_TRUE(v.badSegments.empty());

    v = VerifyFile(f.scratch.File("missing.bin"), f.whole, f.segments);
    EXPECT_TRUE(v.missingFile);
    EXPECT_EQ(v.result, VerifyResult::Mismatch);
}

std::string Cased(std::string hex, bool lower, bool mixed) {
    for (size_t i = 0; i < hex.size(); ++i) {
        if (lower || (mixed && i % 2 == 1))
            hex[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[i])));
    }
    return hex;
}

// A manifest's digests in lower or mixed case are the same digests: the file
// verifies, and a bad segment is found all the same.
TEST(IntegrityTest, DigestCaseDoesNotMatter) {
    Fixture f;
    const std::wstring good = f.Write(f.content);
    const struct {
        const char* what;
        bool lower;
        bool mixed;
        bool wholeWrong;  // only the segments can decide
    } cases[] = {
        {"lower", true, false, false},
        {"mixed", false, true, false},
        {"lower segments", true, false, true},
        {"mixed segments", false, true, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> segments;
        for (const auto& s : f.segments)
            segments.push_back(Cased(s, c.lower, c.mixed));
        const std::string whole = c.wholeWrong ? std::string(32, '0') : Cased(f.whole, c.lower, c.mixed);
        Verification v = VerifyFile(good, whole, segments);
        EXPECT_EQ(v.result, VerifyResult::Passed) << c.what;
        EXPECT_TRUE(v.badSegments.empty()) << c.what;
    }
    std::string bad = f.content;
    bad[kSegmentSize + 3] ^= 1;
    std::vector<std::string> lower;
    for (const auto& s : f.segments)
        lower.push_back(Cased(s, true, false));
    Verification v = VerifyFile(f.Write(bad), Cased(f.whole, true, false), lower);
    EXPECT_EQ(v.result, VerifyResult::Mismatch);
    EXPECT_EQ(v.badSegments, (std::vector<size_t>{1}));
}

TEST(IntegrityTest, SegmentBoundsAndLedger) {
    EXPECT_EQ(SegmentOf(4, 191950008).start, 4194304u);
    EXPECT_EQ(SegmentOf(4, 191950008).end, 5242879u);
    EXPECT_EQ(SegmentOf(183, 191950008).end, 191950007u);  // the last one is shorter

    RepairLedger ledger;
    EXPECT_EQ(ledger.Rounds(4), 0);
    for (int i = 0; i < kMaxRepairRounds; ++i) {
        EXPECT_FALSE(ledger.Exhausted(4));
        ledger.Record(4, "u" + std::to_string(i));
    }
    EXPECT_TRUE(ledger.Exhausted(4));
    EXPECT_FALSE(ledger.Exhausted(5));
    EXPECT_EQ(ledger.UrlsOf(4).front(), "u0");
}

TEST(PingPacketTest, EchoRequestAndReply) {
    auto packet = BuildEchoRequest(0x1234, 7, 0xA0B0C0D0u);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    EXPECT_EQ(InternetChecksum(packet.data(), packet.size()), 0);  // a valid checksum sums to zero
    for (size_t i = 12; i < packet.size(); ++i)
        EXPECT_EQ(packet[i], 0) << i;

    // The reply as a raw socket receives it: a 20-byte IPv4 header in front.
    std::vector<uint8_t> reply(20, 0);
    reply[0] = 0x45;
    reply.insert(reply.end(), packet.begin(), packet.end());
    reply[20] = 0;  // echo reply
    uint32_t sent = 0;
    EXPECT_TRUE(ParseEchoReply(reply.data(), reply.size(), true, 0x1234, true, 7, &sent));
    EXPECT_EQ(sent, 0xA0B0C0D0u);
    EXPECT_FALSE(ParseEchoReply(reply.data(), reply.size(), true, 0x1234, true, 8, &sent));  // other sequence
    EXPECT_FALSE(ParseEchoReply(reply.data(), reply.size(), true, 0x4321, true, 7, &sent));  // other process
    EXPECT_TRUE(ParseEchoReply(reply.data() + 20, packet.size(), false, 0x4321, false, 7, &sent));
    EXPECT_FALSE(ParseEchoReply(packet.data(), packet.size(), false, 0x1234, true, 7, &sent));  // our request
    EXPECT_FALSE(ParseEchoReply(reply.data(), 25, true, 0x1234, true, 7, &sent));               // truncated
}

TEST(PingPacketTest, DottedAddresses) {
    std::array<uint8_t, 4> address{};
    ASSERT_TRUE(ParseDottedIpv4("127.10.0.250", &address));
    EXPECT_EQ(address, (std::array<uint8_t, 4>{127, 10, 0, 250}));
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.x", "mirror.example", "1.2.3.4:80"})
        EXPECT_FALSE(ParseDottedIpv4(bad, nullptr)) << bad;
}

// What an ICMP socket may hand back after our request went out.
enum class Heard { OwnRequest, OtherSequence, OtherIdentifier, Reply };

// Builds each packet it hands out from the request it was sent.
class ScriptedEchoSocket final : public IEchoSocket {
public:
    ScriptedEchoSocket(bool raw, std::vector<Heard> script) : raw_(raw), script_(std::move(script)) {}
    bool Send(const uint8_t* packet, size_t length) override {
        request_.assign(packet, packet + length);
        return true;
    }
    size_t Receive(uint8_t* buffer, size_t size, uint32_t) override {
        if (next_ >= script_.size())
            return 0;
        std::vector<uint8_t> icmp = request_;
        const Heard heard = script_[next_++];
        if (heard != Heard::OwnRequest)
            icmp[0] = 0;  // echo reply
        if (heard == Heard::OtherSequence)
            icmp[6] ^= 1;
        if (heard == Heard::OtherIdentifier)
            icmp[4] ^= 1;
        std::vector<uint8_t> packet;
        if (raw_) {
            packet.assign(20, 0);
            packet[0] = 0x45;  // IPv4, 20-byte header
        }
        packet.insert(packet.end(), icmp.begin(), icmp.end());
        std::memcpy(buffer, packet.data(), std::min(size, packet.size()));
        return packet.size();
    }
    size_t HeardCount() const { return next_; }

private:
    bool raw_;
    std::vector<Heard> script_;
    std::vector<uint8_t> request_;
    size_t next_ = 0;
};

// The reply loop both platforms share: a raw socket also hears our own request
// and other processes' echoes; a datagram socket's identifier is the kernel's.
TEST(PingPacketTest, ExchangeEchoTakesOnlyItsOwnReply) {
    const struct {
        const char* what;
        bool raw;
        std::vector<Heard> script;
        bool answered;
        size_t heard;
    } cases[] = {
        {"raw: noise first",
         true,
         {Heard::OwnRequest, Heard::OtherSequence, Heard::OtherIdentifier, Heard::Reply},
         true,
         4},
        {"raw: another process only", true, {Heard::OtherIdentifier}, false, 1},
        {"datagram: kernel identifier", false, {Heard::OtherIdentifier}, true, 1},
        {"datagram: other sequence only", false, {Heard::OtherSequence}, false, 1},
    };
    for (const auto& c : cases) {
        ScriptedEchoSocket socket(c.raw, c.script);
        int32_t roundTrip = -1;
        EXPECT_EQ(ExchangeEcho(socket, c.raw, 20, &roundTrip), c.answered) << c.what;
        EXPECT_EQ(socket.HeardCount(), c.heard) << c.what;
        if (c.answered) {
            EXPECT_GE(roundTrip, 0) << c.what;
        }
    }
}

// Loopback answers echo requests (natively as root through the raw socket,
// under Wine through the raw socket or the system's echo service).
TEST(PingPacketTest, LoopbackAnswers) {
    int32_t roundTrip = -1;
    ASSERT_TRUE(PingHost("127.0.0.1", kPingTimeoutMs, &roundTrip));
    EXPECT_GE(roundTrip, 0);
    EXPECT_LT(roundTrip, static_cast<int32_t>(kPingTimeoutMs));
}

// A mirror URL with a port is pinged by its host: the port is no part of the
// name to resolve or the address to ping.
TEST(PingPacketTest, MirrorUrlWithPortPingsItsHost) {
    if (!PingEnabled())
        GTEST_SKIP() << "no pings on this system version";
    for (const char* url : {"http://127.0.0.1:8080/download/x.exe", "https://localhost:8443/download/x.exe",
                            "http://127.0.0.1/download/x.exe"}) {
        int32_t roundTrip = -1;
        EXPECT_TRUE(CheckPing(url, &roundTrip)) << url;
        EXPECT_GE(roundTrip, 0) << url;
    }
}

}  // namespace
}  // namespace lm
