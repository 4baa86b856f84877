// The provider client and the provider request without a device: which
// callback each call reaches with which arguments, what the creation want
// holds, and that a client without a running owner calls nothing.
#include "form_provider_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ability_platform_part.h"
#include "form_constants.h"
#include "form_provider_caller.h"
#include "process_info.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// Writes down every form callback it gets.
class RecordingProvider : public Ability {
public:
    // Records the identity read from the want, and answers with data other than the default "{}",
    // so a test can see whether the answer came back.
    FormProviderInfo OnCreate(const AAFwk::Want &want) override
    {
        calls.push_back("OnCreate " + want.GetStringParam(Constants::PARAM_FORM_IDENTITY_KEY));
        FormProviderInfo info;
        info.SetFormData(FormProviderData(std::string(R"({"n":1})")));
        return info;
    }
    void OnDelete(const int64_t formId) override { calls.push_back("OnDelete " + std::to_string(formId)); }
    void OnCastTemptoNormal(const int64_t formId) override
    {
        calls.push_back("OnCastTemptoNormal " + std::to_string(formId));
    }
    void OnUpdate(const int64_t formId) override { calls.push_back("OnUpdate " + std::to_string(formId)); }
    void OnVisibilityChanged(const std::map<int64_t, int32_t> &formEventsMap) override
    {
        calls.push_back("OnVisibilityChanged " + std::to_string(formEventsMap.size()));
    }
    void OnTriggerEvent(const int64_t formId, const std::string &message) override
    {
        calls.push_back("OnTriggerEvent " + std::to_string(formId) + " " + message);
    }
    std::vector<std::string> calls;
};

// A host that runs every call at once, as the device does on the owner's
// main thread, or refuses them all.
class ImmediateHost : public AbilityHost {
public:
    // With ERR_OK the host runs its tasks; with another answer it returns that and runs none, as
    // for an owner past its OnStop.
    explicit ImmediateHost(ErrCode answer = ERR_OK) : answer_(answer) {}
    ErrCode StartAbility(const AbilityPlatformPart &, const AAFwk::Want &, int) override { return ERR_REFUSED; }
    ErrCode StopAbility(const AbilityPlatformPart &, const AAFwk::Want &) override { return ERR_REFUSED; }
    ErrCode TerminateAbility(const AbilityPlatformPart &) override { return ERR_REFUSED; }
    std::shared_ptr<ProcessInfo> GetProcessInfo(const AbilityPlatformPart &) override { return nullptr; }
    void Record(const AbilityPlatformPart &, const std::string &, const std::string &) override {}
    ErrCode RunOnMainThread(const AbilityPlatformPart &, const std::function<void()> &task) override
    {
        // Counted before the answer is looked at, so the count tells whether the client got as far
        // as the host, even when the task is refused.
        ++calls;
        if (answer_ == ERR_OK) {
            task();
        }
        return answer_;
    }
    int calls = 0;

private:
    ErrCode answer_;
};

// One row sends a request to a fresh provider and checks both the callback it records and the text
// Describe gives for b/A.
struct RequestCase {
    const char *name;
    FormProviderRequest request;
    const char *call;        // what the provider was called with
    const char *described;   // the journal's arguments
};

// Sets the kind and id only; identity, message and visibility are added by the test where the kind
// uses them.
FormProviderRequest Request(FormProviderRequest::Kind kind, int64_t formId = 0)
{
    FormProviderRequest request;
    request.kind = kind;
    request.formId = formId;
    return request;
}

// Sends each request through SendTo to a real client, so the request's dispatch, the client's
// wrapping and the owner's callback are checked as one path. The host runs the task on the test's
// own thread, so the records are complete when SendTo returns.
TEST(FormProviderClient, EachCallReachesItsCallbackOnTheOwner)
{
    using Kind = FormProviderRequest::Kind;
    FormProviderRequest create = Request(Kind::CREATE, 5);
    create.identity = "1234";
    FormProviderRequest trigger = Request(Kind::TRIGGER_EVENT, -7);
    trigger.message = "hello";
    FormProviderRequest visibility = Request(Kind::VISIBILITY);
    visibility.visibility = {{7, 1}, {8, 2}};
    // The ids cover the edges: the largest int64_t for delete shows that no step narrows it, and 0
    // and -7 that neither is taken as missing. An empty visibility map still reaches the callback
    // and leaves the description ending in a space.
    const RequestCase cases[] = {
        {"create", create, "OnCreate 1234", "AcquireFormInfo b/A 1234"},
        {"delete", Request(Kind::DELETE, 9223372036854775807), "OnDelete 9223372036854775807",
            "NotifyDelete b/A 9223372036854775807"},
        {"update", Request(Kind::UPDATE, 7), "OnUpdate 7", "NotifyUpdate b/A 7"},
        {"cast", Request(Kind::CAST_TO_NORMAL, 0), "OnCastTemptoNormal 0", "NotifyCastToNormal b/A 0"},
        {"trigger", trigger, "OnTriggerEvent -7 hello", "NotifyEvent b/A -7"},
        {"visibility", visibility, "OnVisibilityChanged 2", "NotifyVisibility b/A 7=1,8=2"},
        {"empty visibility", Request(Kind::VISIBILITY), "OnVisibilityChanged 0", "NotifyVisibility b/A "},
    };
    auto host = std::make_shared<ImmediateHost>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_shared<RecordingProvider>();
        // Without a host attached the client would answer ERR_NOT_RUNNING and the callback would
        // not run.
        owner->GetPlatformPart()->Attach(1, host);
        sptr<FormProviderClient> client = new FormProviderClient();
        client->SetOwner(owner);
        FormProviderInfo info;
        EXPECT_EQ(c.request.SendTo(*client, info), ERR_OK);
        // Comparing the whole vector also shows that no second callback ran.
        EXPECT_EQ(owner->calls, std::vector<std::string>{c.call});
        EXPECT_EQ(c.request.Describe("b", "A"), c.described);
        // Only CREATE has an answer to write; for the other kinds info stays at its default "{}".
        EXPECT_EQ(info.GetFormDataString(), c.request.kind == Kind::CREATE ? R"({"n":1})" : "{}");
    }
}

