// The no-permission, not-system and self-starting form hosts on the
// simulated device.
#include "form_errors.h"
#include "form_host_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

using namespace AppExecFwk;

const std::string NO_PERM_BUNDLE = "com.form.brisel.hostnoperm";
const std::string NOT_SYS_BUNDLE = "com.form.brisel.hostnotsys";
const std::string SELF_A_BUNDLE = "com.form.pemrick.hosta";
const std::string SELF_B_BUNDLE = "com.form.pemrick.hostb";
const std::string NO_PERM = "FormAbilityNoPerm";
const std::string NOT_SYS = "FormAbilityNotSys";
const std::string SELF_A = "FormAbilitySelfStartingA";
const std::string SELF_B = "FormAbilitySelfStartingB";

class FormUnprivilegedSelfStartingTest : public FormHostDriverTest {
protected:
    // All four host bundles are installed for every test, so a test only has to start the hosts it
    // needs.
    void SetUp() override
    {
        FormHostDriverTest::SetUp();
        Install({"BriselHostNoPerm", "BriselHostNotSys", "PemrickHostA", "PemrickHostB"});
    }
};

// One host and how it is refused. The number is the suffix of its event names and the code is the
// same number as its answers carry it: "0200" goes with 200. The refusal is the result expected in
// the journal. Bundle and ability are references, so the strings they name must outlive the row.
struct UnprivilegedHost {
    const std::string &bundle;
    const std::string &ability;
    const char *number;
    int code;
    ErrCode refusal;
};

// Each request of one instance is refused by the check of the bundle's
// flags, before the form id is looked at; the instance stays subscribed.
TEST_F(FormUnprivilegedSelfStartingTest, RefusedByThePermissionAndSystemChecks)
{
    const UnprivilegedHost hosts[] = {{NO_PERM_BUNDLE, NO_PERM, "0200", 200, ERR_FORM_PERMISSION_DENIED},
        {NOT_SYS_BUNDLE, NOT_SYS, "0100", 100, ERR_FORM_NOT_SYSTEM_APP}};
    for (const auto &host : hosts) {
        SCOPED_TRACE(host.ability);
        StartHost(host.bundle, host.ability);
        // Taken after the start, so that the counts below cover this host's requests alone and not
        // those of the host before it.
        const uint64_t journalFrom = LastJournalSequence();
        // Request and answer names differ only in their prefix: "fms_req_acquireForm_0200" is
        // answered on "fms_recv_acquireForm_0200" with code 200 and "false". Each answer is
        // awaited before the next request goes out.
        for (const char *family : {"acquireForm_", "deleteForm_", "releaseForm_"}) {
            Send(std::string("fms_req_") + family + host.number, 0, "");
            Expect({{std::string("fms_recv_") + family + host.number, host.code, "false"}});
        }
        for (const char *request : {"AcquireForm", "DeleteForm", "ReleaseForm"}) {
            const auto entries = Requests(request, journalFrom);
            // Stops the test here unless there is exactly one entry, because entries[0] is read
            // next.
            ASSERT_EQ(entries.size(), 1u) << request;
            EXPECT_EQ(entries[0].result, host.refusal) << request;
        }
        // The id is 1 although the request was sent with empty data.
        EXPECT_EQ(Requests("DeleteForm", journalFrom)[0].arguments, "formId=1");
        EXPECT_EQ(Requests("ReleaseForm", journalFrom)[0].arguments, "formId=1 releaseCache=true");
        ASSERT_EQ(driver_.TerminateAbility(host.bundle, host.ability), ERR_OK);
        // ERR_OK only answers the call. Waiting for the "Destroyed" step makes sure that the
        // request below is sent after the end of the instance.
        ASSERT_TRUE(driver_.WaitForNextStep({host.bundle, host.ability, "Destroyed"}, DEADLINE));
        // The last argument is 0, as in the other tests where no host should hear the request.
        Send(std::string("fms_req_acquireForm_") + host.number, 0, "", 0);
    }
}

