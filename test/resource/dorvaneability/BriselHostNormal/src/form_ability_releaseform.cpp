/*
 * Runs the release-form cases of a form host ability and publishes each outcome as a result event.
 * CaseTable maps a request to its member, which either acts at once on an id from the data or
 * acquires a form through AcquireStep. The callback then brings the result event's name and the
 * request data back to FMS_releaseForm_common, which runs the matching release step.
 * KeepsSubscription answers which requests leave the subscription standing, which matters for a
 * case such as 1300 that spans two requests.
 */
#include "form_ability_releaseform.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

// Runs at load time through the constructor attribute, which has to stand on a declaration apart
// from the definition.
void RegisterAAFormAbilityReleaseForm() __attribute__((constructor));
void RegisterAAFormAbilityReleaseForm()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityReleaseForm", NewFormHost<FormAbilityReleaseForm>);
}

namespace {

using Host = FormAbilityReleaseForm;

// The requests after which the subscription stays, whatever their code.
const std::string KEPT_REQUESTS[] = {
    FORM_EVENT_REQ_RELEASE_FORM_0700,
    FORM_EVENT_REQ_RELEASE_FORM_0800,
    FORM_EVENT_REQ_RELEASE_FORM_0900,
    FORM_EVENT_REQ_RELEASE_FORM_1000,
    FORM_EVENT_REQ_RELEASE_FORM_1100,
    FORM_EVENT_REQ_RELEASE_FORM_1200,
};

// Equals the code that case 1300 publishes with. KeepsSubscription honours it only when the
// request data is empty.
constexpr int KEEPING_CODE = 1300;

// These two cases pass AcquireStep an id read from their request; the ones in STEP_ON_UPDATE pass
// 0 for a new form.
const std::string STEP_ON_ACQUIRED[] = {FORM_EVENT_RECV_RELEASE_FORM_0700, FORM_EVENT_RECV_RELEASE_FORM_1000};
// Together with STEP_ON_ACQUIRED this covers the events in the table of FMS_releaseForm_common,
// each in just one list. A new step needs a row there and an entry in one of the two lists.
const std::string STEP_ON_UPDATE[] = {
    FORM_EVENT_RECV_RELEASE_FORM_0300,
    FORM_EVENT_RECV_RELEASE_FORM_0400,
    FORM_EVENT_RECV_RELEASE_FORM_0600,
    FORM_EVENT_RECV_RELEASE_FORM_0800,
    FORM_EVENT_RECV_RELEASE_FORM_0900,
    FORM_EVENT_RECV_RELEASE_FORM_1100,
    FORM_EVENT_RECV_RELEASE_FORM_1200,
    FORM_EVENT_RECV_RELEASE_FORM_1300,
    FORM_EVENT_RECV_RELEASE_FORM_1400,
};

}  // namespace

// Case 0500 and the common delete act directly on the id in their data; the other members start an
// acquire and need a release step as well.
const Host::Cases &Host::CaseTable()
{
    static const Cases cases = {
        {FORM_EVENT_REQ_RELEASE_FORM_0300, &Host::FMS_releaseForm_0300},
        {FORM_EVENT_REQ_RELEASE_FORM_0400, &Host::FMS_releaseForm_0400},
        {FORM_EVENT_REQ_RELEASE_FORM_0500, &Host::FMS_releaseForm_0500},
        {FORM_EVENT_REQ_RELEASE_FORM_0600, &Host::FMS_releaseForm_0600},
        {FORM_EVENT_REQ_RELEASE_FORM_0700, &Host::FMS_releaseForm_0700},
        {FORM_EVENT_REQ_RELEASE_FORM_0800, &Host::FMS_releaseForm_0800},
        {FORM_EVENT_REQ_RELEASE_FORM_0900, &Host::FMS_releaseForm_0900},
        {FORM_EVENT_REQ_RELEASE_FORM_1000, &Host::FMS_releaseForm_1000},
        {FORM_EVENT_REQ_RELEASE_FORM_1100, &Host::FMS_releaseForm_1100},
        {FORM_EVENT_REQ_RELEASE_FORM_1200, &Host::FMS_releaseForm_1200},
        {FORM_EVENT_REQ_RELEASE_FORM_1300, &Host::FMS_releaseForm_1300},
        {FORM_EVENT_REQ_RELEASE_FORM_1400, &Host::FMS_releaseForm_1400},
        {FORM_EVENT_REQ_RELEASE_FORM_COMMON_DEL, &Host::FMS_releaseForm_common_del},
    };
    return cases;
}

// True for a listed action with any code or data, and for code 1300 with empty data. So 1300 with
// "" keeps the subscription, while 1300 with "42" does not, unless the action itself is listed.
bool Host::KeepsSubscription(const std::string &action, int code, const std::string &data)
{
    return (code == KEEPING_CODE && data.empty()) || IsOneOf(KEPT_REQUESTS, action);
}

Host::~FormAbilityReleaseForm()
{
    EndSubscription();
}

bool Host::StepsOnAcquired(const std::string &caseName)
{
    return IsOneOf(STEP_ON_ACQUIRED, caseName);
}

