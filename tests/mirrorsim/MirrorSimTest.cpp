// lumetra-mirrorsim as the engine tests and benchmarks see it: a real process
// on loopback addresses, checked byte by byte with raw sockets.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>

#include "SimHarness.h"
#include "support/TestSupport.h"

namespace lm::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// 3145745 bytes: the 17 beyond 3 MiB keep the end of the file off any round boundary.
constexpr size_t kSize = 3 * 1024 * 1024 + 17;
const char kName[] = "lumetra/LumetraPC_full.exe";
const std::string kPath = std::string("/download/") + kName;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Gives each test a scratch folder with the payload in it and a simulator that is not yet running.
// The folder is declared before the simulator, which is built from its path; members are
// constructed in that order and destroyed in reverse, so the folder outlives the process object.
class MirrorSim : public ::testing::Test {
protected:
    void SetUp() override {
        payload_ = MakePayload(kSize);
        WriteFileText(dir_.Path() / "payload.bin", payload_);
    }

    // Starts a farm whose mirrors are given as JSON objects without address;
    // mirror i gets the block address i + 1 and a free port.
    void StartFarm(std::vector<Json> mirrors, double maxSeconds = 60) {
        // Tests refer to a mirror by its index in the list, and Connect applies the same shift by
        // one to find its address. Port 0 asks for a free port, whose real number is known only
        // after the start.
        for (size_t i = 0; i < mirrors.size(); ++i) {
            mirrors[i]["address"] = BlockAddress(static_cast<int>(i) + 1);
            if (!mirrors[i].contains("port")) {
                mirrors[i]["port"] = 0;
            }
        }
        Json farm = {{"file", (dir_.Path() / "payload.bin").string()},
                     {"name", kName},
                     {"max_seconds", maxSeconds},
                     {"mirrors", mirrors}};
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(sim_.Start(farm), "READY");
    }

    void Connect(HttpConnection& conn, size_t mirror) {
        ASSERT_EQ(conn.Connect(BlockAddress(static_cast<int>(mirror) + 1), sim_.Port(mirror)), 0);
    }

    std::string Slice(size_t first, size_t count) const { return payload_.substr(first, count); }

    ScratchDir dir_;
    std::string payload_;
    SimProcess sim_{dir_.Path()};
};

