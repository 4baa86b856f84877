// The delete-form and release-form hosts on the simulated device: a new
// instance per row, its activation report, then the request and its
// reports in order.
#include "form_host_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

using namespace AppExecFwk;

// Both hosts run in the same bundle, and a form belongs to the bundle. That is why a form acquired
// through the delete host can later be released or deleted through the release host.
const std::string DELETE_HOST = "FormAbilityDeleteForm";
const std::string RELEASE_HOST = "FormAbilityReleaseForm";

// The suffix names a case, so "0600" gives "fms_req_deleteForm_0600" and its matching result name.
// The report code is passed separately because it does not always follow the suffix: 1502 reports
// 1511.
std::string DelReq(const std::string &suffix)
{
    return "fms_req_deleteForm_" + suffix;
}
std::string DelRecv(const std::string &suffix)
{
    return "fms_recv_deleteForm_" + suffix;
}
std::string RelReq(const std::string &suffix)
{
    return "fms_req_releaseForm_" + suffix;
}
std::string RelRecv(const std::string &suffix)
{
    return "fms_recv_releaseForm_" + suffix;
}

class FormDeleteReleaseTest : public FormHostDriverTest {
protected:
    void SetUp() override
    {
        FormHostDriverTest::SetUp();
        Install({"BriselHostNormal"});
    }

    // The request code is fixed at 0 here. ReleaseRow takes it as a parameter, since the release
    // host's subscription depends on it. Both return the ids that arrived where a report expects
    // FORM_ID.
    std::vector<int64_t> DeleteRow(const std::string &suffix, const std::string &data,
        const std::vector<FormReport> &reports)
    {
        return Row(HOST_NORMAL_BUNDLE, DELETE_HOST, DelReq(suffix), 0, data, reports);
    }

    std::vector<int64_t> ReleaseRow(const std::string &suffix, int code, const std::string &data,
        const std::vector<FormReport> &reports)
    {
        return Row(HOST_NORMAL_BUNDLE, RELEASE_HOST, RelReq(suffix), code, data, reports);
    }

    // A new normal form owned by the host bundle (delete case 1600); its id.
    int64_t OwnedForm()
    {
        auto ids = DeleteRow("1600", "", {{DelRecv("1600"), 1600, FORM_ID}});
        // 0 means that no id was reported.
        return ids.empty() ? 0 : ids[0];
    }
};

// ---- the delete host

TEST_F(FormDeleteReleaseTest, InvalidIdsAreRefusedAndTheAcquiredFormCleared)
{
    const std::pair<const char *, int> rows[] = {{"0300", 300}, {"0400", 400}};
    for (const auto &[suffix, code] : rows) {
        SCOPED_TRACE(suffix);
        const uint64_t journalFrom = LastJournalSequence();
        DeleteRow(suffix, "", {{DelRecv(suffix), code, "false"}});
        // The "false" answers the refused deletion, and the one that clears the acquired form may
        // still be running. The journal and the form list are therefore read only once the device
        // is idle.
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
        const auto deletions = Requests("DeleteForm", journalFrom);
        ASSERT_EQ(deletions.size(), 2u);
        // The code tells the rows apart: 0300 tries to delete id -1 and 0400 id 0. The second
        // deletion is the one that must succeed.
        EXPECT_EQ(deletions[0].arguments, std::string("formId=") + (code == 300 ? "-1" : "0"));
        EXPECT_NE(deletions[0].result, ERR_OK);
        EXPECT_EQ(deletions[1].result, ERR_OK);
        EXPECT_TRUE(driver_.GetForms().empty());
    }
}

struct IdRow {
    const char *suffix;
    int code;
    bool temporary;
};

