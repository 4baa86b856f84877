// The command interpreter on its own: number syntax, reading command lines,
// the echo, and scenarios run on the device's and the driver's test bundles.
#include "device_shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_driver.h"

namespace QOVA {
namespace Platform {
namespace {

using std::chrono::milliseconds;

TEST(ShellNumbers, CodesAreOptionalMinusDecimalIntegersInIntRange)
{
    struct Row {
        const char *text;
        bool ok;
        int value;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type. The refused rows include a leading blank and a plus sign,
    // which strtol would accept.
    const Row rows[] = {
        {"0", true, 0}, {"5", true, 5}, {"-5", true, -5}, {"-0", true, 0}, {"007", true, 7},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
        {"", false, 0}, {"-", false, 0}, {"+5", false, 0}, {" 5", false, 0}, {"\v5", false, 0},
        {"\t5", false, 0}, {"5 ", false, 0}, {"12x", false, 0}, {"0x10", false, 0}, {"1e3", false, 0},
        {"--5", false, 0}, {"5.0", false, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // No row expects 12345, so a parse that reports success without storing a value is caught.
        int value = 12345;
        EXPECT_EQ(ParseCode(row.text, value), row.ok);
        if (row.ok) {
            EXPECT_EQ(value, row.value);
        }
    }
}

TEST(ShellNumbers, FormIdsAreOptionalMinusDecimalIntegersIn64Bits)
{
    struct Row {
        const char *text;
        bool ok;
        int64_t value;
    };
    // 4294967297 is 2^32 + 1; cut to 32 bits it would come out as 1, so this row shows that the
    // full width is kept.
    const Row rows[] = {
        {"0", true, 0}, {"-1", true, -1}, {"4294967297", true, 4294967297},
        {"9223372036854775807", true, INT64_MAX}, {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0}, {"-9223372036854775809", false, 0}, {"abc", false, 0},
        {"", false, 0}, {"+7", false, 0}, {"7 ", false, 0}, {"1e3", false, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        int64_t value = 12345;
        EXPECT_EQ(ParseFormId(row.text, value), row.ok);
        if (row.ok) {
            EXPECT_EQ(value, row.value);
        }
    }
}

TEST(ShellNumbers, TimeoutsAreDecimalSecondsWithAtMostThreeDecimalsAboveZero)
{
    struct Row {
        const char *text;
        bool ok;
        long long ms;
    };
    // The upper bound is inclusive: 86400 passes and 86400.001 does not. Digits are needed on both
    // sides of the point, so ".5" and "5." fail. Exponents, hex floats, "inf" and "nan", which
    // strtod would take, are refused.
    const Row rows[] = {
        {"1", true, 1000}, {"0.5", true, 500}, {"0.001", true, 1}, {"2.25", true, 2250}, {"10.000", true, 10000},
        {"86400", true, 86400000}, {"007.5", true, 7500},
        {"0", false, 0}, {"0.000", false, 0}, {"-0", false, 0}, {"-1", false, 0}, {"0.0001", false, 0},
        {"1e-300", false, 0}, {"0x1p3", false, 0}, {"1e3", false, 0}, {"+1", false, 0}, {" 1", false, 0},
        {"1 ", false, 0}, {"", false, 0}, {".", false, 0}, {".5", false, 0}, {"5.", false, 0}, {"1.2.3", false, 0},
        {"inf", false, 0}, {"nan", false, 0}, {"86400.001", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        milliseconds value(12345);
        EXPECT_EQ(ParseSeconds(row.text, value), row.ok);
        if (row.ok) {
            EXPECT_EQ(value.count(), row.ms);
        }
    }
}

// A stream over `text`, read to its end by ReadCommandLine.
std::vector<std::string> ReadAll(const std::string &text, ReadResult &last)
{
    // The cast is only there to fit fmemopen's signature; a stream opened with "r" does not write
    // to the buffer. The size is passed explicitly, so NUL bytes inside the text are read as well.
    FILE *in = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    std::vector<std::string> lines;
    std::string line;
    int error = 0;
    // The result that ends the loop stays in last, so the caller can tell the end of input from an
    // error.
    while ((last = ReadCommandLine(in, line, error)) == ReadResult::LINE) {
        lines.push_back(line);
    }
    std::fclose(in);
    return lines;
}

TEST(ShellInput, LinesWithoutTheirEnds)
{
    ReadResult last;
    // An empty line in the middle counts as a line, and so does a last one without a newline.
    EXPECT_EQ(ReadAll("a\nb c\n\nlast", last), (std::vector<std::string>{"a", "b c", "", "last"}));
    EXPECT_EQ(last, ReadResult::END);
    // A closing newline ends its line and does not start another, empty one.
    EXPECT_EQ(ReadAll("a\n", last), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ReadAll("", last), (std::vector<std::string>{}));
    // The length is given because a string built from the bare literal would stop at the NUL. Of
    // the 4 bytes, 3 come back, without the newline.
    EXPECT_EQ(ReadAll(std::string("x\0y\n", 4), last), (std::vector<std::string>{std::string("x\0y", 3)}));
}

TEST(ShellInput, AnOverlongLineIsCutJustPastTheLimit)
{
    ReadResult last;
    std::string atLimit(MAX_COMMAND_LINE, 'a');
    EXPECT_EQ(ReadAll(atLimit + "\nb\n", last), (std::vector<std::string>{atLimit, "b"}));
    // Past the limit the line is cut; the shell refuses it.
    auto lines = ReadAll(atLimit + "aaaa\nb\n", last);
    // Fatal, since lines[0] below must exist.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].size(), MAX_COMMAND_LINE + 1);
    // An endless stream without a newline: the call can return only because reading stops one
    // character past the limit.
    FILE *zero = std::fopen("/dev/zero", "r");
    ASSERT_NE(zero, nullptr);
    std::string line;
    int error = 0;
    EXPECT_EQ(ReadCommandLine(zero, line, error), ReadResult::LINE);
    EXPECT_EQ(line.size(), MAX_COMMAND_LINE + 1);
    std::fclose(zero);
}

TEST(ShellInput, AFileThatCannotBeReadIsAnError)
{
    // On Linux a directory opens for reading without error, and only the first read fails, with
    // EISDIR. This reaches the read error and not the open error.
    FILE *dir = std::fopen("/", "r");
    ASSERT_NE(dir, nullptr);
    std::string line;
    int error = 0;
    EXPECT_EQ(ReadCommandLine(dir, line, error), ReadResult::ERROR);
    EXPECT_EQ(error, EISDIR);
    std::fclose(dir);
}

// A shell on a fresh driver whose output is kept in a file.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        out_ = std::tmpfile();
        ASSERT_NE(out_, nullptr);
        ShellOptions options;
        options.bundleDirectory = TEST_BUNDLE_DIR;
        options.timeout = std::chrono::seconds(20);
        shell_ = std::make_unique<DeviceShell>(options, out_);
    }
    void TearDown() override
    {
        // The shell was given out_ to print to, so it is destroyed before the file is closed.
        shell_.reset();
        std::fclose(out_);
    }

    int Run(const std::string &line)
    {
        return shell_->RunLine(line, "line " + std::to_string(++number_));
    }

    // Runs every line; each must succeed.
    void RunAll(const std::vector<std::string> &lines)
    {
        for (const auto &line : lines) {
            // A fatal failure leaves only this helper; the test that called RunAll goes on with
            // its next statement.
            ASSERT_EQ(Run(line), 0) << line;
        }
    }

    // Everything printed; ends the shell first.
    std::string Output()
    {
        // Finishing may still print, so it comes before the flush. The rewind lets the same stream
        // switch from writing to reading, and leaves the position away from the end, so call this
        // after the last command.
        shell_->Finish();
        std::fflush(out_);
        std::rewind(out_);
        std::string text;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out_)) > 0) {
            text.append(buffer, n);
        }
        return text;
    }