// All requests share one connection, so every answer must end exactly where its headers say. A
// single byte too many or too few would shift the next answer and fail the cases after it.
TEST_F(MirrorSim, AnswersHeadRangesFlagAndUnknownPathsOnOneConnection) {
    StartFarm({Json::object()});
    HttpConnection conn;
    Connect(conn, 0);
    const std::string size = std::to_string(kSize);
    struct Case {
        const char* method;
        std::string path;
        std::string range;  // Range header value, empty = none
        int status;
        std::string body;
        std::string contentRange;
    };
    // An empty contentRange means that header is not compared. The order matters too, because the
    // log checks below pick entries by index: entry 1 is the request for bytes 0 to 99. Of the
    // ranges, "-10" means the last ten bytes, an end beyond the file is cut to the last byte, and
    // a start equal to the size gets 416.
    const Case cases[] = {
        {"HEAD", kPath, "", 200, "", ""},
        {"GET", kPath, "bytes=0-99", 206, Slice(0, 100), "bytes 0-99/" + size},
        {"GET", kPath, "bytes=3000000-", 206, Slice(3000000, kSize - 3000000),
         "bytes 3000000-" + std::to_string(kSize - 1) + "/" + size},
        {"GET", kPath, "bytes=-10", 206, Slice(kSize - 10, 10), ""},
        {"GET", kPath, "bytes=5-2000000000", 206, Slice(5, kSize - 5), ""},
        {"GET", kPath, "bytes=" + size + "-", 416, "", "bytes */" + size},
        {"GET", kPath, "bytes=9-3", 200, payload_, ""},  // invalid: ignored
        {"GET", kPath, "", 200, payload_, ""},
        {"GET", "/flag.php", "", 200, "1\n", ""},
        {"HEAD", "/download/other.exe", "", 404, "", ""},
        {"GET", "/", "", 404, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.range);
        ASSERT_TRUE(conn.Send(c.method, c.path, c.range.empty() ? "" : "Range: " + c.range + "\r\n"));
        bool head = std::string(c.method) == "HEAD";
        // The reader must be told about HEAD: the answer announces the full Content-Length but no
        // body follows, and waiting for one would hang.
        HttpResponse r = conn.Read(head);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.truncated);
        EXPECT_EQ(r.headers.count("transfer-encoding"), 0u);
        EXPECT_TRUE(r.body == c.body) << "body of " << r.body.size() << " bytes";
        if (!c.contentRange.empty()) {
            EXPECT_EQ(r.headers["content-range"], c.contentRange);
        }
        if (head && c.status == 200) {
            EXPECT_EQ(r.headers["content-length"], size);
            EXPECT_EQ(r.headers["accept-ranges"], "bytes");
        }
    }
    // The log is read only after the process has ended, so that the line of the last request is in
    // it.
    EXPECT_EQ(sim_.Stop(), 0);

    std::vector<Json> log = sim_.LogLines();
    ASSERT_EQ(log.size(), std::size(cases));
    EXPECT_EQ(log[1]["mirror"], BlockAddress(1));
    EXPECT_EQ(log[1]["port"], sim_.Port(0));
    EXPECT_EQ(log[1]["method"], "GET");
    EXPECT_EQ(log[1]["path"], kPath);
    // The log holds the range without its "bytes=" unit, and null when the request had none.
    EXPECT_EQ(log[1]["range"], "0-99");
    EXPECT_EQ(log[1]["status"], 206);
    EXPECT_EQ(log[1]["bytes"], 100);
    EXPECT_EQ(log[1]["complete"], true);
    EXPECT_TRUE(log[0]["range"].is_null());
    EXPECT_LE(log[1]["start"].get<double>(), log[1]["end"].get<double>());

    Json stats = Json::parse(ReadFileText(sim_.StatsPath()));
    // Only body bytes really sent are counted, so a HEAD adds nothing despite its Content-Length.
    // The cases sum to 100 + 145745 + 10 + 3145740 + 2 * 3145745 + 2 = 9583087.
    int64_t bodies = 0;
    for (const Case& c : cases) {
        bodies += static_cast<int64_t>(c.body.size());
    }
    EXPECT_EQ(stats["mirrors"][0]["requests"], std::size(cases));
    EXPECT_EQ(stats["mirrors"][0]["body_bytes"], bodies);
}

