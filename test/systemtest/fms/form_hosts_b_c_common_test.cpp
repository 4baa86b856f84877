// Form hosts B and C and the two common hosts on the simulated device, with
// FormAbilityA's forms for the flows across bundles.
#include "form_errors.h"
#include "form_host_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

using namespace AppExecFwk;

// Drives the installed hosts by published requests and judges them by the reports that follow, the
// device's form records and its request journal. Row starts a new host instance, sends one request
// and waits for the reports in order; the form ids it returns become the data of later requests,
// which is how one bundle's form reaches another. Tests that ask whether an instance still listens
// call StartHost and Send themselves and give the number of receivers they expect.
const std::string HOST_B_BUNDLE = "com.form.brisel.hostnormalb";
const std::string HOST_C_BUNDLE = "com.form.brisel.hostnormalc";
const std::string COMMON_A_BUNDLE = "com.form.brisel.hostcommona";
const std::string COMMON_B_BUNDLE = "com.form.brisel.hostcommonb";
const std::string HOST_A = "FormAbilityA";
const std::string HOST_B = "FormAbilityB";
const std::string HOST_C = "FormAbilityC";
const std::string COMMON_A = "FormAbilityCommonA";
const std::string COMMON_B = "FormAbilityCommonB";
const std::string DELETE_RESULT = FORM_EVENT_RECV_DELETE_FORM_COMMON;

// Req("1500_1") gives "fms_req_acquireForm_1500_1", and Recv with the same suffix names the report
// that answers it.
std::string Req(const std::string &suffix)
{
    return "fms_req_acquireForm_" + suffix;
}
std::string Recv(const std::string &suffix)
{
    return "fms_recv_acquireForm_" + suffix;
}

class FormHostsBCCommonTest : public FormHostDriverTest {
protected:
    // The base part runs first: it sets the sleep clock to INSTANT and installs the two providers
    // before any host.
    void SetUp() override
    {
        FormHostDriverTest::SetUp();
        Install({"BriselHostNormal", "BriselHostNormalB", "BriselHostNormalC", "BriselHostCommonA",
            "BriselHostCommonB"});
    }

    std::vector<int64_t> RowB(const std::string &suffix, const std::string &data,
        const std::vector<FormReport> &reports)
    {
        return Row(HOST_B_BUNDLE, HOST_B, Req(suffix), 0, data, reports);
    }

    // A form of FormAbilityA: its report-only case `suffix` with `code`.
    int64_t FormOfHostA(const std::string &suffix, int code)
    {
        // Code 1510 waits for 1510 with the id, then 1511 with the provider's data. Only the
        // FORM_ID report adds to ids, so ids[0] is the new form; 0 means that its report never
        // came.
        auto ids = Row(HOST_NORMAL_BUNDLE, HOST_A, Req(suffix), 0, "",
            {{Recv(suffix), code, FORM_ID}, {Recv(suffix), code + 1, PROVIDER_A_DATA}});
        return ids.empty() ? 0 : ids[0];
    }
};

// ---- host B

TEST_F(FormHostsBCCommonTest, BAcquiresAnUnknownIdWithAWrongFormName)
{
    // "5" reads as a number, but the device's ids start at 4294967297, so no record can match it.
    RowB("1400", "5", {{Recv("1400"), 1400, "false"}});
}

// B takes part in A's form, deletes its own share after the acquired
// report, and A's callback still hears of the form.
TEST_F(FormHostsBCCommonTest, BSharesAndLeavesAFormOfA)
{
    const int64_t formId = FormOfHostA("1500_1", 1510);
    // Marked after A's form exists and before B acts, so the journal search below sees only what
    // B's row caused.
    const uint64_t journalFrom = LastJournalSequence();
    // The report must carry the very id that was sent; FORM_ID here would also accept a newly made
    // form.
    RowB("1500", std::to_string(formId), {{Recv("1500"), 1500, std::to_string(formId)}, {DELETE_RESULT, 999, "true"}});
    const auto deletions = Requests("DeleteForm", journalFrom);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0].bundleName, HOST_B_BUNDLE);
    ASSERT_NE(Record(formId), nullptr);
    EXPECT_EQ(Record(formId)->hosts, std::vector<std::string>{HOST_NORMAL_BUNDLE});
    ASSERT_EQ(driver_.UpdateForm(formId), ERR_OK);
    // 1511 is A's update code (1510 + 1). The first 1511 was already consumed by FormOfHostA, so
    // only a new report can satisfy this wait.
    Expect({{Recv("1500_1"), 1511, PROVIDER_A_DATA}});
}

TEST_F(FormHostsBCCommonTest, BWithAnUnreadableIdAcquiresNothing)
{
    const uint64_t journalFrom = LastJournalSequence();
    // The same unreadable text is answered differently by the two cases: empty data for 1500,
    // "false" for 2400_1. The journal checks show that neither request got as far as the device.
    RowB("1500", "junk", {{Recv("1500"), 1500, ""}});
    EXPECT_TRUE(Requests("AcquireForm", journalFrom).empty());
    RowB("2400_1", "junk", {{Recv("2400_1"), 2410, "false"}});
    EXPECT_TRUE(Requests("CastTempForm", journalFrom).empty());
}

