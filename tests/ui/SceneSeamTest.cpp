// The scenes of the test seam, which show every page of the setup window
// without a download: what each scene name means, and the slow download the
// progress scenes show.
#include <gtest/gtest.h>

#include "controller/SetupIds.h"
#include "ui/setup/SceneSeam.h"

namespace lm {
namespace {

// Each row is one scene text and the fields ParseScene must fill from it. A number after the colon
// goes where the scene needs it: "progress:25" sets the download percent to 25, while
// "animation:500" sets the install permille to 500 and has the download already finished at 100.
TEST(SceneSeamTest, ScenesNameEveryPage) {
    struct Case {
        const char* text;
        bool ok;
        int page;
        int percent;
        bool finished;
        int phase;
        uint32_t permille;
    };
    const Case cases[] = {
        {"welcome", true, kWelcomePage, 0, false, kPhaseDownloading, 0},
        {"options", true, kWelcomePage, 0, false, kPhaseDownloading, 0},
        {"progress:25", true, kProgressPage, 25, false, kPhaseDownloading, 0},
        {"progress:100", true, kProgressPage, 100, false, kPhaseDownloading, 0},
        {"animation:500", true, kProgressPage, 100, true, kPhaseInstalling, 500},
        {"installed", true, kProgressPage, 100, true, kPhaseDone, 1000},
        {"failure", true, kFailurePage, 0, false, kPhaseDownloading, 0},
        {"install-failed", true, kFailurePage, 0, false, kPhaseDownloading, 0},
        {"finish", true, kFinishPage, 0, false, kPhaseDone, 1000},
        {"progress:101", false, 0, 0, false, 0, 0},
        {"progress", false, 0, 0, false, 0, 0},
        {"animation:-1", false, 0, 0, false, 0, 0},
        {"welcome:3", false, 0, 0, false, 0, 0},
        {"bogus", false, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        Scene scene;
        ASSERT_EQ(ParseScene(c.text, &scene), c.ok) << c.text;
        // For a refused text just the return value is checked; the zeros in those rows are fillers
        // and are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(scene.progress.page, c.page) << c.text;
        EXPECT_EQ(scene.progress.downloadPercent, c.percent) << c.text;
        EXPECT_EQ(scene.progress.downloadFinished, c.finished) << c.text;
        EXPECT_EQ(scene.progress.phase, c.phase) << c.text;
        EXPECT_EQ(scene.progress.installPermille, c.permille) << c.text;
        const std::string text = c.text;
        // The failure kind comes from the text instead of a column, so each accepted scene that is
        // not a failure is also checked for None.
        const FailureKind failure = text == "failure"          ? FailureKind::Download
                                    : text == "install-failed" ? FailureKind::Install
                                                               : FailureKind::None;
        EXPECT_EQ(scene.progress.failure, failure) << c.text;
    }
    // "welcome" and "options" have equal rows in the table above; the open panel is what tells
    // them apart.
    Scene options;
    ParseScene("options", &options);
    EXPECT_TRUE(options.optionsOpen);
    EXPECT_EQ(options.countdown, 30);
    EXPECT_FALSE(options.highContrast);

    // "+contrast" after any scene: the same scene in high contrast.
    Scene contrast;
    ASSERT_TRUE(ParseScene("progress:40+contrast", &contrast));
    EXPECT_TRUE(contrast.highContrast);
    EXPECT_EQ(contrast.progress.downloadPercent, 40);
    // The suffix needs a scene name before it and may appear once.
    EXPECT_FALSE(ParseScene("+contrast", &contrast));
    EXPECT_FALSE(ParseScene("welcome+contrast+contrast", &contrast));
}

TEST(SceneSeamTest, SceneDownloadMovesSlowlyAndNeverCompletes) {
    Scene scene;
    ASSERT_TRUE(ParseScene("progress:25", &scene));
    const DownloadInfo start = SceneDownloadInfo(scene, 0);
    EXPECT_EQ(start.fileSize, scene.total);
    // With no time elapsed the received bytes are exactly the scene's percent of the total: 25 %
    // is a quarter.
    EXPECT_EQ(start.received, scene.total / 4);
    ASSERT_EQ(start.items.size(), 4u);
    const DownloadInfo later = SceneDownloadInfo(scene, 4000);
    EXPECT_GT(later.received, start.received);
    // The integer division drops the fraction, so 25.9 % counts as 25 and passes, while 26.0 %
    // fails.
    EXPECT_LT(later.received * 100 / later.fileSize, 26u);  // still 25 % after four seconds
    // However long the scene stays open, a download that starts below 100 % must stop short of the
    // total.
    EXPECT_LT(SceneDownloadInfo(scene, 100000000).received, scene.total);

    // A scene that starts at 100 % is the exception: it has the whole file, whatever the elapsed
    // time passed here.
    ASSERT_TRUE(ParseScene("progress:100", &scene));
    EXPECT_EQ(SceneDownloadInfo(scene, 5000).received, scene.total);
}

}  // namespace
}  // namespace lm
