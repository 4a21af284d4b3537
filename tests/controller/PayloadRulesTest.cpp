// The full installer's command line, its progress texts, the verdict on its
// end, and the product's start arguments.
#include <gtest/gtest.h>

#include "controller/PayloadRules.h"
#include "controller/ProductStartRules.h"
#include "controller/ProgressChannel.h"
#include "system/Platform.h"

namespace lm {
namespace {

// Pins the rules around the full installer's run as inputs with the exact result expected,
// starting no process. The channel name made from the product name is handed over in the command
// line's /output_progress switch, and the text that comes back is parsed into a number. Facts
// about the installer's end become a verdict, and the product's start is built from its folder,
// option and source. The tests share no state.
TEST(PayloadCommandTest, ChannelNameIsTheProductNamesDigest) {
    EXPECT_EQ(ProgressChannelName("Lumetra PC"), L"3897089F635F738B14F82CDC35221384");
}

// The whole string is compared, so order and single spaces count: the fixed switches, /desktop if
// asked for, the quoted folder, /option, /source. An empty option or source drops its switch,
// independently of the other.
TEST(PayloadCommandTest, CommandLineInItsOrder) {
    const std::wstring head = L"/start_mode_online /very_silent /output_progress:CHAN";
    struct Case {
        bool desktop;
        std::wstring dir;
        std::string option, source;
        std::wstring expected;
    };
    const Case cases[] = {
        {true, L"C:\\Program Files\\Lumetra PC", "", "",
         head + L" /desktop /install_path\"C:\\Program Files\\Lumetra PC\""},
        {false, L"C:\\Program Files\\Lumetra PC", "", "",
         head + L" /install_path\"C:\\Program Files\\Lumetra PC\""},
        {true, L"D:\\Apps", "setup", "news_letter",
         head + L" /desktop /install_path\"D:\\Apps\" /option:setup /source:news_letter"},
        {false, L"D:\\Apps", "", "news", head + L" /install_path\"D:\\Apps\" /source:news"},
        {false, L"D:\\Apps", "setup", "", head + L" /install_path\"D:\\Apps\" /option:setup"},
        // A trailing backslash would escape the closing quote and swallow the next switches.
        {false, L"D:\\", "setup", "", head + L" /install_path\"D:\\\\\" /option:setup"},
        {false, L"D:\\Apps\\Lumetra PC\\", "", "", head + L" /install_path\"D:\\Apps\\Lumetra PC\\\\\""},
    };
    for (const Case& c : cases) {
        PayloadCommand command;
        command.channelName = L"CHAN";
        command.desktopShortcut = c.desktop;
        command.installDir = c.dir;
        command.option = c.option;
        command.source = c.source;
        EXPECT_EQ(BuildPayloadCommandLine(command), c.expected) << platform::WideToAnsi(c.dir);
    }
}

// The result is only the text between the quotes. Backslashes double where a quote follows, and at
// the end, where the closing quote will come: two trailing ones become four. One before an inner
// quote becomes three, two for itself and one to escape the quote.
TEST(PayloadCommandTest, QuotingFollowsTheArgumentRules) {
    EXPECT_EQ(QuoteArgumentBody(L"C:\\a b\\c"), L"C:\\a b\\c");  // inner backslashes stay
    EXPECT_EQ(QuoteArgumentBody(L"C:\\a\\\\"), L"C:\\a\\\\\\\\");
    EXPECT_EQ(QuoteArgumentBody(L"a\"b"), L"a\\\"b");
    EXPECT_EQ(QuoteArgumentBody(L"a\\\"b"), L"a\\\\\\\"b");
}

// The label before the colon is not checked, so an empty one passes. The value may hold only
// digits after an optional minus, and its range is left to the caller.
TEST(ProgressTextTest, OnlyTwoPartsWithADecimalValueCount) {
    struct Case {
        const char* text;
        bool valid;
        // Needs 64 bits: 4294967796 is 2^32 + 500, so a 32-bit value would wrap to a believable
        // 500.
        int64_t value;
    };
    const Case cases[] = {
        {"pos:250", true, 250},
        {"pos:1000", true, 1000},
        {"pos:1001", true, 1001},  // the caller drops > 1000
        {"pos:-5", true, -5},
        {":250", true, 250},
        {"pos:0", true, 0},
        {"a:b:c", false, 0},
        {"pos:", false, 0},
        {"pos", false, 0},
        {"pos:12x", false, 0},
        {"pos: 12", false, 0},
        {"pos:-", false, 0},
        {"pos:12345678901", false, 0},         // more than ten digits
        {"pos:4294967796", true, 4294967796},  // ten digits: read whole, never wrapped into range
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<int64_t> value = ParseProgressText(c.text);
        EXPECT_EQ(value.has_value(), c.valid) << c.text;
        // A failed EXPECT does not leave the loop, and dereferencing an empty optional is
        // undefined, hence the guard.
        if (value && c.valid) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
    EXPECT_EQ(ProgressText(250), "pos:250");
}

// The cases put the crash limit above 0xBFFFFFFF and no higher than 0xC0000005. A missing product
// fails even after exit code 0, and an unknown exit code fails although its field also reads 0.
TEST(PayloadVerdictTest, CrashesAndMissingPiecesAreFailures) {
    struct Case {
        bool hasProcess, codeKnown;
        uint32_t exitCode;
        bool product;
        bool ok;
        // Carries the crash code's bits as a signed number, -1073741819 for 0xC0000005. Other
        // failures keep 0, so success must be read from ok.
        int32_t code;
        const char* message;
    };
    const Case cases[] = {
        {true, true, 0, true, true, 0, "NoError"},
        {true, true, 3, true, true, 0, "NoError"},  // other exit codes are only logged
        {true, true, 0xC0000005u, true, false, static_cast<int32_t>(0xC0000005u),
         "InstallerCrashed 0xC0000005"},
        {true, true, 0xBFFFFFFFu, true, true, 0, "NoError"},
        {true, true, 0, false, false, 0, "ProductMissing"},
        {false, false, 0, true, false, 0, "InstallerNotStarted"},
        {true, false, 0, true, false, 0, "InstallerExitUnknown"},
    };
    for (const Case& c : cases) {
        PayloadEnd end;
        end.hasProcess = c.hasProcess;
        end.exitCodeKnown = c.codeKnown;
        end.exitCode = c.exitCode;
        end.productPresent = c.product;
        const InstallVerdict verdict = DecidePayloadVerdict(end);
        EXPECT_EQ(verdict.ok, c.ok) << c.exitCode;
        EXPECT_EQ(verdict.code, c.code) << c.exitCode;
        EXPECT_EQ(verdict.message, c.message) << c.exitCode;
    }
}

TEST(ProductStartTest, ArgumentsAndTheElevatedForm) {
    const std::wstring dir = L"InstallDir";
    const std::wstring program = dir + platform::kPathSep + L"Lumetra PC.exe";
    struct Case {
        std::wstring extra;
        std::string option, source;
        bool elevated;
        std::wstring arguments;
    };
    // A set option goes out in four spellings and a set source in three, after the extra
    // arguments.
    const Case cases[] = {
        {L" --installmode", "", "", false, L" --installmode"},
        {L" --installmode --runapp", "", "", true, L" --installmode --runapp"},
        {L" --installmode", "setup", "", false,
         L" --installmode --option setup /uimodule=setup --module=setup --ui-module=setup"},
        {L" --installmode", "", "news", true,
         L" --installmode --installsource news /source=news --source=news"},
        {L" --installmode --runapp", "a", "b", false,
         L" --installmode --runapp --option a /uimodule=a --module=a --ui-module=a"
         L" --installsource b /source=b --source=b"},
    };
    for (const Case& c : cases) {
        ProductStartFacts facts;
        facts.installDir = dir;
        facts.mainExeName = "Lumetra PC.exe";
        facts.extraArguments = c.extra;
        facts.option = c.option;
        facts.source = c.source;
        facts.elevatedOnVista = c.elevated;
        const ProductStart start = BuildProductStart(facts);
        EXPECT_EQ(start.programPath, program);
        EXPECT_EQ(start.arguments, c.arguments);
        if (c.elevated) {
            EXPECT_EQ(start.runProgram, L"");
            // The elevated form moves the program's path into the parameters, quoted because the
            // file name holds a space. The arguments bring their own leading space, so two spaces
            // follow the closing quote.
            EXPECT_EQ(start.runParameters, L"\"" + program + L"\" " + c.arguments);
        } else {
            EXPECT_EQ(start.runProgram, program);
            EXPECT_EQ(start.runParameters, c.arguments);
        }
    }
}

}  // namespace
}  // namespace lm
