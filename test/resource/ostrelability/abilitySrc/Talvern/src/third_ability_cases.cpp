// The process-information cases of ThirdAbility and their parcel helpers.
#include <climits>
#include <memory>

#include "third_ability.h"
#include "utility/parcel.h"
#include "utility/string_helpers.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
// The process name of the bundle's own process, and the name given to the
// records the cases build.
const std::string OWN_PROCESS_NAME = "com.qova.ostrl.AppKit";
// Input for records built by the cases. It has the same text as OWN_PROCESS_NAME but another role:
// that one is the value expected from the running process.
const std::string RECORD_BUNDLE_NAME = "com.qova.ostrl.AppKit";
// Two slashes, a backslash, the at sign and twelve more punctuation marks.
const std::string PUNCTUATION_NAME = "//\\@#$%^&*!~;:,.";
const std::string EMPTY_NAME;

constexpr int PID_ZERO = 0;
// The two ends of the int range, used to show that a pid keeps its sign and its full width through
// constructor and parcel.
constexpr int PID_MIN = INT_MIN;
constexpr int PID_MAX = INT_MAX;

std::unique_ptr<ProcessInfo> Unmarshal(Parcel &parcel)
{
    // Takes ownership of the raw pointer, so the record is freed when the case ends. The result
    // can be null, and the callers test for that first.
    return std::unique_ptr<ProcessInfo>(ProcessInfo::Unmarshalling(parcel));
}

// A parcel holding the name (as UTF-16) and the pid, as a record writes them.
void WriteRecord(Parcel &parcel, const std::string &processName, int pid)
{
    parcel.WriteString16(Str8ToStr16(processName));
    parcel.WriteInt32(pid);
}
}  // namespace

// Checks the writing side alone: the record is marshalled, then the name is read straight from the
// parcel without Unmarshalling. A failure therefore does not come from the code that reads
// records.
void ThirdAbility::GetParcelByProcessName(ProcessInfo &processInfo, const std::string &expectedName, int code)
{
    Parcel parcel;
    processInfo.Marshalling(parcel);
    Publish(code, Str16ToStr8(parcel.ReadString16()) == expectedName);
}

void ThirdAbility::GetParcelByProcessID(ProcessInfo &processInfo, int expectedPid, int code)
{
    Parcel parcel;
    processInfo.Marshalling(parcel);
    bool verdict = false;
    // The name comes before the pid in the parcel, so it has to be read first to reach the number.
    // If it does not match, the pid is not read and the verdict stays false.
    if (Str16ToStr8(parcel.ReadString16()) == processInfo.GetProcessName()) {
        verdict = parcel.ReadInt32() == expectedPid;
    }
    Publish(code, verdict);
}

// Checks the reading side alone, on a parcel filled by WriteRecord instead of Marshalling. The
// fields must be written in the order that Unmarshalling reads them.
void ThirdAbility::GetProcessNameByParcel(const std::string &processName, int pid, int code)
{
    Parcel parcel;
    WriteRecord(parcel, processName, pid);
    std::unique_ptr<ProcessInfo> read = Unmarshal(parcel);
    // The null test stands first, so a failed read gives a false verdict instead of a crash.
    Publish(code, read != nullptr && read->GetProcessName() == processName);
}

// Looks only at the pid; the name is still written because it precedes the number in the parcel.
void ThirdAbility::GetProcessIDByParcel(const std::string &processName, int pid, int code)
{
    Parcel parcel;
    WriteRecord(parcel, processName, pid);
    std::unique_ptr<ProcessInfo> read = Unmarshal(parcel);
    Publish(code, read != nullptr && read->GetPid() == pid);
}

// Publishes one verdict for both fields, so a failure does not tell which of them differed.
void ThirdAbility::ComparePidProcessName(ProcessInfo &processInfo, int pid, const std::string &processName, int code)
{
    Publish(code, processInfo.GetPid() == pid && processInfo.GetProcessName() == processName);
}