TEST_F(MirrorSim, FaultsThatShapeTheAnswer) {
    // One mirror per fault or pair of faults; the index passed to Connect below is the position in
    // this list.
    StartFarm({
        {{"refuse", true}},
        {{"size_offset", 7}, {"flag_body", "1"}},
        {{"ignore_range", true}},
        {{"corrupt", {{{"offset", 2000000}}, {{"offset", 10}, {"xor", 1}}}}},
        {{"fail_status", 500}, {"fail_after_bytes", 1000}},
        {{"size_offset", -17}},
    });
    HttpConnection refused;
    EXPECT_EQ(refused.Connect(BlockAddress(1), 80), ECONNREFUSED);

    {
        HttpConnection conn;
        Connect(conn, 1);
        conn.Send("HEAD", kPath);
        EXPECT_EQ(conn.Read(true).headers["content-length"], std::to_string(kSize + 7));
        conn.Send("GET", "/flag.php");
        EXPECT_EQ(conn.Read().body, "1");
        // The mirror claims seven bytes more than the file has, so an open range from three bytes
        // before the real end returns ten: three real ones and seven zeros.
        conn.Send("GET", kPath, "Range: bytes=" + std::to_string(kSize - 3) + "-\r\n");
        EXPECT_EQ(conn.Read().body, Slice(kSize - 3, 3) + std::string(7, '\0'));  // zero-padded view
    }
    {
        HttpConnection conn;
        Connect(conn, 2);
        // Asks for the second MiB only; a mirror that ignores ranges answers 200 with the whole
        // file and no Content-Range.
        conn.Send("GET", kPath, "Range: bytes=1048576-2097151\r\n");
        HttpResponse r = conn.Read();
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.headers.count("content-range"), 0u);
        EXPECT_TRUE(r.body == payload_);
    }
    {
        HttpConnection conn;
        Connect(conn, 3);
        conn.Send("GET", kPath);
        std::string body = conn.Read().body;
        ASSERT_EQ(body.size(), kSize);
        std::string expected = payload_;
        expected[10] = static_cast<char>(expected[10] ^ 1);
        // No "xor" was given for this offset, so the default 0xFF inverts the whole byte; offset
        // 10 flips just its lowest bit. The configuration lists the offsets in descending order,
        // which must not matter.
        expected[2000000] = static_cast<char>(expected[2000000] ^ 0xFF);
        EXPECT_TRUE(body == expected);
        // Three bytes with the damaged one in the middle: corruption follows the position in the
        // file, not the position in the answer, so a range sees the same damage as a full
        // download.
        conn.Send("GET", kPath, "Range: bytes=1999999-2000001\r\n");
        EXPECT_EQ(conn.Read().body, expected.substr(1999999, 3));
    }
    {
        HttpConnection conn;
        Connect(conn, 4);
        // This answer uses up the 1000 bytes exactly and still succeeds. From then on requests for
        // the file get 500, HEAD included, even though HEAD carries no body.
        conn.Send("GET", kPath, "Range: bytes=0-999\r\n");
        EXPECT_EQ(conn.Read().status, 206);
        conn.Send("HEAD", kPath);
        EXPECT_EQ(conn.Read(true).status, 500);
        conn.Send("GET", kPath);
        HttpResponse r = conn.Read();
        EXPECT_EQ(r.status, 500);
        EXPECT_EQ(r.headers["content-length"], "0");
    }
    {
        HttpConnection conn;
        Connect(conn, 5);
        conn.Send("HEAD", kPath);
        // 3145745 - 17 = 3145728, so this mirror reports a file of exactly 3 MiB.
        EXPECT_EQ(conn.Read(true).headers["content-length"], std::to_string(kSize - 17));
    }
}

// Range answers that say what they carry, but not what was asked; and redirects.
TEST_F(MirrorSim, RangeFaultsAndRedirects) {
    StartFarm({{{"range_short_by", 100}},
               {{"range_start_shift", 50}},
               {{"range_long_by", 30}},
               {{"redirect_to", "ftp://example.invalid/x"}}});
    // All three are asked for bytes 1000 to 1999. Short by 100 ends at 1899 with 900 bytes,
    // shifted by 50 moves both ends to 1050 and 2049 and keeps the length, and long by 30 ends at
    // 2029 with 1030 bytes.
    const struct {
        size_t mirror;
        std::string contentRange;
        std::string body;
    } cases[] = {
        {0, "bytes 1000-1899/" + std::to_string(kSize), Slice(1000, 900)},
        {1, "bytes 1050-2049/" + std::to_string(kSize), Slice(1050, 1000)},
        {2, "bytes 1000-2029/" + std::to_string(kSize), Slice(1000, 1030)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mirror);
        HttpConnection conn;
        Connect(conn, c.mirror);
        conn.Send("GET", kPath, "Range: bytes=1000-1999\r\n");
        HttpResponse r = conn.Read();
        EXPECT_EQ(r.status, 206);
        EXPECT_EQ(r.headers["content-range"], c.contentRange);
        // The length header matches the altered body, so the answer is complete as HTTP. Only a
        // comparison of Content-Range with the request reveals the fault.
        EXPECT_FALSE(r.truncated);
        EXPECT_EQ(r.body, c.body);
        conn.Send("GET", kPath);  // whole-file answers are left alone
        EXPECT_TRUE(conn.Read().body == payload_);
    }
    HttpConnection redirected;
    Connect(redirected, 3);
    // Both methods are redirected, and the target is handed out as configured, even with a scheme
    // other than http.
    for (const char* method : {"HEAD", "GET"}) {
        redirected.Send(method, kPath, "Range: bytes=0-9\r\n");
        HttpResponse r = redirected.Read(std::string(method) == "HEAD");
        EXPECT_EQ(r.status, 302) << method;
        EXPECT_EQ(r.headers["location"], "ftp://example.invalid/x") << method;
    }
    // Only the file is redirected; the flag page still answers as usual.
    redirected.Send("GET", "/flag.php");
    EXPECT_EQ(redirected.Read().body, "1\n");
}