// Deleted once (0700, 0800, 1100) or only reported (1200 ... 1700): the
// new form's id.
TEST_F(FormDeleteReleaseTest, DeleteStepsReportTheFormId)
{
    const IdRow deleting[] = {{"0700", 700, false}, {"0800", 800, false}, {"1100", 1100, true}};
    for (const auto &row : deleting) {
        SCOPED_TRACE(row.suffix);
        const auto ids = DeleteRow(row.suffix, "", {{DelRecv(row.suffix), row.code, FORM_ID}});
        ASSERT_EQ(ids.size(), 1u);
        // The id report can arrive before the deletion has taken effect, so the record is looked
        // up only after the device is idle.
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
        EXPECT_EQ(Record(ids[0]), nullptr);
    }
    const IdRow reporting[] = {{"1400", 1400, false}, {"1500", 1500, true}, {"1600", 1600, false},
        {"1700", 1700, false}};
    for (const auto &row : reporting) {
        SCOPED_TRACE(row.suffix);
        const auto ids = DeleteRow(row.suffix, "", {{DelRecv(row.suffix), row.code, FORM_ID}});
        ASSERT_EQ(ids.size(), 1u);
        // Asserted before the next line dereferences the record.
        ASSERT_NE(Record(ids[0]), nullptr);
        EXPECT_EQ(Record(ids[0])->temporary, row.temporary);
    }
}

TEST_F(FormDeleteReleaseTest, TwoStepDeletions)
{
    // The two cases report opposite results, 0900 "false" and 1000 "true", yet neither may leave a
    // form behind.
    DeleteRow("0900", "", {{DelRecv("0900"), 900, "false"}});
    DeleteRow("1000", "", {{DelRecv("1000"), 1000, "true"}});
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(driver_.GetForms().empty());
}

// Exactly "true" asks for a temporary form.
TEST_F(FormDeleteReleaseTest, TemporaryOnlyForExactlyTrue)
{
    // The near misses show that the text is compared as it stands, with no trimming, no folding of
    // case and no reading of "1" as a truth value. Each of them still acquires a form, but a
    // normal one.
    const std::pair<const char *, bool> rows[] = {{"true", true}, {"True", false}, {"1", false}, {"", false},
        {" true", false}};
    for (const auto &[data, temporary] : rows) {
        SCOPED_TRACE(data);
        const auto ids = DeleteRow("1200", data, {{DelRecv("1200"), 1200, FORM_ID}});
        ASSERT_EQ(ids.size(), 1u);
        ASSERT_NE(Record(ids[0]), nullptr);
        EXPECT_EQ(Record(ids[0])->temporary, temporary);
    }
}

// 0600 asks for an existing form and deletes it on OnAcquired; the update
// that follows runs no second step.
TEST_F(FormDeleteReleaseTest, ExistingFormDeletedOnAcquired)
{
    const int64_t owned = OwnedForm();
    // Marks the position before the request, so that the count below covers the events of this
    // case up to the end, including those after the one the row waited for.
    const uint64_t sent = driver_.LastSequence();
    DeleteRow("0600", std::to_string(owned), {{DelRecv("0600"), 600, "true"}});
    // A second report could only show up with the later update, so counting before the device is
    // idle would miss it.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    size_t reports = 0;
    for (const auto &event : driver_.EventsBetween(sent, UINT64_MAX)) {
        reports += event.name == DelRecv("0600") ? 1 : 0;
    }
    EXPECT_EQ(reports, 1u);
    EXPECT_EQ(Record(owned), nullptr);
}

struct ByIdRow {
    const char *suffix;
    int code;
};

TEST_F(FormDeleteReleaseTest, DeleteById)
{
    // The code is not always the suffix: 1502 reports 1511 and 1602 reports 1611.
    const ByIdRow rows[] = {{"0500", 500}, {"1201", 1201}, {"1401", 1401}, {"1502", 1511}, {"1602", 1611},
        {"1702", 1702}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.suffix);
        const int64_t owned = OwnedForm();
        DeleteRow(row.suffix, std::to_string(owned), {{DelRecv(row.suffix), row.code, "true"}});
        EXPECT_EQ(Record(owned), nullptr);
        // Unreadable data becomes id 0 and is still sent to the form manager, which refuses it.
        // FormAbilityA differs here: its common delete refuses such data without a request.
        const uint64_t journalFrom = LastJournalSequence();
        DeleteRow(row.suffix, "abc", {{DelRecv(row.suffix), row.code, "false"}});
        const auto deletions = Requests("DeleteForm", journalFrom);
        ASSERT_EQ(deletions.size(), 1u);
        EXPECT_EQ(deletions[0].arguments, "formId=0");
    }
}

