// The helper on its own, against a host of the test's: what it hands the
// target, what it hands back, and its failures.
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ability.h"
#include "data_ability_helper.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// A data ability that answers from fields the test sets.
class FixedData : public Ability {
public:
    // The offset of 100 makes the answer show that the bucket arrived: one value gives 101, which
    // cannot be taken for the failure result -1.
    int Insert(const Uri &, const NativeRdb::ValuesBucket &value) override { return value.Size() + 100; }
    std::shared_ptr<NativeRdb::AbsSharedResultSet> Query(const Uri &, const std::vector<std::string> &columns,
        const NativeRdb::DataAbilityPredicates &) override
    {
        columns_ = columns;
        return set_;
    }
    int OpenFile(const Uri &, const std::string &) override { return fd_; }

    std::vector<std::string> columns_;
    // Not null from the start, so a null result from the helper means that the call failed.
    std::shared_ptr<NativeRdb::AbsSharedResultSet> set_ = std::make_shared<NativeRdb::AbsSharedResultSet>("t");
    int fd_ = -1;
};

// Answers only what the helper needs: whether it may be created, and which target a call goes to.
// Starting, stopping and terminating are refused, and what the helper asks is logged for the test
// to compare.
class FakeHost : public AbilityHost {
public:
    ErrCode StartAbility(const AbilityPlatformPart &, const AAFwk::Want &, int) override { return ERR_REFUSED; }
    ErrCode StopAbility(const AbilityPlatformPart &, const AAFwk::Want &) override { return ERR_REFUSED; }
    ErrCode TerminateAbility(const AbilityPlatformPart &) override { return ERR_REFUSED; }
    std::shared_ptr<ProcessInfo> GetProcessInfo(const AbilityPlatformPart &) override { return nullptr; }
    void Record(const AbilityPlatformPart &, const std::string &request, const std::string &arguments) override
    {
        records_.push_back(request + " " + arguments);
    }
    bool AllowDataAbilityHelper(const AbilityPlatformPart &) override { return allow_; }
    ErrCode AcquireDataAbility(const AbilityPlatformPart &, const Uri &uri, const std::string &operation,
        std::shared_ptr<Ability> &target) override
    {
        // Logged before the target is looked at, so calls that fail in routing are counted too.
        calls_.push_back(operation + " " + uri.ToString());
        target = target_;
        return target ? ERR_OK : ERR_ABILITY_NOT_FOUND;
    }

    bool allow_ = true;
    std::shared_ptr<Ability> target_;
    std::vector<std::string> calls_;
    std::vector<std::string> records_;
};

class DataAbilityHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_->target_ = data_;
        // Ties the caller to the host, as a started ability would be. The host is not kept alive
        // by this, which the first test uses when it drops its own pointer.
        caller_->GetPlatformPart()->Attach(1, host_);
    }

    std::shared_ptr<DataAbilityHelper> Make() { return DataAbilityHelper::Creator(caller_->GetContext()); }

    const Uri uri_{"dataability:///x.y"};
    std::shared_ptr<FakeHost> host_ = std::make_shared<FakeHost>();
    std::shared_ptr<FixedData> data_ = std::make_shared<FixedData>();
    std::shared_ptr<Ability> caller_ = std::make_shared<Ability>();
};

TEST_F(DataAbilityHelperTest, NoHelperWithoutAStartedAbilityOrWhileRefused)
{
    EXPECT_EQ(DataAbilityHelper::Creator(nullptr), nullptr);
    // Has a context but was not attached to a host, so there is nobody to ask for permission.
    Ability unstarted;
    EXPECT_EQ(DataAbilityHelper::Creator(unstarted.GetContext()), nullptr);
    host_->allow_ = false;
    EXPECT_EQ(Make(), nullptr);
    host_->allow_ = true;
    EXPECT_NE(Make(), nullptr);
    // The host that asked is gone: the context no longer reaches a device.
    host_.reset();
    EXPECT_EQ(Make(), nullptr);
}

