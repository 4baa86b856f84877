// The visibility bundles' two callbacks without the device: the want-agent
// completion reports a success only for a start carried out (result 0), and
// the connection callback only logs.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ability_errors.h"
#include "common_event_service.h"
#include "log_capture.h"
#include "visibility_page.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// The data of every event published while it lives.
class Published {
public:
    // The tap can be called as soon as it is added. It is added while tap_ is initialised, and
    // tap_ is declared last, so the mutex and the list already exist by then.
    Published()
        : tap_(EventFwk::CommonEventService::GetInstance().AddTap([this](const EventFwk::PublishedEvent &event) {
              std::lock_guard<std::mutex> lock(mutex_);
              data_.push_back(std::to_string(event.data.GetCode()) + " " + event.data.GetData());
          }))
    {
    }
    // The tap holds a pointer to this object and has to be gone before the members are destroyed.
    ~Published() { EventFwk::CommonEventService::GetInstance().RemoveTap(tap_); }

    // Returns a copy made under the lock, so the caller can compare it while further events
    // arrive.
    std::vector<std::string> Data() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return data_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> data_;
    uint64_t tap_;
};

// A success is published as code 0 with its text and writes no result line. A failed start does
// the reverse: a line with the result and no event.
TEST(PendingWantCallback, OnlyACompletedStartIsASuccess)
{
    struct Row {
        const char *name;
        int result;
        std::vector<std::string> published;
        const char *logged;  // nullptr: no result line
    };
    const Row rows[] = {
        {"carried out", ERR_OK, {"0 :TriggerWantAgentSuccess"}, nullptr},
        {"failed start", ERR_NOT_RUNNING, {}, "PendingWantCallback::OnSendFinished:resultCode = 2097157"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Published published;
        PeloraDFX::LogCapture log;
        PendingWantCallback callback;
        callback.OnSendFinished(AAFwk::Want(), row.result, "", AAFwk::WantParams());
        EXPECT_EQ(published.Data(), row.published);
        // Checked in both directions, so a result line written for the successful row fails the
        // test too.
        EXPECT_EQ(log.HasPart("PendingWantCallback::OnSendFinished:resultCode"), row.logged != nullptr);
        if (row.logged != nullptr) {
            EXPECT_TRUE(log.HasPart(row.logged));
        }
    }
}

TEST(AbilityConnectCallback, LogsBothCallbacksWithTheirResult)
{
    PeloraDFX::LogCapture log;
    Published published;
    sptr<AbilityConnectCallback> callback = TypedTargetStep::NewConnectCallback();
    ASSERT_NE(callback, nullptr);
    // The remote object is null although the result is 0; the callback has to log this without
    // using the object.
    callback->OnAbilityConnectDone(ElementName("", "b", "a"), nullptr, 0);
    callback->OnAbilityDisconnectDone(ElementName("", "b", "a"), 7);
    EXPECT_TRUE(log.HasPart("AbilityConnectCallback::OnAbilityConnectDone:resultCode = 0"));
    EXPECT_TRUE(log.HasPart("AbilityConnectCallback::OnAbilityDisconnectDone:resultCode = 7"));
    EXPECT_TRUE(published.Data().empty());
}

// Run takes the first entry of each list, hands it to the given function and packs the rests into
// the want. "Page,Service" acts on Page and passes Service on as T.type. With "Page" alone nothing
// is left of the types, so the second bundle and ability are dropped.
TEST(TypedTargetStep, CutsOneTargetAndHandsTheRestsOnOnlyWhenAllThreeRemain)
{
    struct Row {
        const char *name;
        const char *type;
        const char *bundles;
        const char *abilities;
        const char *acted;  // "kind bundle ability want", "" when nothing
    };
    const Row rows[] = {
        {"two targets", "Page,Service", "b1,b2", "a1,a2",
            "Page b1 a1 #Want;bundle=b1;ability=a1;T.targetAbility=a2;T.targetBundle=b2;T.type=Service;end"},
        {"one kind", "Page", "b1,b2", "a1,a2", "Page b1 a1 #Want;bundle=b1;ability=a1;end"},
        {"trailing comma", "Page,", "b1,", "a1,", "Page b1 a1 #Want;bundle=b1;ability=a1;end"},
        {"leading comma", ",Page", "b1", "a1", ""},
        {"no bundle", "Page", "", "a1", ""},
        {"data", "Data", "b", "d", "Data b d #Want;bundle=b;ability=d;end"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Run changes its three lists, so each row works on copies that can be inspected
        // afterwards.
        std::string type = row.type;
        std::string bundles = row.bundles;
        std::string abilities = row.abilities;
        // Stays empty when the function is not called, which is what the rows without a usable
        // first target expect.
        std::string acted;
        TypedTargetStep::Run(type, bundles, abilities, [&acted](const std::string &kind, const std::string &bundle,
            const std::string &ability, const AAFwk::Want &want) {
            acted = kind + " " + bundle + " " + ability + " " + want.ToUri();
        });
        EXPECT_EQ(acted, row.acted);
        // The joined text is empty only if all three lists are, and this holds for rows in which
        // nothing was acted on as well.
        EXPECT_EQ(type + bundles + abilities, "") << "every list is emptied";
    }
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
