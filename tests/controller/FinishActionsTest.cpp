// Whether an installation is new (which decides the thank-you page) and
// whether the previous edition is installed (which decides which page), from
// the install folder, the uninstall entries and the user's AppData folder.
#include <gtest/gtest.h>

#include <functional>

#include "ControllerFakes.h"
#include "controller/FinishActions.h"
#include "localisation/LogCapture.h"
#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {
namespace {

using test::Logged;

// FinishActions over a fake system whose folders live in a scratch folder.
struct FinishRig {
    // The member initialisers below have already run when this body starts, so services takes the
    // very fakes the rig holds. A test can therefore change system or read shell after
    // construction and meet the same objects that FinishActions works with.
    FinishRig() {
        profile.registryKey = "LumetraKey";
        product.productName = "Lumetra PC";
        product.productVersion = "1.3.3.7";
        product.isX64 = true;  // the uninstall entry is "LumetraKey (x64)"
        services.system = system;
        services.shell = shell;
    }
    // Only builds the path. The folder does not exist until a case creates it.
    std::wstring InstallDir() const { return JoinPath(system->programFiles, L"Lumetra PC"); }
    // Builds a new FinishActions on every call, so a case must finish its changes to the rig
    // before calling this. What has to outlast the temporary object is read from the rig
    // afterwards, as with facts and shell->urls.
    FinishActions Actions() { return FinishActions(services, profile, launch, product, facts); }

    // Must stay above system: members are initialised in the order they are declared, and the fake
    // system is given this folder's path.
    test::ScratchDir scratch;
    std::shared_ptr<test::FakeSystem> system = std::make_shared<test::FakeSystem>(scratch.Path());
    std::shared_ptr<test::FakeShell> shell = std::make_shared<test::FakeShell>();
    test::TestProfile profile;
    LaunchOptions launch;
    ProductFacts product;
    FinishFactsStore facts;
    SetupServices services;
};

TEST(FinishActionsTest, NewInstallOnlyWithoutAnyTraceOfAnEarlierOne) {
    struct Case {
        const char* name;
        // Changes a fresh rig before IsNewInstall is asked.
        std::function<void(FinishRig&)> arrange;
        bool isNew;
        // A line that must be in the log; null leaves the log unchecked.
        const char* logLine;
    };
    // Makes a real folder below the scratch folder and returns its full path. It uses EXPECT_TRUE
    // because the ASSERT macros return without a value, which a lambda returning a path cannot do.
    const auto folder = [](FinishRig& r, const std::wstring& name) {
        const std::wstring path = JoinPath(r.scratch.WPath(), name);
        EXPECT_TRUE(CreateDirectories(path));
        return path;
    };
    const Case cases[] = {
        {"nothing there", [](FinishRig&) {}, true, "Don't find install path for old version.\n"},
        {"an uninstaller in the install folder",
         [](FinishRig& r) {
             // The folder has to be there before the file can be written into it. A failed ASSERT
             // here leaves only the lambda, and the loop still goes on to its check.
             ASSERT_TRUE(CreateDirectories(r.InstallDir()));
             test::WriteFileText(std::filesystem::path(r.InstallDir()) / "uninstall.exe", "MZ");
         },
         false, "IsNewInstall : bHasOldVersion(1).\n"},
        {"the uninstall entry names a folder that is there",
         [&folder](FinishRig& r) { r.system->installLocations["LumetraKey (x64)"] = folder(r, L"Old PC"); },
         false, "IsNewInstall : bHasOldVersion(0).\n"},
        {"the uninstall entry names a folder outside the code page",
         [&folder](FinishRig& r) {
             // Cyrillic and Chinese letters together: a path squeezed through a code page that
             // lacks them would no longer name the folder just created, and the installation would
             // wrongly count as new.
             r.system->installLocations["LumetraKey (x64)"] = folder(r, L"Дмитрий 王芳");
         },
         false, "IsNewInstall : bHasOldVersion(0).\n"},
        {"the uninstall entry names a folder that is gone",
         [](FinishRig& r) {
             // The path is built but never created, so an entry alone is not enough: the folder it
             // names must exist.
             r.system->installLocations["LumetraKey (x64)"] = JoinPath(r.scratch.WPath(), L"Gone");
         },
         true, nullptr},
        {"only the other build's entry",
         [&folder](FinishRig& r) { r.system->installLocations["LumetraKey"] = folder(r, L"Old PC"); }, true,
         "Don't find install path for old version.\n"},
        {"the product's AppData folder",
         [](FinishRig& r) { ASSERT_TRUE(CreateDirectories(JoinPath(r.system->appData, L"Lumetra"))); }, false,
         "IsNewInstall : appdata folder\n"},
        {"another product's AppData folder",
         [](FinishRig& r) { ASSERT_TRUE(CreateDirectories(JoinPath(r.system->appData, L"Other"))); }, true,
         nullptr},
    };
    // The rig is made anew for every row, so folders and uninstall entries of one case cannot
    // decide the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        FinishRig rig;
        c.arrange(rig);
        EXPECT_EQ(rig.Actions().IsNewInstall(rig.InstallDir()), c.isNew);
        if (c.logLine) {
            EXPECT_TRUE(Logged(log.Take(), c.logLine));
        }
    }
}