TEST_F(DataAbilityHelperTest, CallsReachTheTargetUntilReleased)
{
    auto helper = Make();
    ASSERT_NE(helper, nullptr);
    NativeRdb::ValuesBucket bucket;
    bucket.PutInt("a", 1);
    // One value in the bucket, so 1 + 100.
    EXPECT_EQ(helper->Insert(uri_, bucket), 101);
    // Base answers of a target that does not override a call.
    EXPECT_EQ(helper->Delete(uri_, NativeRdb::DataAbilityPredicates()), -1);
    EXPECT_EQ(helper->Update(uri_, bucket, NativeRdb::DataAbilityPredicates()), -1);
    EXPECT_TRUE(helper->GetFileTypes(uri_, "*/*").empty());
    EXPECT_EQ(helper->GetType(uri_), "");
    // Query: the columns unchanged, the ability's own set handed back.
    const std::vector<std::string> columns{"", "a b", "\x01"};
    // Compares pointers: the caller gets the very set the ability holds, not a copy.
    EXPECT_EQ(helper->Query(uri_, columns, NativeRdb::DataAbilityPredicates()), data_->set_);
    EXPECT_EQ(data_->columns_, columns);
    // One entry for each call in the order made, so the helper asks the host for the target every
    // time.
    EXPECT_EQ(host_->calls_, (std::vector<std::string>{"Insert dataability:///x.y", "Delete dataability:///x.y",
        "Update dataability:///x.y", "GetFileTypes dataability:///x.y", "GetType dataability:///x.y",
        "Query dataability:///x.y"}));

    EXPECT_TRUE(helper->Release());
    EXPECT_FALSE(helper->Release());
    // Only the release that took effect is recorded; the second one returns false and leaves no
    // entry.
    EXPECT_EQ(host_->records_, (std::vector<std::string>{"DataAbilityHelper Release"}));
    // Cleared so that the check at the end sees only what the released helper asks.
    host_->calls_.clear();
    EXPECT_EQ(helper->Insert(uri_, bucket), -1);
    EXPECT_EQ(helper->Query(uri_, columns, NativeRdb::DataAbilityPredicates()), nullptr);
    EXPECT_TRUE(host_->calls_.empty()) << "a released helper asks nothing";
}

TEST_F(DataAbilityHelperTest, FailedRoutingGivesTheFailureResults)
{
    auto helper = Make();
    ASSERT_NE(helper, nullptr);
    // Removed after the helper was made. The calls below fail because the target is looked up on
    // each call and not kept in the helper.
    host_->target_.reset();
    const NativeRdb::ValuesBucket bucket;
    const NativeRdb::DataAbilityPredicates predicates;
    EXPECT_EQ(helper->Insert(uri_, bucket), -1);
    EXPECT_EQ(helper->Delete(uri_, predicates), -1);
    EXPECT_EQ(helper->Update(uri_, bucket, predicates), -1);
    EXPECT_EQ(helper->Query(uri_, {}, predicates), nullptr);
    EXPECT_TRUE(helper->GetFileTypes(uri_, "").empty());
    EXPECT_EQ(helper->OpenFile(uri_, "r"), -1);
    EXPECT_EQ(helper->GetType(uri_), "");
}

TEST_F(DataAbilityHelperTest, OpenFileHandsTheCallerADuplicate)
{
    auto helper = Make();
    ASSERT_NE(helper, nullptr);
    // A pipe shows how the two descriptors are related: they read from one stream, yet each is
    // closed on its own. The copy takes 'a', and the original still reads 'b' after the copy is
    // closed.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    data_->fd_ = pipeFds[0];
    int copy = helper->OpenFile(uri_, "r");
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, pipeFds[0]);
    // The copy must not be passed on to programs the process executes. The flag belongs to the
    // single descriptor, so it has to be set on the copy itself.
    EXPECT_EQ(fcntl(copy, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    ASSERT_EQ(write(pipeFds[1], "ab", 2), 2);
    char c = 0;
    ASSERT_EQ(read(copy, &c, 1), 1);
    EXPECT_EQ(c, 'a');
    close(copy);
    // The ability's descriptor is still its own.
    ASSERT_EQ(read(pipeFds[0], &c, 1), 1);
    EXPECT_EQ(c, 'b');
    close(pipeFds[0]);
    close(pipeFds[1]);

    // Any negative answer reaches the caller as -1: the ability's -7 is not passed through.
    for (int answer : {-1, -7}) {
        data_->fd_ = answer;
        EXPECT_EQ(helper->OpenFile(uri_, "r"), -1);
    }
    // A descriptor that is not open cannot be duplicated.
    data_->fd_ = pipeFds[0];
    // The number was closed above, so duplicating it fails, and the caller gets -1 and not a dead
    // descriptor.
    EXPECT_EQ(helper->OpenFile(uri_, "r"), -1);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
