// Shared set-up of the tests that talk to the stand-in: a scratch home (so the
// debug settings file and the log folder are the test's own), a scratch
// temporary folder, and the process log written into the scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "system/Log.h"
#include "statistics/InstallReport.h"
#include "statistics/ReportEvents.h"
#include "statistics/ReportFixtures.h"
#include "statistics/StandinProcess.h"
#include "support/TestSupport.h"

namespace lm::test {

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(LogDir());
        std::filesystem::create_directories(Tmp());
        tmp_ = std::make_unique<ScopedEnv>(TempFolderVariable(), Tmp().string());
        GetLog()->InitLog((scratch_.Path() / "install.log").wstring());
    }
    void TearDown() override { GetLog()->InitLog(L""); }

    std::filesystem::path Documents() const { return scratch_.Path() / "Documents"; }
    std::filesystem::path LogDir() const { return Documents() / "Lumetra" / "Log"; }
    std::filesystem::path Tmp() const { return scratch_.Path() / "tmp"; }
    std::filesystem::path Out(const char* name = "standin") const { return scratch_.Path() / name; }
    std::string LogText() const { return ReadFileText(scratch_.Path() / "install.log"); }

    // A record that reports to the stand-in and asks it for the user data.
    std::unique_ptr<InstallReport> MakeReport(const StandinProcess& server) const {
        auto report =
            MakeFixtureReport(server.Url("/api/common_json_post/"), (LogDir() / "installEx.log").wstring());
        report->SetUserApiUrl(server.Url("/api/user/info"));
        report->SetCookieResult(0, 0);
        return report;
    }

    ScratchHome scratch_;  // the user's folders, and the test's other files
    std::unique_ptr<ScopedEnv> tmp_;
};

// The controller's side of the finish report.
class FakeFinishHost final : public IFinishReportHost {
public:
    explicit FakeFinishHost(InstallReport* report) : report_(report) {}
    InstallReport* GetInstallReport() override { return report_; }
    bool IsCookieStepFinished() override { return cookieStepFinished; }
    FinishOptions GetFinishOptions() override { return options; }
    void SetFinishReportDone(bool value) override { done = value; }

    FinishOptions options;
    std::atomic<bool> cookieStepFinished{true};
    std::atomic<bool> done{false};

private:
    InstallReport* report_;
};

}  // namespace lm::test
