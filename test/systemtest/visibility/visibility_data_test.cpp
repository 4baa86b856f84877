// The visibility bundle's data ability, called through a helper by the data
// tests' Caller page (another bundle): each call gives the base answer and
// one report with code 1; GetType reports nothing.
#include "visibility_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string CALLER_REQUEST = "datatest_request_a_Caller";

class VisibilityDataTest : public VisibilityDriverTest {
protected:
    void SetUp() override
    {
        VisibilityDriverTest::SetUp();
        ASSERT_EQ(driver_.StartAbility("com.qova.datatest.a", "Caller"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForEvent({"datatest_report", std::string("a:Caller:OnActive"), {}}, DEADLINE));
    }

    // The Caller's answer to one call of the data ability ("" when none came).
    std::string Call(const std::string &call)
    {
        const uint64_t before = driver_.LastSequence();
        EXPECT_TRUE(driver_.Publish(CALLER_REQUEST, 0, call + " " + DATA_URI));
        const std::string prefix = "a:Caller:" + call + ":";
        for (uint64_t after = before;;) {
            auto event = driver_.WaitForEvent({"datatest_report", {}, {}}, DEADLINE, after);
            if (!event) {
                ADD_FAILURE() << "no answer to " << call;
                return "";
            }
            if (event->data.compare(0, prefix.size(), prefix) == 0) {
                const std::string rest = event->data.substr(prefix.size());
                return rest.substr(0, rest.find(':'));
            }
            after = event->sequence;
        }
    }
};

TEST_F(VisibilityDataTest, EveryDataCallGivesTheBaseAnswerAndOneReport)
{
    struct Row {
        const char *call;
        const char *answer;  // as the Caller writes it
    };
    const Row rows[] = {
        {"Insert", "-1"}, {"Delete", "-1"}, {"Update", "-1"}, {"Query", "null"}, {"GetFileTypes", "[]"},
        {"OpenFile", "-1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.call);
        const uint64_t before = driver_.LastSequence();
        EXPECT_EQ(Call(row.call), row.answer);
        Idle();
        const std::string report = std::string("VantisseData:") + row.call;
        EXPECT_EQ(ReportsOf({"VantisseData:" + std::string(row.call)}, before, driver_.LastSequence() + 1),
            (std::vector<Report>{{1, report}}));
    }
    // Two inserts: two reports, each with code 1.
    uint64_t before = driver_.LastSequence();
    Call("Insert");
    Call("Insert");
    Idle();
    EXPECT_EQ(ReportsOf({"VantisseData:Insert"}, before, driver_.LastSequence() + 1),
        (std::vector<Report>{{1, "VantisseData:Insert"}, {1, "VantisseData:Insert"}}));
    // GetType is not overridden: the base answer, no report.
    before = driver_.LastSequence();
    EXPECT_EQ(Call("GetType"), "");
    Idle();
    EXPECT_TRUE(ReportsOf({"VantisseData:"}, before, driver_.LastSequence() + 1).empty());
    // Started once, by the first call.
    EXPECT_EQ(ReportsOf({"VantisseData:OnStart"}, 0, driver_.LastSequence() + 1),
        (std::vector<Report>{{1, "VantisseData:OnStart"}}));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
