// A host of form_unprivileged_host.h on its own, on a platform stub that
// accepts (FMS_HOST_CLASS, declared in FMS_HOST_HEADER; the build compiles
// this file once per host): an accepted request only logs, the callbacks
// only log, and subscribing again leaves one subscription.
#include <gtest/gtest.h>

#include FMS_HOST_HEADER
#include "form_host_stub.h"
#include "log_capture.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using Host = FMS_HOST_CLASS;
using Platform::DEADLINE;

class FormUnprivilegedHostTest : public FormHostObjectTest<Host> {
protected:
    // The case members, in the order of the case table.
    static std::vector<std::string> Requests()
    {
        std::vector<std::string> requests;
        for (const auto &entry : Host::CaseTable()) {
            requests.push_back(entry.first);
        }
        return requests;
    }
};

TEST_F(FormUnprivilegedHostTest, AcceptedRequestsOnlyLog)
{
    const char *accepted[] = {"AcquireForm end", "] end", "] end"};
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), std::size(accepted));
    for (size_t i = 0; i < requests.size(); i++) {
        SCOPED_TRACE(requests[i]);
        PeloraDFX::LogCapture log;
        host_->handleEvent(requests[i]);
        const auto texts = log.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(accepted[i]), std::string::npos) << texts[0];
    }
    const auto callback = OnlyCallback();
    ASSERT_NE(callback, nullptr);
    callback->OnAcquired(0, Form());
    callback->OnUpdate(0, Form());
    callback->OnFormUninstall(Form().formId);
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(driver_.Events().empty());
}

// A second OnStart of one instance: the earlier subscriber is ended first.
TEST_F(FormUnprivilegedHostTest, SubscribingAgainLeavesOneSubscription)
{
    host_->OnStart(AAFwk::Want());
    host_->OnStart(AAFwk::Want());
    const std::string acquire = Requests()[0];
    ASSERT_TRUE(driver_.Publish(acquire, 0, ""));
    auto sent = driver_.WaitForNext({acquire, {}, {}}, DEADLINE);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->receivers, 1u);
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_EQ(platform_->Callbacks().size(), 1u);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
