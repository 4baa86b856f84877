// The parts of a service peer that need no device: Split, a connection whose
// objects cannot be allocated, and what B2's OnStop empties. The peers here
// were not started by the platform, so their requests fail at once.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "log_capture.h"
#include "sleep_clock.h"
#include "varo_service_ability_a1.h"
#include "varo_service_ability_b2.h"
#include "varo_service_ability_b3.h"

namespace {
// The n-th nothrow allocation from the arming on fails (0: none).
std::atomic<int> g_failNothrowAt{0};
// Moves on only while a failure is armed: with g_failNothrowAt at 0 the condition in operator new
// ends before the increment.
std::atomic<int> g_nothrowSeen{0};

// The count goes back to 0 before the new limit is set, so that a limit never meets a count left
// from an earlier arming.
void FailNothrowAllocation(int nth)
{
    g_nothrowSeen = 0;
    g_failNothrowAt = nth;
}
}  // namespace

// Replaces the nothrow form for the whole test program. Plain new is not counted, so a row's
// number refers to allocations written with std::nothrow.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    // Equality makes exactly one allocation fail. Armed with 2, the first succeeds, the second
    // returns null and the third succeeds again.
    if (g_failNothrowAt > 0 && ++g_nothrowSeen == g_failNothrowAt) {
        return nullptr;
    }
    // Plain new throws when memory runs out, and an exception leaving this noexcept function would
    // end the program; callers expect null instead.
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace QOVA {
namespace AppExecFwk {
namespace {

// Cuts the text behind the first "] ", so "[tag] text" becomes "text". Text without that mark is
// returned whole.
std::string Message(const std::string &text)
{
    const size_t end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

// Compares the whole message, so a longer line that merely contains the text is not counted.
size_t Count(const PeloraDFX::LogCapture &log, const std::string &message)
{
    size_t count = 0;
    for (const auto &text : log.Texts()) {
        count += Message(text) == message ? 1 : 0;
    }
    return count;
}

// A text with n matches gives n + 1 parts, empty ones included: "a,,b" has two commas and three
// parts. An empty text is the exception and gives none, and an empty pattern leaves the text
// uncut.
TEST(ServicePeerSplitTest, CutsAtEveryMatch)
{
    struct Row {
        const char *text;
        const char *pattern;
        std::vector<std::string> parts;
    };
    const Row rows[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",a", ",", {"", "a"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",,", ",", {"", "", ""}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a<>b<>", "<>", {"a", "b", ""}},
        {"abc", "", {"abc"}},
        {"", "", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text + "\" at \"" + row.pattern + "\"");
        EXPECT_EQ(OstrlServiceAbilityB2::Split(row.text, row.pattern), row.parts);
    }
}

// Describes one start target, b1/x1, and two connection pairs, b1/x1 and b2/x2, matched by
// position.
AAFwk::Want Targets()
{
    AAFwk::Want want;
    want.SetParam("targetBundle", std::string("b1"));
    want.SetParam("targetAbility", std::string("x1"));
    want.SetParam("targetBundleConn", std::string("b1,b2"));
    want.SetParam("targetAbilityConn", std::string("x1,x2"));
    return want;
}

class ServicePeerUnattachedTest : public ::testing::Test {
protected:
    void SetUp() override { SleepClock::SetMode(SleepClock::Mode::INSTANT); }
    void TearDown() override
    {
        // The armed failure and the clock mode are shared by the whole program, so both are put
        // back even when a test ended early.
        FailNothrowAllocation(0);
        SleepClock::SetMode(SleepClock::Mode::REAL);
    }
};

// A pair whose callback or proxy cannot be made is skipped with an error
// line: nothing for it is held or handed to the platform.
template <typename Peer>
void ExpectAllocationFailuresSkipThePair(const std::string &name)
{
    struct Row {
        const char *name;
        int failAt;  // nothrow allocations: callback 1, proxy 1, callback 2, proxy 2
        const char *skipped;
    };
    const Row rows[] = {
        {"first callback", 1, "b1/x1"},
        {"first proxy", 2, "b1/x1"},
        {"second callback", 3, "b2/x2"},
        {"second proxy", 4, "b2/x2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(name + ", " + row.name);
        Peer peer;
        peer.GetWantInfo(Targets());
        PeloraDFX::LogCapture log;
        // Armed directly before the call and disarmed directly after it, so the count starts with
        // the first callback. With 3, the first pair takes allocations 1 and 2, and the second
        // callback fails.
        FailNothrowAllocation(row.failAt);
        peer.ConnectOtherAbility();
        FailNothrowAllocation(0);
        const auto lines = log.Lines();
        const std::string error = name + "::ConnectOtherAbility no memory for the connection to " + row.skipped;
        size_t errors = 0;
        for (const auto &line : lines) {
            if (Message(line.text) == error) {
                ++errors;
                EXPECT_EQ(line.level, PeloraDFX::PlumeLevel::ERROR);
            }
        }
        EXPECT_EQ(errors, 1u);
        // One pair is skipped and the other is still requested. That request fails because the
        // peer is not attached, hence one request line and one failure line in each row.
        EXPECT_EQ(Count(log, name + "::ConnectOtherAbility->ConnectAbility"), 1u);
        EXPECT_EQ(Count(log, name + "::ConnectAbility failed!"), 1u);
    }
}

TEST_F(ServicePeerUnattachedTest, AllocationFailuresSkipThePair)
{
    ExpectAllocationFailuresSkipThePair<OstrlServiceAbilityA1>("OstrlServiceAbilityA1");
    ExpectAllocationFailuresSkipThePair<OstrlServiceAbilityB2>("OstrlServiceAbilityB2");
}

// The begin line of StartOtherAbility shows the targets still stored, so it reveals what OnStop
// left: nothing in B2, b1 and x1 in B3.
TEST_F(ServicePeerUnattachedTest, B2EmptiesItsParametersOnStopB3KeepsThem)
{
    OstrlServiceAbilityB2 b2;
    OstrlServiceAbilityB3 b3;
    b2.GetWantInfo(Targets());
    b3.GetWantInfo(Targets());
    PeloraDFX::LogCapture log;
    b2.OnStop();
    b3.OnStop();
    b2.StartOtherAbility();
    b3.StartOtherAbility();
    EXPECT_EQ(Count(log, "OstrlServiceAbilityB2::StartOtherAbility begin targetBundle=, targetAbility="), 1u);
    EXPECT_EQ(Count(log, "OstrlServiceAbilityB3::StartOtherAbility begin targetBundle=b1, targetAbility=x1"), 1u);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
