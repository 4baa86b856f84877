/*
 * Answers data calls with fixed values and reports each one with the thread it ran on, so that a
 * test can tell which call arrived and where. The one piece of state is fd_, the descriptor of the
 * last successful OpenFile: "reread" reads it, and the destructor closes it.
 */
#include <fcntl.h>
#include <unistd.h>

#include "abs_shared_result_set.h"
#include "data_test.h"
#include "device_files.h"

namespace QOVA {
namespace AppExecFwk {

void DataTestData::Report(const std::string &what)
{
    DataTestReport(GetState(), "Data:" + what);
}

DataTestData::~DataTestData()
{
    if (fd_ >= 0) {
        close(fd_);
    }
    // Reports the code 0 instead of going through Report, which would ask for the state.
    DataTestReport(0, "Data:destroyed:" + DataTestThread());
}

void DataTestData::OnStart(const AAFwk::Want &want)
{
    Ability::OnStart(want);
    Report("OnStart");
}

void DataTestData::OnStop()
{
    Ability::OnStop();
    Report("OnStop");
}

int DataTestData::Insert(const Uri &, const NativeRdb::ValuesBucket &)
{
    Report("Insert:" + DataTestThread());
    return 11;
}

int DataTestData::Delete(const Uri &, const NativeRdb::DataAbilityPredicates &)
{
    Report("Delete:" + DataTestThread());
    return 22;
}

int DataTestData::Update(const Uri &, const NativeRdb::ValuesBucket &, const NativeRdb::DataAbilityPredicates &)
{
    Report("Update:" + DataTestThread());
    return 33;
}

std::shared_ptr<NativeRdb::AbsSharedResultSet> DataTestData::Query(const Uri &, const std::vector<std::string> &columns,
    const NativeRdb::DataAbilityPredicates &)
{
    std::string joined;
    for (const auto &column : columns) {
        joined += (joined.empty() ? "" : ",") + column;
    }
    Report("Query:" + DataTestThread() + ":" + joined);
    auto set = std::make_shared<NativeRdb::AbsSharedResultSet>("Query");
    // When shared blocks are refused there is no block to fill, yet the set is still returned, not
    // null.
    if (auto block = set->GetBlock()) {
        // The size 6 is the five letters of "Query" plus the terminating zero.
        block->PutString(0, 0, "Query", 6);
    }
    return set;
}

std::vector<std::string> DataTestData::GetFileTypes(const Uri &, const std::string &mimeTypeFilter)
{
    Report("GetFileTypes:" + DataTestThread());
    if (mimeTypeFilter == "hold") {
        // Blocks the calling thread, so the data call does not return before the release event or
        // the deadline.
        DataTestHold(GetState(), "Data:holding");
        return {"held"};
    }
    if (mimeTypeFilter == "reread") {
        char text[64];
        // pread at offset 0 ignores the shared file offset, which a caller reading its duplicate
        // has moved. At most 64 bytes are returned; an empty file gives one empty string, a failed
        // read an empty list.
        ssize_t got = fd_ >= 0 ? pread(fd_, text, sizeof text, 0) : -1;
        return got < 0 ? std::vector<std::string>() : std::vector<std::string>{std::string(text, got)};
    }
    return {"filetypes"};
}

int DataTestData::OpenFile(const Uri &, const std::string &mode)
{
    if (mode == "negative") {
        Report("OpenFile:" + DataTestThread() + ":-5");
        return -5;
    }
    int fd = open(DeviceFiles::HostPath(DATA_TEST_FILE).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // The old descriptor is closed only once the new one is open, so a failed open keeps the
        // earlier file for "reread".
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = fd;
    }
    Report("OpenFile:" + DataTestThread() + ":" + std::to_string(fd));
    return fd;
}

std::string DataTestData::GetType(const Uri &)
{
    Report("GetType:" + DataTestThread());
    return "text/datatest";
}

}  // namespace AppExecFwk
}  // namespace QOVA