// Sends a record through both directions. The result is compared with what the written object
// returns, not with the arguments, so the test is about the parcel and not about the constructor.
void ThirdAbility::RoundTrip(const std::string &processName, int pid, int code)
{
    ProcessInfo written(processName, pid);
    Parcel parcel;
    written.Marshalling(parcel);
    std::unique_ptr<ProcessInfo> read = Unmarshal(parcel);
    Publish(code, read != nullptr && read->GetProcessName() == written.GetProcessName() &&
                      read->GetPid() == written.GetPid());
}

void ThirdAbility::ProcessInfoDefaultCase(int code)
{
    ProcessInfo processInfo;
    // Reaching this line is the whole test: the default constructor has run without failing, so
    // the verdict is fixed.
    Publish(code, true);
}

void ThirdAbility::ProcessInfoGetPidCase1(int code)
{
    std::shared_ptr<ProcessInfo> own = GetProcessInfo();
    // The real pid cannot be known in advance, so the case asks only for a record with a positive
    // one.
    Publish(code, own != nullptr && own->GetPid() > 0);
}

void ThirdAbility::ProcessInfoGetPidCase3(int code)
{
    ProcessInfo processInfo(RECORD_BUNDLE_NAME, PID_MIN);
    // INT_MIN is negative and no real pid, which shows that the record stores the number without
    // checking or changing it.
    Publish(code, processInfo.GetPid() == PID_MIN);
}

void ThirdAbility::ProcessInfoGetPidCase4(int code)
{
    ProcessInfo processInfo(RECORD_BUNDLE_NAME, PID_MAX);
    Publish(code, processInfo.GetPid() == PID_MAX);
}

void ThirdAbility::ProcessInfoGetProcessNameCase1(int code)
{
    std::shared_ptr<ProcessInfo> own = GetProcessInfo();
    // Needs the ability to run in the process with the expected name; a missing record counts as a
    // failure.
    Publish(code, own != nullptr && own->GetProcessName() == OWN_PROCESS_NAME);
}

void ThirdAbility::ProcessInfoGetProcessNameCase3(int code)
{
    ProcessInfo processInfo(EMPTY_NAME, PID_ZERO);
    Publish(code, processInfo.GetProcessName().empty());
}

void ThirdAbility::ProcessInfoGetProcessNameCase4(int code)
{
    ProcessInfo processInfo(PUNCTUATION_NAME, PID_ZERO);
    // The comparison is exact, so a name that had been escaped, trimmed or cut short would fail.
    Publish(code, processInfo.GetProcessName() == PUNCTUATION_NAME);
}

void ThirdAbility::ProcessInfoMarshallingCase1(int code)
{
    std::shared_ptr<ProcessInfo> own = GetProcessInfo();
    bool verdict = false;
    // The verdict starts as false and is published either way, so a missing record still gives the
    // requester an answer.
    if (own != nullptr) {
        Parcel parcel;
        own->Marshalling(parcel);
        verdict = Str16ToStr8(parcel.ReadString16()) == OWN_PROCESS_NAME;
    }
    Publish(code, verdict);
}

// Reads the first int32 of the parcel: the length written before the name.
void ThirdAbility::ProcessInfoMarshallingCase2(int code)
{
    std::shared_ptr<ProcessInfo> own = GetProcessInfo();
    bool verdict = false;
    if (own != nullptr) {
        Parcel parcel;
        own->Marshalling(parcel);
        // Relies on the name not being empty. For a name like com.qova.ostrl.AppKit the length is
        // 21, so the check passes without reaching the pid.
        verdict = parcel.ReadInt32() > 0;
    }
    Publish(code, verdict);
}

void ThirdAbility::ProcessInfoMarshallingCase3(int code)
{
    ProcessInfo processInfo(PUNCTUATION_NAME, PID_ZERO);
    // All 16 characters must survive the conversion to UTF-16 and back.
    GetParcelByProcessName(processInfo, PUNCTUATION_NAME, code);
}

void ThirdAbility::ProcessInfoMarshallingCase4(int code)
{
    ProcessInfo processInfo(RECORD_BUNDLE_NAME, PID_MIN);
    // The helper reads past the name first, then expects the lowest int unchanged.
    GetParcelByProcessID(processInfo, PID_MIN, code);
}