TEST_F(FormDeleteReleaseTest, DeleteThenAcquire)
{
    const ByIdRow rows[] = {{"1501", 1510}, {"1601", 1610}, {"1701", 1701}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.suffix);
        const int64_t owned = OwnedForm();
        const auto ids = DeleteRow(row.suffix, std::to_string(owned), {{DelRecv(row.suffix), row.code, FORM_ID}});
        ASSERT_EQ(ids.size(), 1u);
        // The new form gets a higher id, so the id of the deleted form is not handed out again.
        EXPECT_GT(ids[0], owned);
        EXPECT_EQ(Record(owned), nullptr);
        ASSERT_NE(Record(ids[0]), nullptr);
        // Only 1501, the row with code 1510, acquires a temporary form as its second step.
        EXPECT_EQ(Record(ids[0])->temporary, row.code == 1510);
        // 12345 names no form, so the first step fails and the case reports "deleteError" in place
        // of an id.
        DeleteRow(row.suffix, "12345", {{DelRecv(row.suffix), row.code, "deleteError"}});
    }
}

// The deletion succeeds, the temporary acquire meets the full temporary
// records.
TEST_F(FormDeleteReleaseTest, DeleteThenAcquireMeetsTheTemporaryLimit)
{
    // This is a normal form, so deleting it frees no place among the 256 temporary records added
    // next.
    const int64_t owned = OwnedForm();
    Row(HOST_NORMAL_BUNDLE, DELETE_HOST, FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, 0, "256",
        {{FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH, 9020, "true"}});
    // The two steps are not undone together: the acquire fails, but the form deleted before it
    // stays deleted.
    DeleteRow("1501", std::to_string(owned), {{DelRecv("1501"), 1510, "acquireError"}});
    EXPECT_EQ(Record(owned), nullptr);
}

// The delete host is subscribed to the plain batch request, which FormAbilityA is not. The "zz"
// request adds nothing, so 4 normal and 2 temporary records make the 6 counted before the clear.
TEST_F(FormDeleteReleaseTest, BulkRequestsOfTheDeleteHost)
{
    Row(HOST_NORMAL_BUNDLE, DELETE_HOST, FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, 0, "4",
        {{FORM_EVENT_RECV_ACQUIRE_FORM_BATCH, 9000, "true"}});
    Row(HOST_NORMAL_BUNDLE, DELETE_HOST, FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, 0, "zz",
        {{FORM_EVENT_RECV_ACQUIRE_FORM_BATCH, 9000, "false"}});
    Row(HOST_NORMAL_BUNDLE, DELETE_HOST, FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, 0, "2",
        {{FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH, 9020, "true"}});
    EXPECT_EQ(driver_.GetForms().size(), 6u);
    Row(HOST_NORMAL_BUNDLE, DELETE_HOST, FORM_EVENT_REQ_CLEAR_FORM_BATCH, 0, "",
        {{FORM_EVENT_RECV_CLEAR_FORM_BATCH, 9030, "true"}});
    EXPECT_TRUE(driver_.GetForms().empty());
}

TEST_F(FormDeleteReleaseTest, DeleteHostTakesOneRequest)
{
    DeleteRow("0500", "", {{DelRecv("0500"), 500, "false"}});
    // The last argument is the number of receivers expected. The first request ended the
    // subscription, even though its deletion failed, so neither a repeat nor a bulk request finds
    // anyone. The next row works because it starts a new instance.
    Send(DelReq("0500"), 0, "", 0);
    Send(FORM_EVENT_REQ_CLEAR_FORM_BATCH, 0, "", 0);
    DeleteRow("0400", "", {{DelRecv("0400"), 400, "false"}});
}

// ---- the release host

TEST_F(FormDeleteReleaseTest, ReleasesOfInvalidIdsClearTheAcquiredForm)
{
    const std::pair<const char *, int> rows[] = {{"0300", 300}, {"0400", 400}};
    for (const auto &[suffix, code] : rows) {
        SCOPED_TRACE(suffix);
        ReleaseRow(suffix, 0, "", {{RelRecv(suffix), code, "false"}});
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
        EXPECT_TRUE(driver_.GetForms().empty());
    }
}

