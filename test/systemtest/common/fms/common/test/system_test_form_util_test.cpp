// The form tools' requests to the form manager: the bytes they send, the
// lines they print and the results they give, against a fake form manager
// registered as system ability 403, and against the simulated device.
#include "system_test_form_util.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

#include "form_constants.h"
#include "form_errors.h"
#include "ipc_errors.h"
#include "iservice_registry.h"
#include "message_option.h"
#include "system_ability_definition.h"
#include "test_driver.h"

namespace QOVA {
namespace STtools {
namespace {

using AppExecFwk::IFormMgr;
using Lines = std::vector<std::string>;

// What a call printed, line by line.
template <typename Call>
Lines Printed(Call call)
{
    // gtest allows one stdout capture at a time, so the call must not use Printed itself, and two
    // threads must not be in here together.
    testing::internal::CaptureStdout();
    call();
    std::istringstream in(testing::internal::GetCapturedStdout());
    Lines lines;
    // getline drops the newline, so expected lines carry none. A call that prints nothing gives an
    // empty list, and a last line without a newline still counts.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Copies by length and does not stop at a zero byte, since parcels are full of zeros. The offset
// must not pass the data size: the subtraction is unsigned and would wrap to a huge length.
std::string Bytes(const Parcel &parcel, size_t from = 0)
{
    return std::string(reinterpret_cast<const char *>(parcel.GetData()) + from, parcel.GetDataSize() - from);
}

// The bytes of the interface token.
std::string Token()
{
    // Built with the parcel's own call, so the expected prefix follows the descriptor. The tests
    // put it before a request's arguments to get the whole expected buffer.
    MessageParcel token;
    token.WriteInterfaceToken(IFormMgr::metaDescriptor_);
    return Bytes(token);
}

// A form manager of the test's own: it keeps what it was sent and answers
// as set.
class FakeFormMgr : public IPCObjectStub {
public:
    // Runs inside the tool's SendRequest. Codes pile up over a test, while sent, waitTime and
    // flags hold the latest request alone. The bytes are copied so that a test can look at them
    // after the tool's own parcel is gone.
    int OnRemoteRequest(uint32_t code, MessageParcel &data, MessageParcel &reply, MessageOption &option) override
    {
        codes.push_back(code);
        sent = Bytes(data);
        waitTime = option.GetWaitTime();
        flags = option.GetFlags();
        // Left unset, the reply stays empty, which one of the reply cases relies on. The check is
        // needed because calling an empty std::function throws.
        if (writeReply) {
            writeReply(reply);
        }
        // Reaches the caller as the result of SendRequest, which is separate from the result word
        // that writeReply may put into the reply.
        return answer;
    }

    std::vector<uint32_t> codes;
    std::string sent;
    int waitTime = -1;
    int flags = -1;
    int answer = ERR_NONE;
    std::function<void(MessageParcel &)> writeReply;
};

// Puts the fake under the form manager's id for one test. gtest builds a new fixture per test, so
// codes starts empty and no answer carries over. TearDown has to take the fake out again, because
// the registry outlives the fixture and WithoutADeviceThereIsNoFormManager counts on finding
// nothing under that id.
class FormToolsFake : public ::testing::Test {
protected:
    void SetUp() override { Manager()->AddSystemAbility(FORM_MGR_SERVICE_ID, fake_); }
    void TearDown() override { Manager()->RemoveSystemAbility(FORM_MGR_SERVICE_ID, fake_); }

    static sptr<ISystemAbilityManager> Manager()
    {
        return SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    }

    // Answers with a result word and, if strings is given, a string vector after it. The lambda
    // keeps the pointer and not a copy, so the vector must live until the last request is
    // answered.
    void Reply(int32_t result, const std::vector<std::string> *strings = nullptr)
    {
        fake_->writeReply = [result, strings](MessageParcel &reply) {
            reply.WriteInt32(result);
            if (strings != nullptr) {
                reply.WriteStringVector(*strings);
            }
        };
    }

    sptr<FakeFormMgr> fake_ = new FakeFormMgr();
};

// Compares the whole sent buffer, token and argument, so a field that a tool adds, drops or
// reorders shows up as differing bytes.
TEST_F(FormToolsFake, TheTokenComesFirstAndEachArgumentInItsForm)
{
    const std::vector<std::string> one = {"x"};
    // A zero result and one string let the queries take their success path. Batch and clear get
    // the same reply and need just the result word.
    Reply(0, &one);
    // The token starts with its length as a little-endian word: 0x17 is 23. The explicit 4 keeps
    // the zero bytes, at which a plain C string would end.
    ASSERT_EQ(Token().substr(0, 4), std::string("\x17\0\0\0", 4)) << "23 UTF-16 units";
    struct Case {
        const char *name;
        std::function<void()> call;
        uint32_t code;
        std::string argument;  // the bytes after the token
    };
    AAFwk::Want want;
    want.SetElementName("0", "b", "A");
    want.SetParam(AppExecFwk::Constants::PARAM_FORM_ADD_COUNT, 3);
    // The want is marshalled a second time on its own, to get the bytes expected behind the
    // presence word in the batch case.
    Parcel marshalled;
    ASSERT_TRUE(want.Marshalling(marshalled));
    // Strings go as a length word, the characters and a terminator, padded to four bytes: "abc"
    // takes 4 + 4 bytes, and the empty name still takes 8 zero bytes. Ids are 64-bit
    // little-endian: -2 is fe followed by seven ff, and 4294967297 is 2^32 + 1, a 1 in both
    // halves, so an id cut to 32 bits would be noticed.
    const Case cases[] = {
        {"storage", [] { SystemTestFormUtil::QueryStorageFormInfos(); }, 3015, ""},
        {"empty bundle name", [] { SystemTestFormUtil::QueryFormInfoByBundleName(""); }, 3016,
            std::string(8, '\0')},
        {"bundle name", [] { SystemTestFormUtil::QueryFormInfoByBundleName("abc"); }, 3016,
            std::string("\3\0\0\0abc\0", 8)},
        {"negative id", [] { SystemTestFormUtil::QueryFormInfoByFormId(-2); }, 3017,
            std::string("\xfe\xff\xff\xff\xff\xff\xff\xff", 8)},
        {"timer", [] { SystemTestFormUtil::QueryFormTimerByFormId(4294967297); }, 3018,
            std::string("\x01\0\0\0\x01\0\0\0", 8)},
        {"batch", [&want] { SystemTestFormUtil::BatchAddFormRecords(want); }, 3020,
            std::string("\1\0\0\0", 4) + Bytes(marshalled)},
        {"clear", [] { SystemTestFormUtil::ClearFormRecords(); }, 3021, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Printed(c.call);
        // An ASSERT, because back() on an empty vector is undefined.
        ASSERT_FALSE(fake_->codes.empty());
        // The fake is not reset between cases. A call that sent nothing would leave the previous
        // case's request here, and it would be caught because neighbouring cases differ in code or
        // in argument.
        EXPECT_EQ(fake_->codes.back(), c.code);
        EXPECT_EQ(fake_->sent, Token() + c.argument);
        EXPECT_EQ(fake_->flags, MessageOption::TF_SYNC);
        EXPECT_EQ(fake_->waitTime, 4);
    }
}

// One row drives three calls with the same answer and reply: a query by form id, a batch add and a
// clear. Clear has no columns of its own, as it shares the batch result and, but for one line, the
// batch output.
struct ReplyCase {
    const char *name;
    int answer;  // of SendRequest
    std::function<void(MessageParcel &)> reply;
    std::string queryResult;
    Lines queryLines;
    int batchResult;
    Lines batchLines;
};

TEST_F(FormToolsFake, RepliesAndFailuresGiveTheirResultsAndLines)
{
    // Keeps its own copy of the values: the reply is written once per call, long after the
    // argument here has gone.
    auto strings = [](std::vector<std::string> values) {
        return [values](MessageParcel &reply) {
            reply.WriteInt32(0);
            reply.WriteStringVector(values);
        };
    };
    const Lines failedQuery = {"QueryFormInfoByFormId, failed to query form info.", "QueryFormInfoByFormId end."};
    // Puts the two fixed opening lines before the middle ones and closes with both lines of
    // failedQuery, or with just the last of them on success. One middle line therefore gives four
    // lines on success and five on failure.
    auto queryLines = [&failedQuery](Lines middle, bool failed) {
        Lines lines = {"QueryFormInfoByFormId called.", "SendTransactCmd end."};
        lines.insert(lines.end(), middle.begin(), middle.end());
        lines.insert(lines.end(), failed ? failedQuery.begin() : failedQuery.end() - 1, failedQuery.end());
        return lines;
    };
    const Lines sent = {"SendTransactCmd end."};
    // The query joins the strings without a separator, so "first", "" and "third" give
    // "firstthird". Batch and clear look no further than the result word: a broken or empty vector
    // behind a 0 still gives them 0, and 0x300005 is passed on as it is. An empty reply is an
    // error of its own for them, while the query prints the same line as for an empty vector.
    const ReplyCase cases[] = {
        {"three strings, the middle one empty", ERR_NONE, strings({"first", "", "third"}), "firstthird",
            queryLines({"GetStringInfo end."}, false), 0, sent},
        {"SendRequest fails", 7, nullptr, "", queryLines({"SendTransactCmd, failed to SendRequest."}, true),
            FORM_TOOLS_ERR_SEND_REQUEST, {"SendTransactCmd end.", "BatchAddFormRecords, failed to SendRequest."}},
        {"a non-zero result word", ERR_NONE, [](MessageParcel &reply) { reply.WriteInt32(0x300005); }, "",
            queryLines({"GetStringInfo, failed to read reply result."}, true), 0x300005, sent},
        {"an unreadable vector count", ERR_NONE,
            [](MessageParcel &reply) {
                reply.WriteInt32(0);
                // A count of -1 makes the vector read fail after the result word has been read as
                // 0, so the query gets past its first check and stops at the second.
                reply.WriteInt32(-1);
            },
            "", queryLines({"GetStringInfo, failed to read string vector from reply."}, true), 0, sent},
        {"an empty vector", ERR_NONE, strings({}), "", queryLines({"GetStringInfo, No string info."}, true), 0,
            sent},
        {"an empty reply", ERR_NONE, nullptr, "", queryLines({"GetStringInfo, No string info."}, true),
            FORM_TOOLS_ERR_READ_REPLY, sent},
    };
    AAFwk::Want want;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fake_->answer = c.answer;
        fake_->writeReply = c.reply;
        std::string text;
        EXPECT_EQ(Printed([&text] { text = SystemTestFormUtil::QueryFormInfoByFormId(7); }), c.queryLines);
        EXPECT_EQ(text, c.queryResult);
        int result = -1;
        EXPECT_EQ(Printed([&result, &want] { result = SystemTestFormUtil::BatchAddFormRecords(want); }),
            c.batchLines);
        EXPECT_EQ(result, c.batchResult);
        // Batch prints a second line in the SendRequest row alone, and that line names the calling
        // function. Clear's lines are the batch lines with that name exchanged.
        Lines clearLines = c.batchLines;
        if (clearLines.size() > 1) {
            clearLines.back() = "ClearFormRecords, failed to SendRequest.";
        }
        EXPECT_EQ(Printed([&result] { result = SystemTestFormUtil::ClearFormRecords(); }), clearLines);
        EXPECT_EQ(result, c.batchResult);
    }
    // SendTransactCmd passes the error of SendRequest on.
    fake_->answer = 7;
    MessageParcel data;
    // No token is needed here, since the fake reads nothing from the data. The public calls turn
    // the same 7 into FORM_TOOLS_ERR_SEND_REQUEST, as the row above shows.
    MessageParcel reply;
    Printed([&] { EXPECT_EQ(SystemTestFormUtil::SendTransactCmd(IFormMgr::Message::CLEAR_FORM_RECORDS, data,
        reply), 7); });
}

// Covers failures on the sending side: a want too large for the request's parcel, then a token
// that finds no room.
TEST_F(FormToolsFake, WhatTheParcelRefusesIsReportedWithoutARequest)
{
    AAFwk::Want big;
    // The string alone needs at least 300000 bytes, more than a parcel takes by default, so
    // writing the want fails.
    big.SetParam("big", std::string(300000, 'x'));
    int result = 0;
    EXPECT_EQ(Printed([&] { result = SystemTestFormUtil::BatchAddFormRecords(big); }),
        (Lines{"SendTransactCmd end.", "BatchAddFormRecords, failed to write want."}));
    EXPECT_EQ(result, FORM_TOOLS_ERR_WRITE_PARCEL);
    // "SendTransactCmd end." is printed in this case too, so that line is no sign of a request.
    // The empty list of codes is what shows that nothing was sent.
    EXPECT_TRUE(fake_->codes.empty());
    // A parcel too full for the token.
    MessageParcel full;
    // Leaves 8 bytes free. The token needs its length word and 46 bytes for 23 UTF-16 units, so it
    // cannot fit.
    ASSERT_TRUE(full.WriteBuffer(std::string(Parcel::DEFAULT_MAX_CAPACITY - 8, 'x').data(),
        Parcel::DEFAULT_MAX_CAPACITY - 8));
    bool written = true;
    EXPECT_EQ(Printed([&] { written = SystemTestFormUtil::WriteInterfaceToken(full); }),
        Lines{"WriteInterfaceToken, failed to write interface token."});
    EXPECT_FALSE(written);
}

// A plain TEST without a fixture: neither the fake nor a device is set up, so nothing is
// registered as the form manager. Batch and clear return the error code, while a query has just
// its empty text and its printed lines to show the failure.
TEST(FormTools, WithoutADeviceThereIsNoFormManager)
{
    int result = 0;
    AAFwk::Want want;
    EXPECT_EQ(Printed([&] { result = SystemTestFormUtil::BatchAddFormRecords(want); }),
        (Lines{"SendTransactCmd end.", "SendTransactCmd, failed to get remote object."}));
    EXPECT_EQ(result, FORM_TOOLS_ERR_NO_SERVICE);
    EXPECT_EQ(Printed([&] { result = SystemTestFormUtil::ClearFormRecords(); }),
        (Lines{"SendTransactCmd end.", "SendTransactCmd, failed to get remote object."}));
    EXPECT_EQ(result, FORM_TOOLS_ERR_NO_SERVICE);
    // Starts non-empty, so that the empty text below must come from the call.
    std::string text = "unchanged";
    EXPECT_EQ(Printed([&] { text = SystemTestFormUtil::QueryStorageFormInfos(); }),
        (Lines{"QueryStorageFormInfos called.", "SendTransactCmd end.", "SendTransactCmd, failed to get remote object.",
            "QueryStorageFormInfos, failed to query form info.", "QueryStorageFormInfos end."}));
    EXPECT_EQ(text, "");
}

// ---- against the device

class FormToolsDevice : public ::testing::Test {
protected:
    // The provider has to be installed first, as a batch for an unknown provider is refused. A
    // failed ASSERT in SetUp makes gtest skip the test body.
    void SetUp() override
    {
        std::string error;
        ASSERT_EQ(driver_.InstallBuilt("DeviceTestFormProvider", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }

    // Builds the want for a batch add. The count is not checked here, so that tests can send -1 or
    // a number over a limit.
    static AAFwk::Want FormWant(int count, bool temporary = false, const std::string &bundle = PROVIDER)
    {
        AAFwk::Want want;
        want.SetParam(AppExecFwk::Constants::PARAM_FORM_DIMENSION_KEY, 1);
        // Wrapped in std::string because a bare literal is a pointer, which converts to bool in
        // preference to a string and could pick the bool overload of SetParam.
        want.SetParam(AppExecFwk::Constants::PARAM_FORM_NAME_KEY, std::string("TestForm"));
        want.SetParam(AppExecFwk::Constants::PARAM_MODULE_NAME_KEY, std::string("testmodule"));
        want.SetParam(AppExecFwk::Constants::PARAM_FORM_TEMPORARY_KEY, temporary);
        want.SetElementName("0", bundle, "FormTestProvider");
        want.SetParam(AppExecFwk::Constants::PARAM_FORM_ADD_COUNT, count);
        return want;
    }

    // The text of one stored record. It repeats the values set in FormWant, so the two must change
    // together. Nothing follows "hosts=" because batch records have no host, and records follow
    // one another without a separator.
    static std::string Record(int64_t formId)
    {
        return "formId=" + std::to_string(formId) + ", bundleName=com.qova.formtest.provider, "
            "abilityName=FormTestProvider, moduleName=testmodule, formName=TestForm, dimension=1, "
            "temporary=false, hosts=";
    }

    static int Batch(const AAFwk::Want &want)
    {
        int result = -1;
        Printed([&] { result = SystemTestFormUtil::BatchAddFormRecords(want); });
        return result;
    }

    static constexpr const char *PROVIDER = "com.qova.formtest.provider";
    // The first id a fresh device gives out, 2^32 + 1; later ones count up by one. It does not fit
    // in 32 bits, so a shortened id would not match.
    static constexpr int64_t FIRST = 4294967297;
    Platform::TestDriver driver_;
};

TEST_F(FormToolsDevice, BatchRecordsAreAddedQueriedAndCleared)
{
    int result = -1;
    EXPECT_EQ(Printed([&] { result = SystemTestFormUtil::BatchAddFormRecords(FormWant(3)); }),
        Lines{"SendTransactCmd end."});
    EXPECT_EQ(result, 0);
    std::string text;
    EXPECT_EQ(Printed([&] { text = SystemTestFormUtil::QueryStorageFormInfos(); }),
        (Lines{"QueryStorageFormInfos called.", "SendTransactCmd end.", "GetStringInfo end.",
            "QueryStorageFormInfos end."}));
    EXPECT_EQ(text, Record(FIRST) + Record(FIRST + 1) + Record(FIRST + 2));
    Printed([&] { text = SystemTestFormUtil::QueryFormInfoByFormId(FIRST + 1); });
    EXPECT_EQ(text, Record(FIRST + 1));
    Printed([&] { text = SystemTestFormUtil::QueryFormInfoByBundleName(PROVIDER); });
    EXPECT_EQ(text, Record(FIRST) + Record(FIRST + 1) + Record(FIRST + 2));
    Printed([&] { text = SystemTestFormUtil::QueryFormInfoByBundleName("com.qova.other"); });
    EXPECT_EQ(text, "");
    Printed([&] { text = SystemTestFormUtil::QueryFormTimerByFormId(FIRST); });
    EXPECT_EQ(text, "formId=" + std::to_string(FIRST) + ", timer=none");
    // No record has id 1. The refusal arrives as a non-zero result word, unlike the query after
    // the clear below, which gets result 0 with an empty vector and so prints "No string info."
    EXPECT_EQ(Printed([&] { text = SystemTestFormUtil::QueryFormInfoByFormId(1); }),
        (Lines{"QueryFormInfoByFormId called.", "SendTransactCmd end.", "GetStringInfo, failed to read reply result.",
            "QueryFormInfoByFormId, failed to query form info.", "QueryFormInfoByFormId end."}));
    EXPECT_EQ(text, "");
    // No provider call for batch records.
    EXPECT_TRUE(driver_.LifecycleSteps().empty());

    EXPECT_EQ(Printed([&] { result = SystemTestFormUtil::ClearFormRecords(); }), Lines{"SendTransactCmd end."});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Printed([&] { text = SystemTestFormUtil::QueryStorageFormInfos(); }),
        (Lines{"QueryStorageFormInfos called.", "SendTransactCmd end.", "GetStringInfo, No string info.",
            "QueryStorageFormInfos, failed to query form info.", "QueryStorageFormInfos end."}));
    EXPECT_EQ(text, "");
    // Ids go on counting.
    EXPECT_EQ(Batch(FormWant(1)), 0);
    // The cleared records had FIRST to FIRST + 2, so the next is FIRST + 3. The count of 0 that
    // follows is accepted and adds nothing.
    EXPECT_EQ(driver_.GetForms().at(0).formId, FIRST + 3);
    EXPECT_EQ(Batch(FormWant(0)), 0);
    EXPECT_EQ(driver_.GetForms().size(), 1u);

    auto journal = driver_.Journal();
    std::vector<std::string> requests;
    for (const auto &entry : journal) {
        requests.push_back(entry.request + " " + entry.arguments + " " + std::to_string(entry.result));
    }
    // Clear has no arguments, which leaves two spaces before its result. The queries leave no
    // entry in the journal.
    EXPECT_EQ(requests, (std::vector<std::string>{"BatchAddFormRecords count=3 temporary=false 0",
        "ClearFormRecords  0", "BatchAddFormRecords count=1 temporary=false 0",
        "BatchAddFormRecords count=0 temporary=false 0"}));
}

// The limits are 512 lasting and 256 temporary records, so 513 and 257 are the smallest counts
// refused. A refused batch adds nothing, not even the part that would have fitted.
TEST_F(FormToolsDevice, TheFormManagersRefusalsArePassedBack)
{
    using namespace AppExecFwk;
    struct Case {
        const char *name;
        AAFwk::Want want;
        int result;
    };
    const Case cases[] = {
        {"count -1", FormWant(-1), ERR_FORM_INVALID_PARAM},
        {"over the device limit", FormWant(513), ERR_FORM_LIMIT_DEVICE},
        {"over the temporary limit", FormWant(257, true), ERR_FORM_LIMIT_TEMP},
        {"no such provider", FormWant(1, false, "com.form.bundlename99"), ERR_FORM_PROVIDER_NOT_FOUND},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Batch(c.want), c.result);
    }
    EXPECT_TRUE(driver_.GetForms().empty());
    // The two kinds are counted apart: 256 temporary and 512 lasting records fit together, 768 in
    // all, and one more lasting record is refused.
    EXPECT_EQ(Batch(FormWant(256, true)), 0);
    EXPECT_EQ(Batch(FormWant(512)), 0);
    EXPECT_EQ(Batch(FormWant(1)), ERR_FORM_LIMIT_DEVICE);
    EXPECT_EQ(driver_.GetForms().size(), 768u);
}

// Goes round the tools and hands raw parcels to the registered object, to reach requests that the
// tools would not build.
TEST_F(FormToolsDevice, TheFormManagerObjectReadsEveryFieldAsUntrusted)
{
    auto object = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager()->GetSystemAbility(
        FORM_MGR_SERVICE_ID);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(iface_cast<IFormMgr>(object)->AsObject(), object);
    struct Case {
        const char *name;
        uint32_t code;
        std::function<void(MessageParcel &)> write;
        int answer;
        int result;  // the reply's result word, when answered
    };
    auto token = [](MessageParcel &data) { data.WriteInterfaceToken(IFormMgr::metaDescriptor_); };
    // A request that cannot be read fails SendRequest itself with IPC_ERR_INVALID_DATA. One that
    // reads but brings no usable want is answered, and the error is in the reply's result word:
    // presence 0, or presence 1 before bytes that are no want. The short id has 4 of its 8 bytes.
    // Codes 3019 and 0 are unknown even with a good token.
    const Case cases[] = {
        {"no token", 3015, [](MessageParcel &) {}, IPC_ERR_INVALID_DATA, 0},
        {"another token", 3015, [](MessageParcel &data) { data.WriteInterfaceToken(u"qova.other"); },
            IPC_ERR_INVALID_DATA, 0},
        {"no bundle name", 3016, token, IPC_ERR_INVALID_DATA, 0},
        {"a short id", 3017, [&token](MessageParcel &data) { token(data); data.WriteInt32(1); },
            IPC_ERR_INVALID_DATA, 0},
        {"no presence flag", 3020, token, IPC_ERR_INVALID_DATA, 0},
        {"presence 0", 3020, [&token](MessageParcel &data) { token(data); data.WriteInt32(0); }, ERR_NONE,
            AppExecFwk::ERR_FORM_INVALID_PARAM},
        {"a want that does not read", 3020,
            [&token](MessageParcel &data) {
                token(data);
                data.WriteInt32(1);
                data.WriteInt32(99);
            },
            ERR_NONE, AppExecFwk::ERR_FORM_INVALID_PARAM},
        {"code 3019", 3019, token, IPC_ERR_UNKNOWN_CODE, 0},
        {"code 0", 0, token, IPC_ERR_UNKNOWN_CODE, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageParcel data;
        MessageParcel reply;
        MessageOption option;
        c.write(data);
        EXPECT_EQ(object->SendRequest(c.code, data, reply, option), c.answer);
        if (c.answer == ERR_NONE) {
            EXPECT_EQ(reply.ReadInt32(), c.result);
        }
    }
    EXPECT_TRUE(driver_.GetForms().empty());
}

// Eight threads with 20 adds make 160 records, well under the limit of 512. The last id, FIRST +
// 159, shows that no id was skipped.
TEST_F(FormToolsDevice, EightThreadsAddAndQueryAtOnce)
{
    std::vector<std::thread> threads;
    // Sized before the threads start and written by one thread per element, so it needs no lock.
    std::vector<int> failures(8, 0);
    // One capture spans all the threads. Batch cannot be used inside them, because it captures
    // stdout itself.
    testing::internal::CaptureStdout();
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 20; ++i) {
                failures[t] += SystemTestFormUtil::BatchAddFormRecords(FormWant(1)) != 0;
                // The thread has just added a record and nothing clears them, so an empty answer
                // counts as a failure.
                failures[t] += SystemTestFormUtil::QueryStorageFormInfos().empty();
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
    auto forms = driver_.GetForms();
    ASSERT_EQ(forms.size(), 160u);
    EXPECT_EQ(forms.back().formId, FIRST + 159);
}

}  // namespace
}  // namespace STtools
}  // namespace QOVA
