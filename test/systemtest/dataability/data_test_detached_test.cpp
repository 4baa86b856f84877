// Kit data abilities outside the device: a query that comes before OnStart,
// and subscribers that outlive their ability.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "abs_shared_result_set.h"
#include "common_event_manager.h"
#include "common_event_service.h"
#include "data_ability_predicates.h"
#include "st_operator.h"
#include "varo_kit_data_ability_data_a1.h"
#include "varo_kit_data_ability_page_a.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

constexpr std::chrono::seconds DEADLINE{20};

// Records the reports on "event_data_ability_callback".
class ReportSink : public EventFwk::CommonEventSubscriber {
public:
    ReportSink() : CommonEventSubscriber(Info()) {}

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back(std::to_string(data.GetCode()) + " " + data.GetData());
        changed_.notify_all();
    }

    bool WaitFor(const std::string &report)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, DEADLINE, [&]() {
            for (const auto &seen : reports_) {
                if (seen == report) {
                    return true;
                }
            }
            return false;
        });
    }

    std::vector<std::string> Reports()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return reports_;
    }

private:
    static EventFwk::CommonEventSubscribeInfo Info()
    {
        EventFwk::MatchingSkills skills;
        skills.AddEvent("event_data_ability_callback");
        return EventFwk::CommonEventSubscribeInfo(skills);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> reports_;
};

class DetachedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EventFwk::CommonEventService::GetInstance().Reset();
        ASSERT_TRUE(EventFwk::CommonEventManager::SubscribeCommonEvent(sink_));
    }
    void TearDown() override { EventFwk::CommonEventService::GetInstance().Reset(); }

    EventFwk::CommonEventData Command(int code, const std::string &data)
    {
        AAFwk::Want want;
        want.SetAction("event_data_test_action");
        EventFwk::CommonEventData command;
        command.SetWant(want);
        command.SetCode(code);
        command.SetData(data);
        return command;
    }

    std::shared_ptr<ReportSink> sink_ = std::make_shared<ReportSink>();
};

// With no subscriber no confirmation can come: the query reports, does not
// wait, runs nothing and answers its set.
TEST_F(DetachedTest, QueryBeforeOnStartAnswersAtOnce)
{
    OstrlKitDataAbilityDataA1 ability;
    STtools::StOperator root;
    root.AddChildOperator(std::make_shared<STtools::StOperator>("2", "b", "a", "Insert", ""));
    auto set = ability.Query(Uri("dataability:///b.a"), STtools::SerializationStOperatorToVector(root),
        NativeRdb::DataAbilityPredicates());
    ASSERT_NE(set, nullptr);
    std::string cell;
    ASSERT_EQ(set->GoToRow(0), NativeRdb::E_OK);
    ASSERT_EQ(set->GetString(0, cell), NativeRdb::E_OK);
    EXPECT_EQ(cell, "Query");
    EXPECT_TRUE(sink_->WaitFor("250 Query"));
}

// An event that reaches a data subscriber after its ability is gone
// completes nothing, and a run does nothing.
TEST_F(DetachedTest, DataSubscriberOutlivesItsAbility)
{
    auto ability = std::make_unique<OstrlKitDataAbilityDataA1>();
    ability->SubscribeEvent(AAFwk::Want());
    std::shared_ptr<KitTestDataA1EventSubscriber> subscriber = ability->subscriber_;
    ASSERT_EQ(subscriber->mainAbility_, ability.get());
    ability.reset();
    EXPECT_EQ(subscriber->mainAbility_, nullptr);
    subscriber->OnReceiveEvent(Command(250, "Query"));
    subscriber->operators_ = {"1", "0", "", "", "", "", "0", "2", "b", "a", "Insert", ""};
    subscriber->TestPost("");
    EXPECT_EQ(subscriber->operators_.size(), 12u);
}

// A command that reaches a page subscriber after its page is gone runs
// nothing: the kept tree stays as it was.
TEST_F(DetachedTest, PageSubscriberOutlivesItsPage)
{
    const std::vector<std::string> tree = {"1", "0", "", "", "", "", "0", "2", "b", "a", "Insert", ""};
    auto page = std::make_unique<OstrlKitDataAbilityPageA>();
    AAFwk::Want want;
    want.SetParam("operator", tree);
    page->SubscribeEvent(want);
    std::shared_ptr<KitTestPageAEventSubscriber> subscriber = page->subscriber_;
    ASSERT_EQ(subscriber->operators_, tree);
    page.reset();
    EXPECT_EQ(subscriber->mainAbility_, nullptr);
    subscriber->OnReceiveEvent(Command(130, "OnActive"));
    EXPECT_EQ(subscriber->operators_, tree);
    EXPECT_TRUE(sink_->Reports().empty());
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
