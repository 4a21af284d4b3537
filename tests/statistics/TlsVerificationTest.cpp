// Certificate and host-name verification stay on: a loopback HTTPS server with
// a throw-away certificate is refused unless that certificate is trusted and
// the name matches.
#include <cstdlib>

#include "statistics/NetFixture.h"
#include "statistics/WebStatsManager.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::StandinProcess;

// Gives each test a new self-signed certificate and key in its scratch folder. SetUp must have run
// before TlsArgs() is used, because it sets both paths.
class TlsVerificationTest : public test::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        cert_ = scratch_.Path() / "cert.pem";
        key_ = scratch_.Path() / "key.pem";
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
            "/CN=localhost "
            "-addext subjectAltName=DNS:localhost -keyout '" +
            key_.string() + "' -out '" + cert_.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::vector<std::string> TlsArgs() const {
        return {"--tls-cert", cert_.string(), "--tls-key", key_.string()};
    }

    fs::path cert_;
    fs::path key_;
};

TEST_F(TlsVerificationTest, ReportPostTrustsOnlyAVerifiedPeer) {
    // One server takes all three posts, so the record count at the end covers every case: three
    // attempts, one record.
    StandinProcess server(TlsArgs(), Out());
    ASSERT_TRUE(server.Ready());
    struct Case {
        const char* name;
        const char* host;
        bool trustCertificate;
        bool accepted;
    } cases[] = {
        {"untrusted certificate", "https://localhost", false, false},
        {"trusted certificate", "https://localhost", true, true},
        {"trusted certificate, other host name", "https://127.0.0.1", true, false},
    };
    for (const Case& c : cases) {
        const PostLimits limits{5000, 10000, c.trustCertificate ? cert_.string() : std::string()};
        EXPECT_EQ(PostReport(server.Url("/api/common_json_post/", c.host), "common_soft_install", "{}", "",
                             L"", limits),
                  c.accepted)
            << c.name;
    }
    EXPECT_EQ(server.Records("stats").size(), 1u);  // only the verified post reached the server
}

TEST_F(TlsVerificationTest, TokenServiceRefusesAnUntrustedPeer) {
    StandinProcess server(TlsArgs(), Out());
    ASSERT_TRUE(server.Ready());
    WebStatsConfig config;
    // No file in the scratch folder starts with this prefix, so no cached user data can stand in
    // for the refused answer.
    config.cacheDirectory = (scratch_.Path() / "no-cache-").string();
    config.apiUrl = server.Url("/api/user/info", "https://localhost");
    std::shared_ptr<IWebStatsManager> service;
    ASSERT_TRUE(CreateWebStatsManager(config, &service));
    service->SetLogCallback(WriteLog);
    service->StartCheckNewVersion();
    // The check runs on a worker; the user info, the log and the records are final only after this
    // join.
    service->JoinAll();
    EXPECT_EQ(service->GetUserInfo(), "");
    EXPECT_NE(LogText().find("error curl post: "), std::string::npos);
    EXPECT_TRUE(server.Records("user").empty());
}

}  // namespace
}  // namespace lm
