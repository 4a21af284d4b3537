// The engine's interface without a network: result-code names, argument
// checks, and the callback protocol of runs that end before any transfer.
// Runs natively and under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "download/IDownloader.h"
#include "download/Md5.h"
#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {
namespace {

TEST(DownloaderApiTest, ErrorAndStateNames) {
    EXPECT_EQ(DownloadErrorName(0), "NoError");
    EXPECT_EQ(DownloadErrorName(16), "DispatchFailError");
    EXPECT_EQ(DownloadErrorName(21), "CheckHashError");
    EXPECT_EQ(DownloadErrorName(22), "22");
    EXPECT_EQ(DownloadErrorName(-3), "-3");
    EXPECT_STREQ(ItemStateName(E_Status_Runing), "E_Status_Runing");
    EXPECT_STREQ(ItemStateName(E_Status_Succeed), "E_Status_Succeed");
}

// Records the end callbacks of one engine.
struct Recorder {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::vector<uint32_t>> ends;

    StatusCallback Callback() {
        return [this](int32_t status, uint32_t value1, uint32_t value2) {
            if (status == static_cast<int32_t>(DownloadStatus::Failed) ||
                status == static_cast<int32_t>(DownloadStatus::Finished)) {
                std::lock_guard<std::mutex> guard(lock);
                ends.push_back({static_cast<uint32_t>(status), value1, value2});
                changed.notify_all();
            }
            return 1;
        };
    }
    bool WaitForEnd() {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [this] { return !ends.empty(); });
    }
};

TEST(DownloaderApiTest, ArgumentChecks) {
    std::shared_ptr<IDownloader> engine;
    ASSERT_TRUE(CreateDownloader(&engine));
    EXPECT_FALSE(CreateDownloader(nullptr));
    EXPECT_EQ(engine->SetCallback(StatusCallback()), E_POINTER);
    EXPECT_EQ(engine->GetDownloadInfo(nullptr), E_POINTER);
    EXPECT_EQ(engine->StartWithManifestText(nullptr, 0, "x"), E_INVALIDARG);
    EXPECT_EQ(engine->GetStatus(), DownloadStatus::Idle);
    EXPECT_FALSE(engine->IsDownloading());
    EXPECT_TRUE(engine->GetAllUrlInfo().empty());
    EXPECT_EQ(engine->Stop(), S_OK);  // nothing started: nothing to end, no callback
}

TEST(DownloaderApiTest, UnparsableManifestEndsWithOneFailedCallback) {
    test::ScratchDir scratch;
    Recorder recorder;
    std::shared_ptr<IDownloader> engine;
    ASSERT_TRUE(CreateDownloader(&engine));
    ASSERT_EQ(engine->SetCallback(recorder.Callback()), S_OK);
    const std::string text = "<download version=";
    ASSERT_EQ(engine->StartWithManifestText(text.c_str(), text.size(), (scratch.Path() / "x.exe").string()),
              S_OK);
    ASSERT_TRUE(recorder.WaitForEnd());
    EXPECT_EQ(engine->GetErrorCode(), DownloadError::ConfigLoadError);
    EXPECT_EQ(engine->GetErrorName(), "ConfigLoadError");
    EXPECT_EQ(engine->GetStatus(), DownloadStatus::Failed);
    EXPECT_FALSE(engine->IsDownloading());
    // One engine serves one run.
    EXPECT_EQ(engine->StartWithManifestText(text.c_str(), text.size(), "y"), E_FAIL);
    engine->Stop();
    engine.reset();  // joins every engine thread: no callback can follow
    ASSERT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(recorder.ends[0], (std::vector<uint32_t>{4, 0, 0}));
}

// The save path already holds the complete file: no mirror is asked (the
// manifest's mirror does not even exist) and the run finishes with (5, 0, 1).
TEST(DownloaderApiTest, CompleteFileFinishesWithoutTransfer) {
    test::ScratchDir scratch;
    const std::string payload(3000, 'z');
    const auto savePath = scratch.Path() / "LumetraPC.exe";
    test::WriteFileText(savePath, payload);
    const std::string manifest =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><download size=\"3000\" version=\"1\">"
        "<url size=\"1\"><item_0 value=\"http://127.0.0.1:1/download/x.exe\"/></url>"
        "<hash size=\"2\"><item_0 value=\"" +
        Md5HexOfBuffer(payload.data(), payload.size()) + "\"/><item_1 value=\"" +
        Md5HexOfBuffer(payload.data(), payload.size()) + "\"/></hash></download>";
    Recorder recorder;
    std::shared_ptr<IDownloader> engine;
    ASSERT_TRUE(CreateDownloader(&engine));
    ASSERT_EQ(engine->SetCallback(recorder.Callback()), S_OK);
    ASSERT_EQ(engine->StartWithManifestText(manifest.c_str(), manifest.size(), savePath.string()), S_OK);
    ASSERT_TRUE(recorder.WaitForEnd());
    EXPECT_EQ(engine->GetErrorCode(), DownloadError::NoNeedDownload);
    EXPECT_EQ(engine->GetStatus(), DownloadStatus::Finished);
    // The digest the installer's hand-over checks the file against again.
    EXPECT_EQ(engine->GetFileHash(), Md5HexOfBuffer(payload.data(), payload.size()));
    ReleaseDownloaderAsync(std::move(engine));
    EXPECT_TRUE(WaitForReleasedDownloaders(30000));
    ASSERT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(recorder.ends[0], (std::vector<uint32_t>{5, 0, 1}));
    EXPECT_EQ(test::ReadFileText(savePath), payload);
}