TEST_F(FormUnprivilegedSelfStartingTest, NoPermRunsARepeatedRequestAgain)
{
    StartHost(NO_PERM_BUNDLE, NO_PERM);
    // Each answer is awaited before the next request: an answer may come
    // before the next request is published, where the cursor would pass it.
    for (int round = 0; round < 2; ++round) {
        Send(FORM_EVENT_REQ_ACQUIRE_FORM_0200, 0, "");
        Expect({{FORM_EVENT_RECV_ACQUIRE_FORM_0200, 200, "false"}});
    }
}

// The request's data plays no part: the id deleted is always 1.
TEST_F(FormUnprivilegedSelfStartingTest, NoPermDeletesFormOneWhateverTheData)
{
    StartHost(NO_PERM_BUNDLE, NO_PERM);
    // Marks the journal so that only the deletion asked for below is counted.
    const uint64_t journalFrom = LastJournalSequence();
    Send(FORM_EVENT_REQ_DELETE_FORM_0200, 0, "4294967297");
    Expect({{FORM_EVENT_RECV_DELETE_FORM_0200, 200, "false"}});
    const auto deletions = Requests("DeleteForm", journalFrom);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0].arguments, "formId=1");
}

TEST_F(FormUnprivilegedSelfStartingTest, EachHostHearsOnlyItsOwnRequests)
{
    StartHost(NO_PERM_BUNDLE, NO_PERM);
    // This number belongs to the not-system host, which is installed but not started. In the same
    // way, 0200 and 0300 below belong to self-starting host B while only A is started.
    Send(FORM_EVENT_REQ_ACQUIRE_FORM_0100, 0, "", 0);
    StartHost(SELF_A_BUNDLE, SELF_A);
    Send(FORM_EVENT_REQ_PEMRICK_0200, 0, "", 0);
    Send(FORM_EVENT_REQ_PEMRICK_0300, 0, "", 0);
}

TEST_F(FormUnprivilegedSelfStartingTest, SelfStartingAReportsEveryUpdate)
{
    StartHost(SELF_A_BUNDLE, SELF_A);
    Send(FORM_EVENT_REQ_PEMRICK_0100, 0, "");
    Expect({{FORM_EVENT_RECV_PEMRICK_0100, 100, "true"}});
    const auto forms = driver_.GetForms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].formId, FIRST_FORM_ID);
    EXPECT_FALSE(forms[0].temporary);
    // The update comes from the device, with no new request event. The same answer must arrive
    // again, which shows that the host reports each update and not just the first one after
    // acquiring.
    ASSERT_EQ(driver_.UpdateForm(FIRST_FORM_ID), ERR_OK);
    Expect({{FORM_EVENT_RECV_PEMRICK_0100, 100, "true"}});
}

TEST_F(FormUnprivilegedSelfStartingTest, SelfStartingBServesTheFirstOfItsTwoRequests)
{
    StartHost(SELF_B_BUNDLE, SELF_B);
    // The higher number is sent first on purpose: "first" means the first request to arrive, not
    // the lower number. Once 0300 has been served, 0200 is expected to reach nobody.
    Send(FORM_EVENT_REQ_PEMRICK_0300, 0, "");
    Expect({{FORM_EVENT_RECV_PEMRICK_0300, 300, "true"}});
    Send(FORM_EVENT_REQ_PEMRICK_0200, 0, "", 0);
}

TEST_F(FormUnprivilegedSelfStartingTest, SelfStartingBRefused)
{
    // Set before the host is started, so its form request is bound to meet the refusal. The host
    // must still answer, with "false".
    driver_.GetDevice().SetRefusal(Refusal::FORM_REQUEST, true);
    StartHost(SELF_B_BUNDLE, SELF_B);
    Send(FORM_EVENT_REQ_PEMRICK_0200, 0, "");
    Expect({{FORM_EVENT_RECV_PEMRICK_0200, 200, "false"}});
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