    FILE *out_ = nullptr;
    std::unique_ptr<DeviceShell> shell_;
    int number_ = 0;
};

TEST_F(ShellTest, TheEchoOfACommandIsEscaped)
{
    // The NUL is added as a char, since inside the literal it would end the string. In the echo a
    // quote becomes \", the escape byte \x1b and the NUL \x00.
    EXPECT_EQ(Run(std::string("publish shell_echo 1 \"a\x1b[2Jb") + '\0' + "c\""), 0);
    std::string output = Output();
    EXPECT_NE(output.find("> publish shell_echo 1 \\\"a\\x1b[2Jb\\x00c\\\"\n"), std::string::npos) << output;
    // Covers the whole output, so the raw escape byte may not appear in the printed event either.
    EXPECT_EQ(output.find('\x1b'), std::string::npos);
}

TEST_F(ShellTest, ACommandLineOverTheLimitIsBadInput)
{
    // The words before the filler take 20 characters, so this line is 20 over the limit. The next
    // command shows that the shell still works after refusing one.
    EXPECT_EQ(Run("publish shell_big 1 " + std::string(MAX_COMMAND_LINE, 'x')), EXIT_BAD_INPUT);
    EXPECT_EQ(Run("publish shell_small 1 " + std::string(100, 'x')), 0);
}

// The second wait-step for OnActive waits for the new instance's step, so the
// request after it reaches the new instance.
TEST_F(ShellTest, WaitStepWaitsForAStepAfterTheLastOneMatched)
{
    const std::string page = "com.qova.devicetest.page PageA";
    RunAll({"install DeviceTestPage", "start " + page, "wait-step " + page + " OnActive", "terminate " + page,
        "wait-step " + page + " Destroyed", "start " + page, "wait-step " + page + " OnActive",
        "publish devicetest_request_PageA 1 ping"});
    std::string output = Output();
    // One subscriber means that the terminated first instance no longer receives requests.
    EXPECT_NE(output.find("devicetest_request_PageA code=1 data=\"ping\" (1 subscriber)"), std::string::npos)
        << output;
}

// A wait-step after a wait looks only at steps after the event it matched.
TEST_F(ShellTest, WaitStepLooksAfterTheEventLastWaitedFor)
{
    const std::string page = "com.qova.devicetest.page PageA";
    RunAll({"install DeviceTestPage", "start " + page, "wait devicetest_report data=page:PageA:OnActive",
        "publish devicetest_request_PageA 0 terminate", "wait devicetest_report data=page:PageA:OnStop"});
    // OnStart came before the OnStop event already matched, so this wait has to run out. Its own
    // short timeout spares the 20 seconds set for the shell.
    EXPECT_EQ(Run("wait-step " + page + " OnStart timeout=0.05"), EXIT_FAILED);
    EXPECT_EQ(Run("wait-step " + page + " Destroyed"), 0);
}

// Publish and wait in turn: the events the cursor has passed are released.
TEST_F(ShellTest, EventsPassedByTheCursorAreReleased)
{
    RunAll({"install DriverTestEcho", "start com.qova.drivertest.echo EchoAbility",
        "wait resp_driver_echo_lifecycle data=OnActive"});
    constexpr int kRounds = 500;
    for (int i = 1; i <= kRounds; ++i) {
        ASSERT_EQ(Run("publish requ_driver_echo " + std::to_string(i) + " x"), 0);
        ASSERT_EQ(Run("wait resp_driver_echo code=" + std::to_string(i)), 0);
    }
    TestDriver &driver = shell_->Driver();
    // Each round records two events, the request and its response, so without release about 1000
    // would still be held.
    EXPECT_LE(driver.Events().size(), 2u);
    // The events held are exactly those numbered after the cursor.
    EXPECT_EQ(driver.LastSequence(), driver.Cursor() + driver.Events().size());
    EXPECT_GE(driver.LastSequence(), 2u * kRounds + 2);
    // The numbering goes on.
    ASSERT_EQ(Run("publish requ_driver_echo 7 last"), 0);
    ASSERT_EQ(Run("wait resp_driver_echo data=last"), 0);
    std::string output = Output();
    // Two events before the loop and 1000 from the rounds make 1002; the last request is then 1003
    // and its response 1004.
    EXPECT_NE(output.find("#" + std::to_string(2 * kRounds + 4) + " resp_driver_echo code=7"), std::string::npos);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