TEST_F(MirrorSim, CloseAfterBytesCutsTheConnection) {
    // The budget runs on across answers: the first takes 100000 of the 150000 bytes, which leaves
    // 50000 for the second.
    StartFarm({{{"close_after_bytes", 150000}}});
    HttpConnection conn;
    Connect(conn, 0);
    conn.Send("GET", kPath, "Range: bytes=0-99999\r\n");
    EXPECT_EQ(conn.Read().body, Slice(0, 100000));  // within the budget: kept alive
    conn.Send("GET", kPath, "Range: bytes=100000-\r\n");
    HttpResponse r = conn.ReadHead();
    EXPECT_EQ(r.status, 206);
    // The head already announces the close, before the budget runs out in the middle of the body.
    EXPECT_EQ(r.headers["connection"], "close");
    // Asks for more than can come, so the result shows where the cut falls: at 50000 bytes, file
    // offset 150000.
    EXPECT_EQ(conn.ReadBody(kSize, 10s), Slice(100000, 50000));
    EXPECT_TRUE(conn.ClosedWithin(2s));
    sim_.Stop();
    EXPECT_EQ(sim_.LogLines().back()["complete"], false);
}

TEST_F(MirrorSim, BlackHoleAcceptsAndNeverAnswers) {
    StartFarm({{{"black_hole", true}}});
    HttpConnection conn;
    Connect(conn, 0);
    conn.Send("HEAD", kPath);
    EXPECT_TRUE(conn.Silent(500ms));
    EXPECT_EQ(sim_.Stop(), 0);  // a hanging connection does not keep it alive
    std::vector<Json> log = sim_.LogLines();
    ASSERT_EQ(log.size(), 1u);
    // Status 0 records a request that was read but never answered.
    EXPECT_EQ(log[0]["status"], 0);
}

TEST_F(MirrorSim, StallPausesEveryConnectionOfTheMirror) {
    // The threshold counts the bytes of the whole mirror, not of one connection, and a negative
    // duration means the stall never ends.
    StartFarm({{{"stall_after_bytes", 300000}, {"stall_seconds", 1}},
               {{"stall_after_bytes", 100000}, {"stall_seconds", -1}}});
    HttpConnection a;
    HttpConnection b;
    Connect(a, 0);
    Connect(b, 0);
    // Uses 200000 of the mirror's 300000 bytes on the first connection, so the second one stalls
    // after only 100000 of its own.
    a.Send("GET", kPath, "Range: bytes=0-199999\r\n");
    EXPECT_EQ(a.Read().body, Slice(0, 200000));
    b.Send("GET", kPath);
    ASSERT_EQ(b.ReadHead().status, 200);
    auto start = Clock::now();
    EXPECT_EQ(b.ReadBody(100000, 5s), Slice(0, 100000));  // the mirror's 300,000th byte
    EXPECT_TRUE(b.Silent(300ms));
    EXPECT_EQ(b.ReadBody(kSize - 100000, 10s), Slice(100000, kSize - 100000));
    // Slightly under the one second configured, because the clock starts after the head was read
    // and the stall may have begun a moment earlier.
    EXPECT_GE(SecondsSince(start), 0.9);

    HttpConnection forever;
    Connect(forever, 1);
    forever.Send("GET", kPath);
    ASSERT_EQ(forever.ReadHead().status, 200);
    // Waits two seconds for the full file but gets only what was sent before the endless stall.
    EXPECT_EQ(forever.ReadBody(kSize, 2s), Slice(0, 100000));
    EXPECT_TRUE(forever.Silent(500ms));  // neither data nor a close
}