// A user name outside the ANSI code page: the wide path reaches the file as it
// is (narrowed, "Дмитрий" would become "???????" on a Western system and the
// complete file would not be found).
TEST(DownloaderApiTest, CompleteFileIsFoundInAFolderOutsideTheCodePage) {
    test::ScratchDir scratch;
    // Built with the platform's own calls: natively the C++ library cannot
    // convert such a wide name under the tests' "C" locale.
    const std::wstring folder = JoinPath(scratch.WPath(), L"Дмитрий 王芳");
    ASSERT_TRUE(CreateDirectories(folder));
    const std::string payload(2000, 'w');
    const std::wstring savePath = JoinPath(folder, L"LumetraPC.exe");
    FILE* file = platform::OpenFile(savePath, "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(payload.data(), 1, payload.size(), file);
    std::fclose(file);
    const std::string digest = Md5HexOfBuffer(payload.data(), payload.size());
    const std::string manifest =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><download size=\"2000\" version=\"1\">"
        "<url size=\"1\"><item_0 value=\"http://127.0.0.1:1/download/x.exe\"/></url>"
        "<hash size=\"2\"><item_0 value=\"" +
        digest + "\"/><item_1 value=\"" + digest + "\"/></hash></download>";
    Recorder recorder;
    std::shared_ptr<IDownloader> engine;
    ASSERT_TRUE(CreateDownloader(&engine));
    ASSERT_EQ(engine->SetCallback(recorder.Callback()), S_OK);
    ASSERT_EQ(engine->StartWithManifestText(manifest.c_str(), manifest.size(), savePath), S_OK);
    ASSERT_TRUE(recorder.WaitForEnd());
    EXPECT_EQ(engine->GetErrorCode(), DownloadError::NoNeedDownload);
    ReleaseDownloaderAsync(std::move(engine));
    EXPECT_TRUE(WaitForReleasedDownloaders(30000));
    ASSERT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(recorder.ends[0], (std::vector<uint32_t>{5, 0, 1}));
}

// A record that does not fit the engine is refused before any mirror is asked.
TEST(DownloaderApiTest, BeginDownloadRefusesRecordsThatDoNotFit) {
    DownloadConfig good;
    good.savePath = "x.exe";
    good.size = 5;
    good.urls[0].url = "http://127.0.0.1:1/download/x.exe";
    good.urls[0].valid = true;
    DownloadConfig empty = good;
    empty.size = 0;
    DownloadConfig longPath = good;
    longPath.savePath = std::string(kMaxSavePathLength + 1, 'p');
    DownloadConfig longUrl = good;
    longUrl.urls[3].url = "http://h/" + std::string(kMaxUrlLength, 'u');
    const struct {
        const char* what;
        DownloadConfig config;
        DownloadError error;
    } cases[] = {
        {"size 0", empty, DownloadError::ConfigLoadFileSizeError},
        {"save path too long", longPath, DownloadError::ConfigLoadError},
        {"url too long", longUrl, DownloadError::ConfigLoadUrlError},
    };
    for (const auto& c : cases) {
        std::shared_ptr<IDownloader> engine;
        ASSERT_TRUE(CreateDownloader(&engine));
        EXPECT_EQ(engine->BeginDownload(c.config), E_INVALIDARG) << c.what;
        EXPECT_EQ(engine->GetErrorCode(), c.error) << c.what;
        EXPECT_EQ(engine->GetStatus(), DownloadStatus::Failed) << c.what;
        EXPECT_TRUE(engine->GetAllUrlInfo().empty()) << c.what;  // no mirror was asked
    }
}

TEST(DownloaderApiTest, ManifestFileThatCannotBeLoadedFailsWithoutCallback) {
    Recorder recorder;
    std::shared_ptr<IDownloader> engine;
    ASSERT_TRUE(CreateDownloader(&engine));
    ASSERT_EQ(engine->SetCallback(recorder.Callback()), S_OK);
    EXPECT_EQ(engine->StartWithManifestFile(L"/nonexistent/lumetra/manifest.xml", "x"), E_INVALIDARG);
    EXPECT_EQ(engine->GetErrorCode(), DownloadError::ConfigLoadError);
    engine.reset();
    EXPECT_TRUE(recorder.ends.empty());
}

}  // namespace
}  // namespace lm