// The new form is deleted after its update; the record is gone, so a later
// update of it is refused.
TEST_F(FormHostsBCCommonTest, BDeletesItsNewFormAfterTheUpdate)
{
    const std::pair<const char *, int> rows[] = {{"1800_2", 1820}, {"1800_3", 1830}};
    for (const auto &[suffix, code] : rows) {
        SCOPED_TRACE(suffix);
        const auto ids = RowB(suffix, "",
            {{Recv(suffix), code, FORM_ID}, {Recv(suffix), code + 1, PROVIDER_A_DATA}, {DELETE_RESULT, 999, "true"}});
        ASSERT_EQ(ids.size(), 1u);
        // Row returns only after the 999 report, so this update cannot overtake the deletion.
        EXPECT_EQ(driver_.UpdateForm(ids[0]), ERR_FORM_NOT_EXIST);
    }
}

TEST_F(FormHostsBCCommonTest, BCastsOnlyItsOwnTemporaryForm)
{
    const auto temporaryOfA = Row(HOST_NORMAL_BUNDLE, HOST_A, Req("2400"), 0, "",
        {{Recv("2400"), 2400, FORM_ID}, {Recv("2400"), 2401, PROVIDER_A_DATA}});
    ASSERT_EQ(temporaryOfA.size(), 1u);
    RowB("2400_1", std::to_string(temporaryOfA[0]), {{Recv("2400_1"), 2410, "false"}});

    const auto own = RowB("temp", "", {{FORM_EVENT_RECV_ACQUIRE_FORM_TEMP, 9900, FORM_ID},
        {FORM_EVENT_RECV_ACQUIRE_FORM_TEMP, 9901, PROVIDER_A_DATA}});
    ASSERT_EQ(own.size(), 1u);
    // Taken before the request is published, so the range searched below covers everything the
    // cast could cause.
    const uint64_t sent = driver_.LastSequence();
    // A successful cast sends no report, so there is nothing to wait for and Row returns once the
    // request is recorded. WaitIdle must therefore come before the events and the record are
    // judged.
    RowB("2400_1", std::to_string(own[0]), {});
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    for (const auto &event : driver_.EventsBetween(sent, UINT64_MAX)) {
        EXPECT_NE(event.name, Recv("2400_1"));
    }
    ASSERT_NE(Record(own[0]), nullptr);
    EXPECT_FALSE(Record(own[0])->temporary);
}

TEST_F(FormHostsBCCommonTest, BBatchBeyondTheDeviceLimit)
{
    Row(HOST_B_BUNDLE, HOST_B, FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, 0, "600",
        {{FORM_EVENT_RECV_ACQUIRE_FORM_BATCH, 9000, "false"}});
    // A refused batch leaves nothing behind, not even the forms that would have fitted under the
    // limit.
    EXPECT_TRUE(driver_.GetForms().empty());
}

// ---- host C

TEST_F(FormHostsBCCommonTest, CReportsAndNeverDeletes)
{
    const std::pair<const char *, int> rows[] = {{"3200", 3200}, {"3100", 3100}};
    for (const auto &[suffix, code] : rows) {
        SCOPED_TRACE(suffix);
        Row(HOST_C_BUNDLE, HOST_C, Req(suffix), 0, "",
            {{Recv(suffix), code, FORM_ID}, {Recv(suffix), code + 1, PROVIDER_A_DATA}});
    }
    // Searching from 0 covers both rows; the two forms counted next are one from each.
    ExpectNoneAfter(0, DELETE_RESULT);
    EXPECT_EQ(driver_.GetForms().size(), 2u);
}

TEST_F(FormHostsBCCommonTest, CRefusals)
{
    // The refusal stays set for both rows: 3200 reports it as "false", 3100 as empty data.
    driver_.GetDevice().SetRefusal(Refusal::FORM_REQUEST, true);
    Row(HOST_C_BUNDLE, HOST_C, Req("3200"), 0, "", {{Recv("3200"), 3200, "false"}});
    Row(HOST_C_BUNDLE, HOST_C, Req("3100"), 0, "", {{Recv("3100"), 3100, ""}});
}

TEST_F(FormHostsBCCommonTest, CTemporaryBatch)
{
    // The whole batch is answered by one report, while the device holds a record for each of the
    // three forms.
    Row(HOST_C_BUNDLE, HOST_C, FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, 0, "3",
        {{FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH, 9020, "true"}});
    EXPECT_EQ(driver_.GetForms().size(), 3u);
}

// ---- the common hosts

