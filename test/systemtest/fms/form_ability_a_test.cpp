// FormAbilityA on the simulated device, as the outside test driver runs it:
// one new instance per row, its activation report, then the request and the
// reports it brings, in order.
#include "form_host_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

using namespace AppExecFwk;

const std::string HOST = "FormAbilityA";
const std::string DELETE_RESULT = FORM_EVENT_RECV_DELETE_FORM_COMMON;

std::string Req(const std::string &suffix)
{
    return "fms_req_acquireForm_" + suffix;
}
std::string Recv(const std::string &suffix)
{
    return "fms_recv_acquireForm_" + suffix;
}

class FormAbilityATest : public FormHostDriverTest {
protected:
    void SetUp() override
    {
        FormHostDriverTest::SetUp();
        Install({"BriselHostNormal"});
    }

    std::vector<int64_t> RowA(const std::string &request, int code, const std::string &data,
        const std::vector<FormReport> &reports)
    {
        return Row(HOST_NORMAL_BUNDLE, HOST, request, code, data, reports);
    }

    // A new normal form of provider A through case 1500_1; its id.
    int64_t NewNormalForm()
    {
        auto ids = RowA(Req("1500_1"), 0, "", {{Recv("1500_1"), 1510, FORM_ID}, {Recv("1500_1"), 1511, PROVIDER_A_DATA}});
        return ids.empty() ? 0 : ids[0];
    }

    // A new temporary form of provider A through the "temp" case; its id.
    int64_t NewTemporaryForm()
    {
        auto ids = RowA(FORM_EVENT_REQ_ACQUIRE_FORM_TEMP, 0, "",
            {{FORM_EVENT_RECV_ACQUIRE_FORM_TEMP, 9900, FORM_ID}, {FORM_EVENT_RECV_ACQUIRE_FORM_TEMP, 9901, PROVIDER_A_DATA}});
        return ids.empty() ? 0 : ids[0];
    }

    // The sleeps and deletions the journal holds after `from`, in order.
    std::vector<std::string> SleepsAndDeletions(uint64_t from) const
    {
        std::vector<std::string> seen;
        for (const auto &entry : driver_.Journal()) {
            if (entry.sequence > from && (entry.request == "Sleep" || entry.request == "DeleteForm")) {
                seen.push_back(entry.request + " " + entry.arguments);
            }
        }
        return seen;
    }
};

struct RefusedRow {
    const char *suffix;
    int code;
};

// The Want names no declared form, or a dimension the form lacks, or asks
// for form id -1: refused at once with "false".
TEST_F(FormAbilityATest, RefusedAcquiresReportFalseAtOnce)
{
    const RefusedRow rows[] = {{"0300", 300}, {"0400", 400}, {"0500", 500}, {"0600", 600}, {"0700", 700},
        {"1000", 1000}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.suffix);
        const uint64_t sent = driver_.LastSequence();
        RowA(Req(row.suffix), 0, "", {{Recv(row.suffix), row.code, "false"}});
        ExpectNoneAfter(sent, PROVIDER_A_REPORT);
    }
    EXPECT_TRUE(driver_.GetForms().empty());
}

TEST_F(FormAbilityATest, ReportOnlyFormOfProviderA)
{
    const auto ids = RowA(Req("1100"), 0, "",
        {{PROVIDER_A_REPORT, 1, "OnCreate"}, {Recv("1100"), 1100, FORM_ID}, {Recv("1100"), 1101, PROVIDER_A_DATA}});
    ASSERT_EQ(ids, std::vector<int64_t>{FIRST_FORM_ID});
    ExpectNoneAfter(0, DELETE_RESULT);
    ASSERT_EQ(driver_.GetForms().size(), 1u);
    EXPECT_EQ(driver_.GetForms()[0].hosts, std::vector<std::string>{HOST_NORMAL_BUNDLE});
}

struct DeletingRow {
    const char *suffix;
    int code;
    bool temporary;
};

// The six cases whose update deletes the form, between two one-second
// sleeps of the host's main thread.
TEST_F(FormAbilityATest, UpdateDeletesTheFormBetweenTwoSleeps)
{
    const DeletingRow rows[] = {{"1200", 1200, false}, {"1600", 1600, false}, {"1600_1", 1610, true},
        {"1800", 1800, false}, {"1800_1", 1810, true}, {"1900", 1900, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.suffix);
        const uint64_t journalFrom = LastJournalSequence();
        const std::string data = std::string(row.suffix) == "1200" ? ProviderBData() : PROVIDER_A_DATA;
        const auto ids = RowA(Req(row.suffix), 0, "",
            {{Recv(row.suffix), row.code, FORM_ID}, {Recv(row.suffix), row.code + 1, data}, {DELETE_RESULT, 999, "true"}});
        ASSERT_EQ(ids.size(), 1u);
        const std::string deletion = "DeleteForm formId=" + std::to_string(ids[0]);
        EXPECT_EQ(SleepsAndDeletions(journalFrom),
            (std::vector<std::string>{"Sleep ms=1000", deletion, "Sleep ms=1000"}));
        EXPECT_TRUE(driver_.GetForms().empty());
    }
}