void ThirdAbility::ProcessInfoMarshallingCase5(int code)
{
    ProcessInfo processInfo(EMPTY_NAME, PID_ZERO);
    // An empty name must still be written as a string, or the read would not line up with the
    // fields.
    GetParcelByProcessName(processInfo, EMPTY_NAME, code);
}

void ThirdAbility::ProcessInfoMarshallingCase6(int code)
{
    ProcessInfo processInfo(RECORD_BUNDLE_NAME, PID_MAX);
    // Upper end of the range, the counterpart of case 4.
    GetParcelByProcessID(processInfo, PID_MAX, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase1(int code)
{
    // Cases 1 to 3 vary the name and hold the pid at zero, so a failure concerns the text.
    GetProcessNameByParcel(PUNCTUATION_NAME, PID_ZERO, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase2(int code)
{
    GetProcessNameByParcel(RECORD_BUNDLE_NAME, PID_ZERO, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase3(int code)
{
    GetProcessNameByParcel(EMPTY_NAME, PID_ZERO, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase4(int code)
{
    // Cases 4 to 6 hold the name fixed and vary the pid over zero, the lowest and the highest int.
    GetProcessIDByParcel(RECORD_BUNDLE_NAME, PID_ZERO, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase5(int code)
{
    GetProcessIDByParcel(RECORD_BUNDLE_NAME, PID_MIN, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase6(int code)
{
    GetProcessIDByParcel(RECORD_BUNDLE_NAME, PID_MAX, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase7(int code)
{
    // Cases 7 to 9 write and read with the class's own methods and compare both fields at once.
    RoundTrip(RECORD_BUNDLE_NAME, PID_MAX, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase8(int code)
{
    RoundTrip(PUNCTUATION_NAME, PID_MAX, code);
}

void ThirdAbility::ProcessInfoUnmarshallingCase9(int code)
{
    // Joins the two hardest inputs, the punctuation name and a negative pid, in one record.
    RoundTrip(PUNCTUATION_NAME, PID_MIN, code);
}

void ThirdAbility::ProcessInfoProcessInfoStringintCase1(int code)
{
    ProcessInfo processInfo(RECORD_BUNDLE_NAME, PID_ZERO);
    // The six cases from here on leave parcels out and test the two-argument constructor: two
    // names, each with three pids.
    ComparePidProcessName(processInfo, PID_ZERO, RECORD_BUNDLE_NAME, code);
}

void ThirdAbility::ProcessInfoProcessInfoStringintCase2(int code)
{
    ProcessInfo processInfo(RECORD_BUNDLE_NAME, PID_MIN);
    ComparePidProcessName(processInfo, PID_MIN, RECORD_BUNDLE_NAME, code);
}

void ThirdAbility::ProcessInfoProcessInfoStringintCase3(int code)
{
    ProcessInfo processInfo(RECORD_BUNDLE_NAME, PID_MAX);
    ComparePidProcessName(processInfo, PID_MAX, RECORD_BUNDLE_NAME, code);
}

void ThirdAbility::ProcessInfoProcessInfoStringintCase4(int code)
{
    ProcessInfo processInfo(PUNCTUATION_NAME, PID_ZERO);
    // Repeats the three pids with punctuation in the name, so the fields are shown not to affect
    // each other.
    ComparePidProcessName(processInfo, PID_ZERO, PUNCTUATION_NAME, code);
}

void ThirdAbility::ProcessInfoProcessInfoStringintCase5(int code)
{
    ProcessInfo processInfo(PUNCTUATION_NAME, PID_MIN);
    ComparePidProcessName(processInfo, PID_MIN, PUNCTUATION_NAME, code);
}

void ThirdAbility::ProcessInfoProcessInfoStringintCase6(int code)
{
    ProcessInfo processInfo(PUNCTUATION_NAME, PID_MAX);
    ComparePidProcessName(processInfo, PID_MAX, PUNCTUATION_NAME, code);
}

}  // namespace AppExecFwk
}  // namespace QOVA
