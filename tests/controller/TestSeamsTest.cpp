// The environment-driven seams: each variable replaces its one answer and
// leaves every other call to the real service or view.
#include <gtest/gtest.h>

#include "ControllerFakes.h"
#include "controller/SetupIds.h"
#include "controller/TestSeams.h"
#include "system/Platform.h"

namespace lm {
namespace {

using test::ScopedEnv;

// The expected numbers are the defaults of ControllerConfig and the answers of the rig's fakes. A
// seam variable already set in the environment would change them.
TEST(TestSeamsTest, WithoutVariablesEverythingPassesThrough) {
    test::ControllerRig rig;
    SetupServices services;
    services.system = rig.system;
    services.shell = rig.shell;
    ControllerConfig config;
    // The services and the configuration are changed in place, while the view comes back as a new
    // object. Questions must go through that object, not through rig.view, for the seams to apply.
    std::unique_ptr<ISetupView> view = ApplyTestSeams(rig.view, services, config);
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(config.countdownFrom, 30);
    EXPECT_EQ(config.finishHoldMs, 0u);
    EXPECT_TRUE(config.reportUrl.empty());
    EXPECT_TRUE(config.userApiUrl.empty());
    EXPECT_EQ(config.launch.progressRelay, 0);
    EXPECT_EQ(services.system->FreeSpaceMb(L'C'), 50000u);
    EXPECT_EQ(services.shell->OpenUrl("http://127.0.0.1/x"), 42);
    // The returned 42 alone would not show who answered; the fake's own list proves that the call
    // reached it.
    EXPECT_EQ(rig.shell->urls.size(), 1u);
    BoxContent box;
    box.kind = QuestionKind::Quit;
    rig.view.defaultAnswer = BoxAnswer::First;
    EXPECT_EQ(view->AskQuestion(box), BoxAnswer::First);
    EXPECT_EQ(rig.view.Boxes().size(), 1u);
}

TEST(TestSeamsTest, VariablesReplaceSingleAnswers) {
    test::ControllerRig rig;
    const std::filesystem::path urlLog = rig.scratch.Path() / "urls.txt";
    const std::filesystem::path manifest = rig.scratch.Path() / "manifest.xml";
    test::WriteFileText(manifest, "<download version=\"1\"/>");
    // The variables are set before ApplyTestSeams runs and stay set until the test ends, so it
    // does not matter whether a seam reads its variable at once or on a call.
    ScopedEnv refuse("LUMETRA_SEAM_REFUSE_ELEVATION", "2");
    ScopedEnv quit("LUMETRA_SEAM_ANSWER_QUIT", "second");
    ScopedEnv notice("LUMETRA_SEAM_ANSWER_NOTICE", "first");
    ScopedEnv urls("LUMETRA_SEAM_URL_LOG", urlLog.string());
    ScopedEnv system("LUMETRA_SEAM_SYSTEM", "6.1.7601");
    ScopedEnv system64("LUMETRA_SEAM_SYSTEM64", "0");
    ScopedEnv freeMb("LUMETRA_SEAM_FREE_MB", "0");
    ScopedEnv manifestFile("LUMETRA_SEAM_MANIFEST", manifest.string());
    ScopedEnv picker("LUMETRA_SEAM_PICKER", "cancel");
    ScopedEnv countdown("LUMETRA_SEAM_COUNTDOWN", "3");
    ScopedEnv hold("LUMETRA_SEAM_FINISH_HOLD_MS", "4000");
    // One base address without a trailing slash yields both service addresses; the paths checked
    // below are appended to it.
    ScopedEnv standin("LUMETRA_SEAM_SERVICES", "http://127.0.0.1:5555");
    ScopedEnv relay("LUMETRA_SEAM_RELAY", "SeamRelay");

    SetupServices services;
    services.system = rig.system;
    services.shell = rig.shell;
    ControllerConfig config;
    std::unique_ptr<ISetupView> view = ApplyTestSeams(rig.view, services, config);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(config.countdownFrom, 3);
    EXPECT_EQ(config.finishHoldMs, 4000u);
    EXPECT_EQ(config.reportUrl, "http://127.0.0.1:5555/api/common_json_post/");
    EXPECT_EQ(config.userApiUrl, "http://127.0.0.1:5555/api/user/info");
    // Naming a relay also switches it on: the setting is 0 without the variable.
    EXPECT_EQ(config.launch.progressRelay, 1);
    EXPECT_EQ(config.launch.relayName, L"SeamRelay");

    // Two refusals, then the real launch.
    EXPECT_EQ(services.shell->LaunchElevated(L"a.exe", L"").error, kErrorCancelled);
    EXPECT_EQ(services.shell->LaunchElevated(L"a.exe", L"").error, kErrorCancelled);
    EXPECT_TRUE(services.shell->LaunchElevated(L"a.exe", L"").ok);
    // Three calls but one recorded launch: the two refusals were answered without reaching the
    // real shell.
    EXPECT_EQ(rig.shell->launches.size(), 1u);

    EXPECT_EQ(services.shell->OpenUrl("http://127.0.0.1/thank-you/?a=1"), 42);
    // The address went to the log file instead of the shell, yet the caller still gets 42, the
    // same result as a real opening in this rig.
    EXPECT_TRUE(rig.shell->urls.empty());
    EXPECT_EQ(test::ReadFileText(urlLog), "http://127.0.0.1/thank-you/?a=1\n");

    std::wstring picked;
    uint32_t error = 0;
    EXPECT_FALSE(services.shell->PickFolder(0, L"t", L"i", picked, error));

    NtVersion version;
    // "6.1.7601" is split at its dots into major, minor and build.
    ASSERT_TRUE(services.system->GetVersion(version));
    EXPECT_EQ(version.major, 6u);
    EXPECT_EQ(version.minor, 1u);
    EXPECT_EQ(version.build, 7601u);
    EXPECT_FALSE(services.system->IsSystem64());
    // Zero is a real answer here, not a missing one; the fake would have said 50000.
    EXPECT_EQ(services.system->FreeSpaceMb(L'C'), 0u);
    std::string text;
    ASSERT_TRUE(services.system->LoadResourceText(kManifestResourceX64, L"xml", text));
    EXPECT_EQ(text, "<download version=\"1\"/>");
    ASSERT_TRUE(services.system->LoadResourceText(kVersionTextX64, L"txt", text));
    EXPECT_EQ(text, "1.3.3.7 official (04/02/2024)");  // other resources stay the program's

    BoxContent box;
    box.kind = QuestionKind::Quit;
    EXPECT_EQ(view->AskQuestion(box), BoxAnswer::Second);
    box.kind = QuestionKind::Notice;
    // The notice is answered by its variable and opens no box, which the count at the end
    // confirms.
    view->ShowNotice(box);
    box.kind = QuestionKind::ElevationRefused;  // no variable: the window asks
    rig.view.defaultAnswer = BoxAnswer::First;
    EXPECT_EQ(view->AskQuestion(box), BoxAnswer::First);
    // Of the three boxes asked for, only the refused elevation reached the window.
    EXPECT_EQ(rig.view.Boxes().size(), 1u);
}

}  // namespace
}  // namespace lm