struct ReportingRow {
    const char *request;
    const char *result;
    int code;
    bool providerB;
    bool temporary;
};

// The cases that only report: the id, the data, and nothing more.
TEST_F(FormAbilityATest, ReportingCasesKeepTheirForms)
{
    const ReportingRow rows[] = {
        {"fms_req_acquireForm_1500_1", "fms_recv_acquireForm_1500_1", 1510, false, false},
        {"fms_req_acquireForm_2400", "fms_recv_acquireForm_2400", 2400, false, true},
        {"fms_req_acquireForm_2600_1", "fms_recv_acquireForm_2600_1", 2610, false, true},
        {"fms_req_acquireForm_2900", "fms_recv_acquireForm_2900", 2900, false, false},
        {"fms_req_acquireForm_2900_1", "fms_recv_acquireForm_2900_1", 2910, true, false},
        {"fms_req_acquireForm_3100", "fms_recv_acquireForm_3100", 3100, false, false},
        {"fms_req_acquireForm_temp", "fms_recv_acquireForm_temp", 9900, false, true},
    };
    int64_t expectedId = FIRST_FORM_ID;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.request);
        const std::string data = row.providerB ? ProviderBData() : PROVIDER_A_DATA;
        const auto ids = RowA(row.request, 0, "", {{row.result, row.code, FORM_ID}, {row.result, row.code + 1, data}});
        ASSERT_EQ(ids, std::vector<int64_t>{expectedId});
        const auto forms = driver_.GetForms();
        ASSERT_FALSE(forms.empty());
        EXPECT_EQ(forms.back().formId, expectedId);
        EXPECT_EQ(forms.back().temporary, row.temporary);
        expectedId++;
    }
    ExpectNoneAfter(0, DELETE_RESULT);
    EXPECT_TRUE(Requests("DeleteForm").empty());
    EXPECT_EQ(driver_.GetForms().size(), std::size(rows));
}

TEST_F(FormAbilityATest, TemporaryAcquireOfAnExistingIdIsRefused)
{
    const int64_t normal = NewNormalForm();
    const uint64_t journalFrom = LastJournalSequence();
    RowA(Req("2100"), 0, std::to_string(normal), {{Recv("2100"), 2100, "false"}});
    const auto acquires = Requests("AcquireForm", journalFrom);
    ASSERT_EQ(acquires.size(), 1u);
    EXPECT_NE(acquires[0].arguments.find("formId=" + std::to_string(normal)), std::string::npos);
    EXPECT_NE(acquires[0].result, ERR_OK);
}

// An id that cannot be read is no id: the case refuses without a request.
TEST_F(FormAbilityATest, UnreadableIdsAreRefusedWithoutARequest)
{
    for (const char *data : {"", "abc", "99999999999999999999"}) {
        SCOPED_TRACE(data);
        const uint64_t journalFrom = LastJournalSequence();
        RowA(Req("2100"), 0, data, {{Recv("2100"), 2100, "false"}});
        EXPECT_TRUE(Requests("AcquireForm", journalFrom).empty());
    }
}

TEST_F(FormAbilityATest, CastsOfFixedIdsAreRefused)
{
    const RefusedRow rows[] = {{"2200", 2200}, {"2300", 2300}, {"2500", 2500}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.suffix);
        RowA(Req(row.suffix), 0, "", {{Recv(row.suffix), row.code, "false"}});
    }
    EXPECT_EQ(Requests("CastTempForm").size(), std::size(rows));
}

TEST_F(FormAbilityATest, CastOfOwnTemporaryFormThenItsDeletion)
{
    const int64_t temporary = NewTemporaryForm();
    const uint64_t sent = driver_.LastSequence();
    RowA(Req("2600"), 0, std::to_string(temporary), {{DELETE_RESULT, 999, "true"}});
    for (const auto &event : driver_.EventsBetween(sent, driver_.Cursor())) {
        EXPECT_NE(event.name, Recv("2600")) << event.data;
    }
    EXPECT_TRUE(driver_.GetForms().empty());
}

TEST_F(FormAbilityATest, CastOfANormalFormIsRefusedThenItIsDeleted)
{
    const int64_t normal = NewNormalForm();
    RowA(Req("2700"), 0, std::to_string(normal), {{Recv("2700"), 2700, "false"}, {DELETE_RESULT, 999, "true"}});
    EXPECT_TRUE(driver_.GetForms().empty());
}