TEST(FinishActionsTest, OlderEditionFromEitherOfItsUninstallEntries) {
    struct Case {
        const char* name;
        std::string previousKey;
        const char* entry;  // the uninstall entry that names a folder; null: none
        bool hasOlder;
    };
    const Case cases[] = {
        {"the 32-bit entry", "Lumetra Old", "Lumetra Old", true},
        {"the 64-bit entry", "Lumetra Old", "Lumetra Old (x64)", true},
        {"no entry", "Lumetra Old", nullptr, false},
        {"another product's entry", "Lumetra Old", "Lumetra Older", false},
        {"the profile names no previous edition", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinishRig rig;
        rig.profile.previousKey = c.previousKey;
        // Only a null entry leaves installLocations untouched. The folder written here is never
        // created by the test, yet true is expected for the first two rows: unlike IsNewInstall,
        // this answer rests on the entry. "Lumetra Older" shows that a key which merely begins
        // with previousKey does not count.
        if (c.entry)
            rig.system->installLocations[c.entry] = L"C:\\Lumetra Old";
        EXPECT_EQ(rig.Actions().HasOlderEdition(), c.hasOlder);
    }
}

// The page after the installation: none over an earlier installation, the
// "upgraded" page of the build over the previous edition, else the plain one.
TEST(FinishActionsTest, ThankYouPageByWhatWasThereBefore) {
    struct Case {
        bool isNew, hasOlder, x64Build;
        const char* page;  // the address's start; null: no page
    };
    // The first two rows differ only in hasOlder and both expect no page, so isNew is decisive
    // before the edition matters.
    const Case cases[] = {
        {false, false, true, nullptr},
        {false, true, true, nullptr},
        {true, false, true, "https://lumetra.example/thank-you/x64/?"},
        {true, false, false, "https://lumetra.example/thank-you/x86/?"},
        {true, true, true, "https://lumetra.example/upgraded/x64/?"},
        {true, true, false, "https://lumetra.example/upgraded/x86/?"},
    };
    for (const Case& c : cases) {
        // Names the row by its three flags: new, no older edition and x64 gives "101".
        SCOPED_TRACE(std::to_string(c.isNew) + std::to_string(c.hasOlder) + std::to_string(c.x64Build));
        FinishRig rig;
        rig.product.isX64 = c.x64Build;
        // The return value tells whether a page was opened, and the fake shell's list of addresses
        // must agree with it.
        EXPECT_EQ(rig.Actions().ShowFinishWebPage(c.isNew, c.hasOlder), c.page != nullptr);
        if (!c.page) {
            EXPECT_TRUE(rig.shell->urls.empty());
            continue;
        }
        // Fatal, because the next line reads element 0.
        ASSERT_EQ(rig.shell->urls.size(), 1u);
        const std::string& url = rig.shell->urls[0];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(url.rfind(c.page, 0), 0u) << url;
        // The ampersands on both sides make the whole parameter match, not just part of a longer
        // value.
        EXPECT_NE(url.find(c.hasOlder ? "&c_ad=_lumetra_photo_enhancer_intsall_old&"
                                      : "&c_ad=_lumetra_photo_enhancer_thankyou&"),
                  std::string::npos)
            << url;
        EXPECT_NE(url.find("&mode=online&version=1.3.3.7"), std::string::npos) << url;
        // The FinishActions object is gone by now, so the result must have reached the rig's own
        // store.
        EXPECT_EQ(rig.facts.Get().thankYouResult, 42);
    }
}

}  // namespace
}  // namespace lm
