// The data abilities of the data bundles, written once: each bundle's data
// ability class derives from DataTestDataAbility (the data bundles) or
// KitDataAbility (data_test_kit_data_ability.h, the kit data bundles), and
// its profile gives its names, code and variant.
//
// Every call logs "<class> <<<<Call>>>>", reports its name on
// "event_data_ability_callback" with the own code and answers a fixed value:
// Insert 1111, Delete 2222, Update 3333, GetFileTypes {"filetypes"}, OpenFile
// the descriptor of a stream on the profile's device file (or -1, without a
// report, when it does not open; the stream stays open), Query a result set
// named "Query" whose cell at row 0, column 0 holds "Query".
//
// Query takes the columns as the subscriber's tree, reports "Query", waits up
// to 60 s for the driver's confirmation (the own code and "Query", see
// st_event.h; a timeout goes on alike), runs the tree and then answers. Queries
// of one ability are served one at a time; a query the tree makes of the same
// ability on the same thread goes in (the lock is recursive). A query that
// finds no subscriber (before OnStart) reports "Query" and answers at once.
// Without a shared block the set is answered without the cell, or, for a
// profile with `blocklessIsEmpty`, an error line and an empty pointer.
//
// A profile with `keepsDescriptor` keeps the latest OpenFile descriptor in
// `fd_` (dashed log lines), and Insert checks that a stream opens on a
// duplicate of it (the duplicate is closed again).
//
// Threads: the platform makes data calls on the caller's thread; the
// confirmation comes on the subscriber's delivery thread.
#ifndef OPERATOR_TREE_TOOLS_DATA_TEST_DATA_ABILITY_H
#define OPERATOR_TREE_TOOLS_DATA_TEST_DATA_ABILITY_H

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "abs_shared_result_set.h"
#include "ability.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "data_test_names.h"
#include "data_test_runner.h"
#include "data_test_subscribers.h"
#include "device_files.h"
#include "shared_block.h"
#include "st_event.h"

namespace QOVA {
namespace AppExecFwk {

struct DataTestDataProfile {
    const char *abilityName;
    const char *filePath;   // the device file OpenFile opens
    bool keepsDescriptor;   // fd_, Insert's check, the dashed OpenFile lines
    bool blocklessIsEmpty;  // Query without a block: an error line and an empty pointer
    DataTestRunnerProfile runner;
};

constexpr int DATA_TEST_QUERY_TIMEOUT = 60;  // seconds

// Self is the ability class itself; Subscriber its subscriber class, made
// from the subscribe information and a Self pointer.
template <class Self, class Subscriber>
class DataTestDataAbility : public Ability {
public:
    ~DataTestDataAbility() override
    {
        EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        if (subscriber_ != nullptr) {
            subscriber_->mainAbility_ = nullptr;
        }
        subscriber_.reset();
    }

    void OnStart(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s OnStart", profile_.abilityName);
        SubscribeEvent(want);
        Ability::OnStart(want);
        PublishEvent(ABILITY_EVENT_NAME, Code(), "OnStart");
    }

    int Insert(const Uri &, const NativeRdb::ValuesBucket &) override
    {
        APP_LOGI("%{public}s <<<<Insert>>>>", profile_.abilityName);
        PublishEvent(ABILITY_EVENT_NAME, Code(), OPERATOR_INSERT);
        if (!profile_.keepsDescriptor) {
            return INSERT_RESULT;
        }
        if (fd_ <= 0) {
            APP_LOGI("-------------------%{public}s <<<<Insert>>>> file fd <= 0", profile_.abilityName);
            return INSERT_RESULT;
        }
        const int copy = dup(fd_);
        FILE *file = copy >= 0 ? fdopen(copy, "r") : nullptr;
        if (file != nullptr) {
            APP_LOGI("-------------------%{public}s <<<<Insert>>>> file != nullptr", profile_.abilityName);
            fclose(file);
        } else {
            APP_LOGI("-------------------%{public}s <<<<Insert>>>> file == nullptr", profile_.abilityName);
            if (copy >= 0) {
                close(copy);
            }
        }
        return INSERT_RESULT;
    }

    int Update(const Uri &, const NativeRdb::ValuesBucket &, const NativeRdb::DataAbilityPredicates &) override
    {
        APP_LOGI("%{public}s <<<<Update>>>>", profile_.abilityName);
        PublishEvent(ABILITY_EVENT_NAME, Code(), OPERATOR_UPDATE);
        return UPDATE_RESULT;
    }