bool Host::StepsOnUpdate(const std::string &caseName)
{
    return IsOneOf(STEP_ON_UPDATE, caseName);
}

// lastFormId_ is the request data given to AcquireStep, passed on for every case although only the
// 1300 step reads it.
void Host::AcquireFormCallback::Step(Host &host, int64_t formId) const
{
    host.FMS_releaseForm_common(formId, caseName_, lastFormId_);
}

// Runs the step of the first row whose event equals caseName, then returns. A name without a row
// is logged and nothing else happens, so no result event is published from here.
void Host::FMS_releaseForm_common(int64_t formId, std::string caseName, std::string lastFormId)
{
    FORM_HOST_LOGI_IN("FMS_releaseForm_common",
        "%{public}s called, formId: %{public}s, caseName:%{public}s, lastFormId:%{public}s", "FMS_releaseForm_common",
        std::to_string(formId).c_str(), caseName.c_str(), lastFormId.c_str());
    using Step = void (Host::*)(int64_t);
    // The rows hold members that take one id. ReleaseForm_1300 also needs lastFormId and does not
    // fit that type, so its row holds nullptr as a mark for the direct call below.
    static const std::pair<std::string, Step> steps[] = {
        {FORM_EVENT_RECV_RELEASE_FORM_0300, &Host::ReleaseForm_0300},
        {FORM_EVENT_RECV_RELEASE_FORM_0400, &Host::ReleaseForm_0400},
        {FORM_EVENT_RECV_RELEASE_FORM_0600, &Host::ReleaseForm_0600},
        {FORM_EVENT_RECV_RELEASE_FORM_0700, &Host::ReleaseForm_0700},
        {FORM_EVENT_RECV_RELEASE_FORM_0800, &Host::ReleaseForm_0800},
        {FORM_EVENT_RECV_RELEASE_FORM_0900, &Host::ReleaseForm_0900},
        {FORM_EVENT_RECV_RELEASE_FORM_1000, &Host::ReleaseForm_1000},
        {FORM_EVENT_RECV_RELEASE_FORM_1100, &Host::ReleaseForm_1100},
        {FORM_EVENT_RECV_RELEASE_FORM_1200, &Host::ReleaseForm_1200},
        {FORM_EVENT_RECV_RELEASE_FORM_1300, nullptr},
        {FORM_EVENT_RECV_RELEASE_FORM_1400, &Host::ReleaseForm_1400},
    };
    for (const auto &step : steps) {
        if (step.first != caseName) {
            continue;
        }
        // This test must come before the call through the pointer, since calling a null member
        // pointer is undefined. A second nullptr row would also end up in ReleaseForm_1300.
        if (step.second == nullptr) {
            ReleaseForm_1300(formId, lastFormId);
        } else {
            (this->*step.second)(formId);
        }
        return;
    }
}

void Host::Clear(std::string caseName, int64_t formId)
{
    ClearFormOf(*this, caseName, formId);
}

// Here data is the request's text, stored in the callback for the step, and not a failure text;
// the failure text is always empty.
void Host::AcquireStep(const char *member, const std::string &result, int code, int64_t formId, bool temporary,
    const std::string &data)
{
    RunFormAcquireStep(*this, member, std::make_shared<AcquireFormCallback>(result, data), result, code, formId,
        temporary, "");
}

// Returns its argument unchanged, so a release can be logged and its result kept in a single
// expression.
bool Host::LogRelease(const char *step, bool released)
{
    if (released) {
        FORM_HOST_LOGI_IN(step, "%{public}s ReleaseForm end", step);
    } else {
        FORM_HOST_LOGE_IN(step, "%{public}s ReleaseForm error", step);
    }
    return released;
}

// Publishes the id on success and "false" on failure, so id 42 gives "42". The cache flag goes
// straight to ReleaseForm and is what separates cases 0800 and 0900 (false) from 1100 and 1200
// (true).
void Host::ReleaseReportingId(const char *step, const std::string &result, int code, int64_t formId, bool cache)
{
    const bool released = LogRelease(step, ReleaseForm(formId, cache));
    FormTestUtils::PublishEvent(result, code, released ? std::to_string(formId) : "false");
}

