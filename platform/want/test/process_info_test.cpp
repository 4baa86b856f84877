// ProcessInfo: accessors and its parcel layout (UTF-16 name, then int32 pid).
#include "process_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "utility/string_helpers.h"

using QOVA::Parcel;
using QOVA::AppExecFwk::ProcessInfo;

namespace {

const std::string kPunctuation = "//\\@#$%^&*!~;:,.";

TEST(ProcessInfoRecord, ValuesTable)
{
    const ProcessInfo empty;
    EXPECT_EQ(empty.GetPid(), 0);
    EXPECT_EQ(empty.GetProcessName(), "");
    for (const std::string& name : {std::string("com.qova.ostrl.AppKit"), kPunctuation, std::string()}) {
        // The extreme values show that the pid keeps its sign and full int range.
        for (int pid : {0, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(name + " " + std::to_string(pid));
            const ProcessInfo record(name, pid);
            EXPECT_EQ(record.GetPid(), pid);
            EXPECT_EQ(record.GetProcessName(), name);

            // Reads the fields one by one to pin down the written layout, apart from what
            // Unmarshalling accepts.
            Parcel parcel;
            ASSERT_TRUE(record.Marshalling(parcel));
            EXPECT_EQ(QOVA::Str16ToStr8(parcel.ReadString16()), name);
            EXPECT_EQ(parcel.ReadInt32(), pid);

            // A second parcel is needed because the reads above have consumed the first.
            Parcel again;
            ASSERT_TRUE(record.Marshalling(again));
            std::unique_ptr<ProcessInfo> back(ProcessInfo::Unmarshalling(again));
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->GetProcessName(), name);
            EXPECT_EQ(back->GetPid(), pid);

            // Built without Marshalling, so the reader is checked alone. If writer and reader
            // changed their layout together, the round trip above would still pass.
            Parcel byHand;
            byHand.WriteString16(QOVA::Str8ToStr16(name));
            byHand.WriteInt32(pid);
            std::unique_ptr<ProcessInfo> read(ProcessInfo::Unmarshalling(byHand));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetProcessName(), name);
            EXPECT_EQ(read->GetPid(), pid);
        }
    }
}

// Covers a parcel with no data and one that stops before the pid; both must give null and not a
// partly filled record.
TEST(ProcessInfoRecord, IncompleteParcelGivesNoRecord)
{
    Parcel empty;
    // The smart pointer frees the record if one is returned against expectation.
    EXPECT_EQ(std::unique_ptr<ProcessInfo>(ProcessInfo::Unmarshalling(empty)), nullptr);
    Parcel nameOnly;
    nameOnly.WriteString16(u"name");
    EXPECT_EQ(std::unique_ptr<ProcessInfo>(ProcessInfo::Unmarshalling(nameOnly)), nullptr);
}

}  // namespace
