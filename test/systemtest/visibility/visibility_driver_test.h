// A fresh device with the two visibility bundles installed (and the data
// tests' bundle A, whose Caller page makes data calls on command), driven as
// the lifecycle tests drive theirs (lifecycle_driver_test.h: reports on
// "resp_st_page_ability_callback" awaited in order, the journal), with the
// log lines the bundles write.
#ifndef VISIBILITY_DRIVER_TEST_H
#define VISIBILITY_DRIVER_TEST_H

#include <string>
#include <vector>

#include "lifecycle_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {

const std::string SB = "com.qova.ostrl.VantisseServiceB";
const std::string PA = "com.qova.ostrl.VantissePageA";
const std::string DISCONNECT_EVENT = "requ_disconnect_service";
const std::string DATA_URI = "dataability:///com.qova.ostrl.VantisseServiceB.VantisseData";
const std::string CONNECT_DONE_LOG = "AbilityConnectCallback::OnAbilityConnectDone:resultCode = ";
const std::string DISCONNECT_DONE_LOG = "AbilityConnectCallback::OnAbilityDisconnectDone:resultCode = ";

// The three start parameters of the typed target step.
inline Params Targets(const std::string &type, const std::string &bundles, const std::string &abilities)
{
    return {{"type", type}, {"targetBundle", bundles}, {"targetAbility", abilities}};
}

class VisibilityDriverTest : public LifecycleDriverTest {
protected:
    void SetUp() override
    {
        for (const char *deliverable : {"VantisseServiceB", "VantissePageA", "DataTestA"}) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
        driver_.SetSleepMode(AppExecFwk::SleepClock::Mode::INSTANT);
    }

    // How many log lines contain `part`.
    size_t LogLines(const std::string &part) const
    {
        size_t count = 0;
        for (const auto &text : log_.Texts()) {
            count += text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // The results of the journal entries of `request` asked by `ability`.
    std::vector<ErrCode> ResultsOf(const std::string &request, const std::string &ability) const
    {
        std::vector<ErrCode> results;
        for (const auto &entry : RequestsOf(request, ability)) {
            results.push_back(entry.result);
        }
        return results;
    }

    // A control event for the ability named by `data`; the sequence before.
    uint64_t Control(const std::string &event, const std::string &data, int code = 0)
    {
        const uint64_t before = driver_.LastSequence();
        EXPECT_TRUE(driver_.Publish(event, code, data));
        return before;
    }

    PeloraDFX::LogCapture log_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // VISIBILITY_DRIVER_TEST_H