// Cases.
void Host::FMS_releaseForm_0300(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0300, 300, 0, false, data);
}
void Host::FMS_releaseForm_0400(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0400, 400, 0, false, data);
}
// Releases the id from the request directly, with no acquire before it, which is why 0500 has no
// release step.
void Host::FMS_releaseForm_0500(std::string data)
{
    FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s start[%{public}s]", __FUNCTION__, data.c_str());
    const bool released = ReleaseForm(ReadFormIdOrZero(data), true);
    if (released) {
        FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s end", __FUNCTION__);
    } else {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s error", __FUNCTION__);
    }
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_0500, 500, TrueOrFalse(released));
}
void Host::FMS_releaseForm_0600(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0600, 600, 0, false, data);
}
// The data serves as the id of an existing form, so ReleaseForm_0700 is due on the acquired
// moment. Case 1000 does the same and differs in releasing with true instead of false.
void Host::FMS_releaseForm_0700(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0700, 700, ReadFormIdOrZero(data), false, data);
}
void Host::FMS_releaseForm_0800(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0800, 800, 0, false, data);
}
void Host::FMS_releaseForm_0900(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0900, 900, 0, false, data);
}
void Host::FMS_releaseForm_1000(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_1000, 1000, ReadFormIdOrZero(data), false, data);
}
void Host::FMS_releaseForm_1100(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_1100, 1100, 0, false, data);
}
void Host::FMS_releaseForm_1200(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_1200, 1200, 0, false, data);
}
void Host::FMS_releaseForm_1300(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_1300, 1300, 0, false, data);
}
// The only case here that asks for a temporary form.
void Host::FMS_releaseForm_1400(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_1400, 1400, 0, true, data);
}
// Deletes rather than releases, for a form whose id the request supplies, and reports under its
// own event with code 101.
void Host::FMS_releaseForm_common_del(std::string data)
{
    FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s formId: %{public}s", __FUNCTION__, data.c_str());
    const bool deleted = DeleteForm(ReadFormIdOrZero(data));
    if (deleted) {
        FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s DeleteForm end", __FUNCTION__);
    } else {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s DeleteForm error", __FUNCTION__);
    }
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_COMMON_DEL, 101, TrueOrFalse(deleted));
}

// Release steps.
void Host::ReleaseForm_0300(int64_t formId)
{
    const bool released = ReleaseForm(-1, true);
    Clear("FMS_releaseForm_0300", formId);
    LogRelease(__FUNCTION__, released);
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_0300, 300, TrueOrFalse(released));
}
void Host::ReleaseForm_0400(int64_t formId)
{
    // The same sequence as ReleaseForm_0300, with 0 as the id tried.
    const bool released = ReleaseForm(0, true);
    Clear("FMS_releaseForm_0400", formId);
    LogRelease(__FUNCTION__, released);
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_0400, 400, TrueOrFalse(released));
}
// Deletes the form and then tries to release the same id. An empty text means the delete failed
// and no release was tried; otherwise the text is the outcome of the release.
void Host::ReleaseForm_0600(int64_t formId)
{
    if (!DeleteForm(formId)) {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s DeleteForm error", __FUNCTION__);
        FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_0600, 600, "");
        return;
    }
    const bool released = LogRelease(__FUNCTION__, ReleaseForm(formId, true));
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_0600, 600, TrueOrFalse(released));
}
void Host::ReleaseForm_0700(int64_t formId)
{
    const bool released = LogRelease(__FUNCTION__, ReleaseForm(formId, false));
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_0700, 700, TrueOrFalse(released));
}
void Host::ReleaseForm_0800(int64_t formId)
{
    ReleaseReportingId(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0800, 800, formId, false);
}
void Host::ReleaseForm_0900(int64_t formId)
{
    ReleaseReportingId(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_0900, 900, formId, false);
}
void Host::ReleaseForm_1000(int64_t formId)
{
    const bool released = LogRelease(__FUNCTION__, ReleaseForm(formId, true));
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_1000, 1000, TrueOrFalse(released));
}
void Host::ReleaseForm_1100(int64_t formId)
{
    ReleaseReportingId(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_1100, 1100, formId, true);
}
void Host::ReleaseForm_1200(int64_t formId)
{
    ReleaseReportingId(__FUNCTION__, FORM_EVENT_RECV_RELEASE_FORM_1200, 1200, formId, true);
}
// Serves both requests of case 1300. If the first, with empty data, yields form 11, "11" is
// published; a second request with data "11" that yields form 12 releases 12 and then 11, clears
// both and publishes one joint outcome.
void Host::ReleaseForm_1300(int64_t formId, std::string lastFormId)
{
    // The first request carries no id: its new form is only reported.
    if (lastFormId.empty()) {
        FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_1300, 1300, std::to_string(formId));
        return;
    }
    const int64_t firstFormId = ReadFormIdOrZero(lastFormId);
    const bool releasedThis = ReleaseForm(formId, true);
    // Both results are stored before they are combined below. Writing the calls inside the &&
    // would skip this release whenever the first one failed.
    const bool releasedFirst = ReleaseForm(firstFormId, true);
    // Both forms are cleared even if a release failed, and only after both releases have been
    // tried.
    Clear("FMS_releaseForm_1300", formId);
    Clear("FMS_releaseForm_1300", firstFormId);
    const bool released = LogRelease(__FUNCTION__, releasedThis && releasedFirst);
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_1300, 1300, TrueOrFalse(released));
}
// The temporary form is released, then cleared whatever the release returned; the published text
// speaks of the release alone.
void Host::ReleaseForm_1400(int64_t formId)
{
    const bool released = ReleaseForm(formId, true);
    Clear("FMS_releaseForm_1400", formId);
    LogRelease(__FUNCTION__, released);
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_RELEASE_FORM_1400, 1400, TrueOrFalse(released));
}

}  // namespace AppExecFwk
}  // namespace QOVA