// Goes through the ways a client can lack a running owner. The first three cases end inside the
// client, before a host is asked; the last gets as far as the host, which refuses the task.
TEST(FormProviderClient, AClientWithoutARunningOwnerCallsNothing)
{
    auto refusing = std::make_shared<ImmediateHost>(ERR_NOT_RUNNING);
    auto running = std::make_shared<ImmediateHost>();
    struct Case {
        const char *name;
        std::shared_ptr<AbilityHost> host;  // empty: not started by the platform
        bool ownerGone;
        bool setOwner;
    };
    const Case cases[] = {
        {"no owner set", running, false, false},
        {"owner gone", running, true, true},
        {"owner not started by the platform", nullptr, false, true},
        {"owner past its OnStop", refusing, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_shared<RecordingProvider>();
        if (c.host) {
            owner->GetPlatformPart()->Attach(1, c.host);
        }
        sptr<FormProviderClient> client = new FormProviderClient();
        if (c.setOwner) {
            client->SetOwner(owner);
        }
        auto *calls = &owner->calls;
        std::vector<std::string> none;
        if (c.ownerGone) {
            // The client holds its owner weakly, so this destroys the owner and its record with
            // it; calls is then pointed at an empty vector instead.
            owner.reset();
            calls = &none;
        }
        FormProviderInfo info;
        EXPECT_EQ(client->AcquireFormInfo(1, AAFwk::Want(), info), ERR_NOT_RUNNING);
        EXPECT_EQ(client->NotifyDelete(1), ERR_NOT_RUNNING);
        EXPECT_EQ(client->NotifyUpdate(1), ERR_NOT_RUNNING);
        EXPECT_EQ(client->NotifyCastToNormal(1), ERR_NOT_RUNNING);
        EXPECT_EQ(client->NotifyEvent(1, "m"), ERR_NOT_RUNNING);
        EXPECT_EQ(client->NotifyVisibility({}), ERR_NOT_RUNNING);
        EXPECT_TRUE(calls->empty());
        EXPECT_EQ(info.GetFormDataString(), "{}");
    }
    // With the owner gone, the vector checked above is empty in any case; this count shows that
    // the client did not even ask the host.
    EXPECT_EQ(running->calls, 0);
}

TEST(FormProviderRequest, TheCreationWantCarriesWhatWasGiven)
{
    FormProviderRequest request;
    request.want.SetElementName("host.bundle", "Host");
    request.want.SetParam("own", std::string("kept"));
    // No optional is set yet: the keys are absent, while the request's own parameter is carried
    // over.
    AAFwk::Want plain = request.CreationWant();
    EXPECT_FALSE(plain.HasParameter(Constants::PARAM_FORM_IDENTITY_KEY));
    EXPECT_FALSE(plain.HasParameter(Constants::PARAM_FORM_NAME_KEY));
    EXPECT_EQ(plain.GetStringParam("own"), "kept");
    EXPECT_EQ(request.Describe("b", "A"), "AcquireFormInfo b/A -");

    // Set but empty, which differs from not set: the key must be present with an empty value.
    request.identity = "";
    request.formName = "TestForm";
    request.moduleName = "testmodule";
    request.dimension = 2;
    request.temporary = true;
    AAFwk::Want full = request.CreationWant();
    EXPECT_TRUE(full.HasParameter(Constants::PARAM_FORM_IDENTITY_KEY));
    EXPECT_EQ(full.GetStringParam(Constants::PARAM_FORM_IDENTITY_KEY), "");
    EXPECT_EQ(full.GetStringParam(Constants::PARAM_FORM_NAME_KEY), "TestForm");
    EXPECT_EQ(full.GetStringParam(Constants::PARAM_MODULE_NAME_KEY), "testmodule");
    EXPECT_EQ(full.GetIntParam(Constants::PARAM_FORM_DIMENSION_KEY, 0), 2);
    EXPECT_TRUE(full.GetBoolParam(Constants::PARAM_FORM_TEMPORARY_KEY, false));
    // The element named in the request's want passes through the copy unchanged.
    EXPECT_EQ(full.GetElement().GetBundleName(), "host.bundle");
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