// A release that reports "true" does not delete the form: its record must still be there until the
// common delete takes it away.
TEST_F(FormDeleteReleaseTest, ReleaseById)
{
    ReleaseRow("0500", 0, "", {{RelRecv("0500"), 500, "false"}});
    const int64_t owned = OwnedForm();
    ReleaseRow("0500", 0, std::to_string(owned), {{RelRecv("0500"), 500, "true"}});
    // Released, still owned: the common delete removes it.
    ASSERT_NE(Record(owned), nullptr);
    ReleaseRow("common_del", 0, std::to_string(owned), {{FORM_EVENT_RECV_RELEASE_FORM_COMMON_DEL, 101, "true"}});
    EXPECT_EQ(Record(owned), nullptr);
    ReleaseRow("common_del", 0, "zz", {{FORM_EVENT_RECV_RELEASE_FORM_COMMON_DEL, 101, "false"}});
}

TEST_F(FormDeleteReleaseTest, ReleaseAfterTheDeletion)
{
    // The two cases answer differently, 0600 with "false" and 1400 with "true", but in both the
    // acquired form has to be gone in the end.
    ReleaseRow("0600", 0, "", {{RelRecv("0600"), 600, "false"}});
    ReleaseRow("1400", 0, "", {{RelRecv("1400"), 1400, "true"}});
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(driver_.GetForms().empty());
}

struct KeptRow {
    const char *suffix;
    int code;
    bool existing;  // asks for an owned form by id
    bool reportsId;
};

// The six kept requests: the instance still takes the common delete, which
// ends its subscription.
TEST_F(FormDeleteReleaseTest, KeptRequestsLeaveTheSubscription)
{
    const KeptRow rows[] = {{"0700", 700, true, false}, {"1000", 1000, true, false}, {"0800", 800, false, true},
        {"0900", 900, false, true}, {"1100", 1100, false, true}, {"1200", 1200, false, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.suffix);
        const int64_t owned = row.existing ? OwnedForm() : 0;
        const auto ids = ReleaseRow(row.suffix, 0, row.existing ? std::to_string(owned) : "",
            {{RelRecv(row.suffix), row.code, row.reportsId ? FORM_ID : "true"}});
        // A row that asks for an owned form reports only "true", so its id is known from
        // OwnedForm; the others get theirs from the report.
        const int64_t formId = row.existing ? owned : (ids.empty() ? 0 : ids[0]);
        // Sent without starting the host again, so it has to reach the instance that has just
        // answered the row's request.
        Send(RelReq("common_del"), 0, std::to_string(formId));
        Expect({{FORM_EVENT_RECV_RELEASE_FORM_COMMON_DEL, 101, "true"}});
        // The same request once more finds no receiver, which shows that the common delete ended
        // the subscription. Had the instance still listened, it would have been delivered.
        Send(RelReq("common_del"), 0, std::to_string(formId), 0);
    }
}

TEST_F(FormDeleteReleaseTest, TwoRequestsOfCase1300)
{
    // Code 1300 with empty data acquires a form and leaves the instance subscribed for the second
    // step.
    const auto first = ReleaseRow("1300", 1300, "", {{RelRecv("1300"), 1300, FORM_ID}});
    ASSERT_EQ(first.size(), 1u);
    // The second step carries the id of that form and code 0, so it deletes the form and ends the
    // subscription.
    Send(RelReq("1300"), 0, std::to_string(first[0]));
    Expect({{RelRecv("1300"), 1300, "true"}});
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(driver_.GetForms().empty());
    // Code and data are those that kept the instance listening the first time, but they cannot
    // bring back a subscription already ended.
    Send(RelReq("1300"), 1300, "", 0);
}

TEST_F(FormDeleteReleaseTest, Case1300WithAnotherCodeEndsTheSubscription)
{
    // With code 0 the case still acquires its form and reports the id. The code decides only
    // whether the instance goes on listening, so the follow-up request reaches no one.
    ReleaseRow("1300", 0, "", {{RelRecv("1300"), 1300, FORM_ID}});
    Send(RelReq("1300"), 1300, "", 0);
}

// The code rule does not look at the event name.
TEST_F(FormDeleteReleaseTest, Code1300WithEmptyDataKeepsAnyRequest)
{
    // Case 0300 normally takes a single request. Here it keeps its usual answer "false" under 300,
    // and the instance stays subscribed.
    ReleaseRow("0300", 1300, "", {{RelRecv("0300"), 300, "false"}});
    // The id is unreadable on purpose: any answer will do, since a "false" already proves that the
    // same instance received a second request.
    Send(RelReq("common_del"), 0, "zz");
    Expect({{FORM_EVENT_RECV_RELEASE_FORM_COMMON_DEL, 101, "false"}});
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