TEST_F(MirrorSim, CapsAndDelaysHoldBytesBack) {
    // Lower bounds only: a cap may never be exceeded, whatever the machine.
    StartFarm({{{"bandwidth_bps", 200000}}, {{"connection_bps", 200000}}, {{"first_byte_delay_ms", 400}}});
    {
        auto start = Clock::now();
        HttpConnection a;
        HttpConnection b;
        Connect(a, 0);
        Connect(b, 0);
        a.Send("GET", kPath, "Range: bytes=0-149999\r\n");
        // Both requests are sent before either answer is read, so the two transfers compete for
        // the mirror's bandwidth.
        b.Send("GET", kPath, "Range: bytes=150000-299999\r\n");
        EXPECT_EQ(a.Read().body, Slice(0, 150000));
        EXPECT_EQ(b.Read().body, Slice(150000, 150000));
        // 300000 bytes at 200000 per second take 1.5 s, and the bound leaves 10 percent of slack.
        // Were the cap applied to each connection, both would finish after about 0.75 s and the
        // test would fail.
        EXPECT_GE(SecondsSince(start), 1.35);  // 300,000 bytes shared at 200,000 B/s
    }
    {
        auto start = Clock::now();
        HttpConnection a;
        Connect(a, 1);
        a.Send("GET", kPath, "Range: bytes=0-299999\r\n");
        EXPECT_EQ(a.Read().body, Slice(0, 300000));
        // The same sum for a single connection under its own cap: 300000 bytes, 1.5 s, less 10
        // percent.
        EXPECT_GE(SecondsSince(start), 1.35);
    }
    {
        auto start = Clock::now();
        HttpConnection a;
        Connect(a, 2);
        // The delay holds for the flag page as well, not just for the file. The bound sits 10 ms
        // below the configured 400.
        a.Send("GET", "/flag.php");
        EXPECT_EQ(a.Read().body, "1\n");
        EXPECT_GE(SecondsSince(start), 0.39);
    }
}

TEST_F(MirrorSim, StopsOnSignalAndOnItsDeadline) {
    // A limit of one second and no request to stop: the process must end by itself with exit code
    // 0 and still write its statistics.
    StartFarm({Json::object()}, 1.0);
    EXPECT_EQ(sim_.WaitExit(10s), 0);
    EXPECT_TRUE(Json::parse(ReadFileText(sim_.StatsPath()))["mirrors"].is_array());

    // Works in the same folder as the first farm, whose statistics have been read by now. Its
    // configuration sets no time limit, so here the signal is what ends it, again with exit code
    // 0.
    SimProcess second(dir_.Path());
    Json farm = {{"file", (dir_.Path() / "payload.bin").string()},
                 {"name", kName},
                 {"mirrors", {{{"address", BlockAddress(2)}, {"port", 0}}}}};
    ASSERT_EQ(second.Start(farm), "READY");
    EXPECT_EQ(second.Signal(SIGTERM), 0);
}

// A farm that can't be served must produce a line starting with "ERROR " in place of READY, and
// the process must then exit with code 2. The configurations are written out in full because
// StartFarm insists on READY.
TEST_F(MirrorSim, RejectsBadFarmsWithAnErrorLine) {
    const std::string file = (dir_.Path() / "payload.bin").string();
    const std::string address = BlockAddress(3);
    struct Case {
        const char* what;
        Json farm;
    };
    // The duplicate listener needs a fixed port: with port 0 each entry would get a free port of
    // its own and the two would not collide.
    const Case cases[] = {
        {"same listener twice",
         {{"file", file},
          {"name", kName},
          {"mirrors", {{{"address", address}, {"port", 18471}}, {{"address", address}, {"port", 18471}}}}}},
        {"missing payload",
         {{"file", file + ".missing"}, {"name", kName}, {"mirrors", {{{"address", address}}}}}},
        {"address not IPv4", {{"file", file}, {"name", kName}, {"mirrors", {{{"address", "localhost"}}}}}},
        {"no mirrors", {{"file", file}, {"name", kName}, {"mirrors", Json::array()}}},
        {"negative range fault",
         {{"file", file}, {"name", kName}, {"mirrors", {{{"address", address}, {"range_short_by", -1}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new process for each case, since the one before has already exited.
        SimProcess sim(dir_.Path());
        EXPECT_EQ(sim.Start(c.farm).rfind("ERROR ", 0), 0u);
        EXPECT_EQ(sim.WaitExit(10s), 2);
    }
}

}  // namespace
}  // namespace lm::test