    int Delete(const Uri &, const NativeRdb::DataAbilityPredicates &) override
    {
        APP_LOGI("%{public}s <<<<Delete>>>>", profile_.abilityName);
        PublishEvent(ABILITY_EVENT_NAME, Code(), OPERATOR_DELETE);
        return DELETE_RESULT;
    }

    std::vector<std::string> GetFileTypes(const Uri &, const std::string &) override
    {
        APP_LOGI("%{public}s <<<<GetFileTypes>>>>", profile_.abilityName);
        PublishEvent(ABILITY_EVENT_NAME, Code(), OPERATOR_GETFILETYPES);
        return {"filetypes"};
    }

    int OpenFile(const Uri &, const std::string &) override
    {
        APP_LOGI("%{public}s <<<<OpenFile>>>>", profile_.abilityName);
        FILE *file = fopen(DeviceFiles::HostPath(profile_.filePath).c_str(), "r");
        if (file == nullptr) {
            if (profile_.keepsDescriptor) {
                APP_LOGI("-------------------------------%{public}s <<<<OpenFile>>>> fdr == nullptr",
                    profile_.abilityName);
            }
            return -1;
        }
        // The stream stays open: the caller gets a duplicate of its descriptor.
        const int fd = fileno(file);
        if (profile_.keepsDescriptor) {
            fd_ = fd;
            APP_LOGI("--------------------------------%{public}s fd: %{public}d", profile_.abilityName, fd_);
        } else {
            APP_LOGI("%{public}s fd: %{public}d", profile_.abilityName, fd);
        }
        PublishEvent(ABILITY_EVENT_NAME, Code(), OPERATOR_OPENFILE);
        return fd;
    }

    std::shared_ptr<NativeRdb::AbsSharedResultSet> Query(
        const Uri &, const std::vector<std::string> &columns, const NativeRdb::DataAbilityPredicates &) override
    {
        std::lock_guard<std::recursive_mutex> serve(queryMutex_);
        if (subscriber_ != nullptr && &subscriber_->operators_ != &columns) {
            subscriber_->operators_ = columns;
        }
        APP_LOGI("%{public}s <<<<Query>>>>", profile_.abilityName);
        PublishEvent(ABILITY_EVENT_NAME, Code(), OPERATOR_QUERY);
        if (subscriber_ != nullptr) {
            STtools::WaitCompleted(event_, OPERATOR_QUERY, Code(), DATA_TEST_QUERY_TIMEOUT);
            subscriber_->TestPost("");
        }
        auto resultSet = std::make_shared<NativeRdb::AbsSharedResultSet>(OPERATOR_QUERY);
        AppDataFwk::SharedBlock *block = resultSet->GetBlock();
        if (block != nullptr) {
            block->PutString(0, 0, OPERATOR_QUERY.c_str(), OPERATOR_QUERY.size() + 1);
        } else if (profile_.blocklessIsEmpty) {
            APP_LOGE("%{public}s <<<<Query>>>> GetBlock return nullptr", profile_.abilityName);
            return nullptr;
        }
        return resultSet;
    }

    // The start want is not read.
    void SubscribeEvent(const AAFwk::Want &)
    {
        subscriber_ = std::make_shared<Subscriber>(DataTestSubscribeInfo(), static_cast<Self *>(this));
        EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    }

    bool PublishEvent(const std::string &eventName, const int &code, const std::string &data)
    {
        return PublishDataTestEvent(eventName, code, data);
    }

    const DataTestRunnerProfile &RunnerProfile() const { return profile_.runner; }

    STtools::Event event_;
    int fd_ = -1;  // with `keepsDescriptor`: the latest OpenFile descriptor
    std::shared_ptr<Subscriber> subscriber_;

protected:
    static constexpr int INSERT_RESULT = 1111;
    static constexpr int DELETE_RESULT = 2222;
    static constexpr int UPDATE_RESULT = 3333;

    explicit DataTestDataAbility(const DataTestDataProfile &profile) : profile_(profile) {}
    int Code() const { return profile_.runner.code; }

    const DataTestDataProfile &profile_;

private:
    std::recursive_mutex queryMutex_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OPERATOR_TREE_TOOLS_DATA_TEST_DATA_ABILITY_H