TEST_F(FormHostsBCCommonTest, CommonAKeepsItsSubscriptionForCode100)
{
    StartHost(COMMON_A_BUNDLE, COMMON_A);
    // Sent without Row because the next request must reach this same instance.
    Send(FORM_EVENT_REQ_ONE_NORMAL_FORM, 100, "true");
    const auto ids = Expect({{FORM_EVENT_RECV_ONE_NORMAL_FORM, 100, FORM_ID}});
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_NE(Record(ids[0]), nullptr);
    EXPECT_TRUE(Record(ids[0])->temporary);
    // Send expects one receiver by default, which proves that code 100 kept the subscription. Code
    // 7 then ends it, so the last request finds no one, although its own code is 100.
    Send(FORM_EVENT_REQ_ONE_NORMAL_FORM_DEL, 7, std::to_string(ids[0]));
    Expect({{FORM_EVENT_RECV_ONE_NORMAL_FORM_DEL, 101, "true"}});
    Send(FORM_EVENT_REQ_ONE_NORMAL_FORM_DEL, 100, std::to_string(ids[0]), 0);
}

TEST_F(FormHostsBCCommonTest, CommonAReportsEveryUpdate)
{
    StartHost(COMMON_A_BUNDLE, COMMON_A);
    // The report's code is 100 whatever the request's code was, here 5.
    Send(FORM_EVENT_REQ_ONE_NORMAL_FORM, 5, "");
    const auto ids = Expect({{FORM_EVENT_RECV_ONE_NORMAL_FORM, 100, FORM_ID}});
    ASSERT_EQ(ids.size(), 1u);
    // Code 5 ended the subscription, so even a request with code 100 has no receiver. The updates
    // below are still reported, so they do not depend on it.
    Send(FORM_EVENT_REQ_ONE_NORMAL_FORM, 100, "", 0);
    const std::string id = std::to_string(ids[0]);
    // Each update is awaited before the next, so one report cannot count for two. They carry the
    // form's id, not the provider's data.
    for (int update = 0; update < 3; update++) {
        ASSERT_EQ(driver_.UpdateForm(ids[0]), ERR_OK);
        Expect({{FORM_EVENT_RECV_ONE_NORMAL_FORM, 100, id}});
    }
}

TEST_F(FormHostsBCCommonTest, CommonARequestsOfTheirOwn)
{
    Row(COMMON_A_BUNDLE, COMMON_A, FORM_EVENT_REQ_ONE_NORMAL_FORM_DEL, 0, "abc",
        {{FORM_EVENT_RECV_ONE_NORMAL_FORM_DEL, 101, "false"}});
    const uint64_t journalFrom = LastJournalSequence();
    // Leading digits are enough: "12ab" is read as 12, seen both in the journal's count and in the
    // number of records.
    Row(COMMON_A_BUNDLE, COMMON_A, FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, 0, "12ab",
        {{FORM_EVENT_RECV_ACQUIRE_FORM_BATCH, 9000, "true"}});
    const auto batches = Requests("BatchAddFormRecords", journalFrom);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_NE(batches[0].arguments.find("count=12"), std::string::npos) << batches[0].arguments;
    EXPECT_EQ(driver_.GetForms().size(), 12u);
    // A new instance sends the clear request, yet all 12 forms made through the earlier one are
    // gone.
    Row(COMMON_A_BUNDLE, COMMON_A, FORM_EVENT_REQ_CLEAR_FORM_BATCH, 0, "",
        {{FORM_EVENT_RECV_CLEAR_FORM_BATCH, 9030, "true"}});
    EXPECT_TRUE(driver_.GetForms().empty());
}

TEST_F(FormHostsBCCommonTest, CommonBTakesOneRequest)
{
    StartHost(COMMON_B_BUNDLE, COMMON_B);
    Send(FORM_EVENT_REQ_ONE_NORMAL_FORM_B, 100, "");
    const auto ids = Expect({{FORM_EVENT_RECV_ONE_NORMAL_FORM_B, 100, FORM_ID}});
    ASSERT_EQ(ids.size(), 1u);
    // Unlike common host A, this one stops listening after its first request even when the code is
    // 100.
    Send(FORM_EVENT_REQ_ONE_NORMAL_FORM_B_DEL, 0, std::to_string(ids[0]), 0);
}

// Exactly "true" asks for a temporary form.
TEST_F(FormHostsBCCommonTest, CommonHostsReadTemporaryExactly)
{
    // Near misses of "true": other case, a number, nothing, and a leading space. Each runs on both
    // hosts, eight rows in all.
    const char *normal[] = {"True", "1", "", " true"};
    for (const char *data : normal) {
        SCOPED_TRACE(data);
        for (const auto &[bundle, host, request, result] :
            {std::tuple(COMMON_A_BUNDLE, COMMON_A, FORM_EVENT_REQ_ONE_NORMAL_FORM, FORM_EVENT_RECV_ONE_NORMAL_FORM),
                std::tuple(COMMON_B_BUNDLE, COMMON_B, FORM_EVENT_REQ_ONE_NORMAL_FORM_B,
                    FORM_EVENT_RECV_ONE_NORMAL_FORM_B)}) {
            // Row expects exactly one receiver, so a host left subscribed by an earlier round
            // would fail here.
            const auto ids = Row(bundle, host, request, 0, data, {{result, 100, FORM_ID}});
            ASSERT_EQ(ids.size(), 1u);
            ASSERT_NE(Record(ids[0]), nullptr);
            EXPECT_FALSE(Record(ids[0])->temporary);
        }
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