// 2600, 2700 and 2800 with data that names no id: no cast and no deletion,
// both reported at once.
TEST_F(FormAbilityATest, CastsWithUnreadableIdsReportFalseTwice)
{
    for (const char *suffix : {"2600", "2700", "2800"}) {
        SCOPED_TRACE(suffix);
        const int code = std::stoi(suffix);
        RowA(Req(suffix), 0, "zz", {{Recv(suffix), code, "false"}, {DELETE_RESULT, 999, "false"}});
    }
    EXPECT_TRUE(Requests("CastTempForm").empty());
    EXPECT_TRUE(Requests("DeleteForm").empty());
    EXPECT_TRUE(SleepClock::Taken().empty());
}

struct CommonDeleteRow {
    const char *name;
    const char *data;
    bool sleeps;  // asked the form manager, between the two sleeps
};

TEST_F(FormAbilityATest, CommonDeleteOfWhatIsNoForm)
{
    const CommonDeleteRow rows[] = {
        {"empty text", "", false},
        {"no number", "abc", false},
        {"out of range", "-9223372036854775809", false},
        {"unknown id", "12345", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SleepClock::ClearTaken();
        const uint64_t journalFrom = LastJournalSequence();
        RowA(FORM_EVENT_REQ_DELETE_FORM_COMMON, 0, row.data, {{DELETE_RESULT, 999, "false"}});
        EXPECT_EQ(SleepClock::Taken().size(), row.sleeps ? 2u : 0u);
        EXPECT_EQ(Requests("DeleteForm", journalFrom).size(), row.sleeps ? 1u : 0u);
    }
}

TEST_F(FormAbilityATest, BatchAddsAndClear)
{
    RowA(FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, 0, "5", {{FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH, 9020, "true"}});
    RowA(FORM_EVENT_REQ_ACQUIRE_FORM_BATCH_B, 0, "2", {{FORM_EVENT_RECV_ACQUIRE_FORM_BATCH_B, 9010, "true"}});
    auto forms = driver_.GetForms();
    ASSERT_EQ(forms.size(), 7u);
    EXPECT_TRUE(forms[0].temporary);
    EXPECT_EQ(forms[0].bundleName, FORM_PROVIDER_A_BUNDLE_NAME);
    EXPECT_FALSE(forms[6].temporary);
    EXPECT_EQ(forms[6].bundleName, FORM_PROVIDER_B_BUNDLE_NAME);
    EXPECT_TRUE(forms[6].hosts.empty());

    const uint64_t journalFrom = LastJournalSequence();
    RowA(FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, 0, "x", {{FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH, 9020, "false"}});
    EXPECT_TRUE(Requests("BatchAddFormRecords", journalFrom).empty());

    RowA(FORM_EVENT_REQ_CLEAR_FORM_BATCH, 0, "whatever", {{FORM_EVENT_RECV_CLEAR_FORM_BATCH, 9030, "true"}});
    EXPECT_TRUE(driver_.GetForms().empty());
}

// "fms_req_acquireForm_batch" is in the case map but not subscribed: it
// reaches no one, and the host takes the next request.
TEST_F(FormAbilityATest, BatchRequestReachesNoOne)
{
    StartHost(HOST_NORMAL_BUNDLE, HOST);
    Send(FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, 0, "3", 0);
    Send(Req("0300"), 0, "");
    Expect({{Recv("0300"), 300, "false"}});
    EXPECT_TRUE(driver_.GetForms().empty());
}

TEST_F(FormAbilityATest, RefusedRequestsUnderTheSwitch)
{
    driver_.GetDevice().SetRefusal(Refusal::FORM_REQUEST, true);
    RowA(Req("1100"), 0, "", {{Recv("1100"), 1100, ""}});
    RowA(Req("1200"), 0, "", {{Recv("1200"), 1200, ""}});
    RowA(Req("0300"), 0, "", {{Recv("0300"), 300, "false"}});
    for (const auto &acquire : Requests("AcquireForm")) {
        EXPECT_EQ(acquire.result, ERR_REFUSED);
    }
}

// 512 batch records fill the device: a normal acquire is refused until the
// records are cleared.
TEST_F(FormAbilityATest, DeviceLimitOfNormalForms)
{
    RowA(FORM_EVENT_REQ_ACQUIRE_FORM_BATCH_B, 0, "512", {{FORM_EVENT_RECV_ACQUIRE_FORM_BATCH_B, 9010, "true"}});
    RowA(Req("3000"), 0, "", {{Recv("3000"), 3000, "false"}});
    RowA(FORM_EVENT_REQ_CLEAR_FORM_BATCH, 0, "", {{FORM_EVENT_RECV_CLEAR_FORM_BATCH, 9030, "true"}});
    RowA(Req("3100"), 0, "", {{Recv("3100"), 3100, FORM_ID}, {Recv("3100"), 3101, PROVIDER_A_DATA}});
}

// Only the first delivered request runs: a second one published at once is
// dropped with the subscription and never answered.
TEST_F(FormAbilityATest, OneRequestPerInstance)
{
    StartHost(HOST_NORMAL_BUNDLE, HOST);
    ASSERT_TRUE(driver_.Publish(Req("0300"), 0, ""));
    ASSERT_TRUE(driver_.Publish(Req("0400"), 0, ""));
    Expect({{Recv("0300"), 300, "false"}});
    const uint64_t answered = driver_.Cursor();
    Send(Req("0500"), 0, "", 0);
    RowA(Req("0600"), 0, "", {{Recv("0600"), 600, "false"}});
    for (const auto &event : driver_.EventsBetween(answered, driver_.Cursor())) {
        EXPECT_NE(event.name, Recv("0400"));
        EXPECT_NE(event.name, Recv("0500"));
    }
}

TEST_F(FormAbilityATest, ActivationReportedAgainWhenBackInFront)
{
    StartHost(HOST_NORMAL_BUNDLE, HOST);
    StartHost(HOST_NORMAL_BUNDLE, HOST);
    ASSERT_EQ(driver_.TerminateAbility(HOST_NORMAL_BUNDLE, HOST), ERR_OK);
    auto again = driver_.WaitForNext({FORM_EVENT_ABILITY_ONACTIVED, HOST + FORM_ABILITY_STATE_ONACTIVE, 0}, DEADLINE);
    ASSERT_TRUE(again);
}

// A report-only form outlives its host: its callback still publishes what
// its own fields hold.
TEST_F(FormAbilityATest, UpdateAfterTheHostIsGone)
{
    const auto ids = RowA(Req("1100"), 0, "", {{Recv("1100"), 1100, FORM_ID}, {Recv("1100"), 1101, PROVIDER_A_DATA}});
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_EQ(driver_.TerminateAbility(HOST_NORMAL_BUNDLE, HOST), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNextStep({HOST_NORMAL_BUNDLE, HOST, "Destroyed"}, DEADLINE));
    ASSERT_EQ(driver_.UpdateForm(ids[0]), ERR_OK);
    Expect({{Recv("1100"), 1101, PROVIDER_A_DATA}});
}

// Timing of the update's deletion: the report waits for both one-second
// sleeps, which the gated clock holds until released.
TEST_F(FormAbilityATest, DeletionReportWaitsForBothSleeps)
{
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    StartHost(HOST_NORMAL_BUNDLE, HOST);
    Send(Req("1600"), 0, "");
    Expect({{Recv("1600"), 1600, FORM_ID}, {Recv("1600"), 1601, PROVIDER_A_DATA}});
    const uint64_t updated = driver_.Cursor();
    for (size_t sleep = 1; sleep <= 2; sleep++) {
        SCOPED_TRACE(sleep);
        ASSERT_TRUE(WaitForSleepsTaken(sleep));
        for (const auto &event : driver_.EventsBetween(updated, UINT64_MAX)) {
            EXPECT_NE(event.name, DELETE_RESULT);
        }
        SleepClock::Release();
    }
    Expect({{DELETE_RESULT, 999, "true"}});
    const auto sleeps = SleepClock::Taken();
    ASSERT_EQ(sleeps.size(), 2u);
    for (const auto &sleep : sleeps) {
        EXPECT_EQ(sleep.length, std::chrono::milliseconds(1000));
        EXPECT_EQ(sleep.thread, HOST_NORMAL_BUNDLE + ":main");
    }
}

// A host ended while its common delete sleeps on the delivery thread: the
// destruction waits for the case, whose deletion then comes from a host
// past OnStop and is refused.
TEST_F(FormAbilityATest, HostEndedWhileItsCaseSleeps)
{
    const int64_t normal = NewNormalForm();
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    StartHost(HOST_NORMAL_BUNDLE, HOST);
    Send(FORM_EVENT_REQ_DELETE_FORM_COMMON, 0, std::to_string(normal));
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    const size_t steps = driver_.LifecycleSteps().size();
    ASSERT_EQ(driver_.TerminateAbility(HOST_NORMAL_BUNDLE, HOST), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({HOST_NORMAL_BUNDLE, HOST, "OnStop"}, DEADLINE, steps));
    driver_.SetSleepMode(SleepClock::Mode::INSTANT);
    Expect({{DELETE_RESULT, 999, "false"}});
    ASSERT_TRUE(driver_.WaitForStep({HOST_NORMAL_BUNDLE, HOST, "Destroyed"}, DEADLINE, steps));
    EXPECT_EQ(driver_.GetForms().size(), 1u);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
