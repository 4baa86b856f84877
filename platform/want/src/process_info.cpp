/*
 * Holds a process name with its pid and carries both through a Parcel, the name first as UTF-16
 * text and the pid after it; reading must keep that order.
 */
#include "process_info.h"

#include "utility/string_helpers.h"
#include "value_codec.h"

namespace QOVA {
namespace AppExecFwk {

ProcessInfo::ProcessInfo(const std::string& processName, const int& pid) : processName_(processName), pid_(pid) {}

ProcessInfo::~ProcessInfo() = default;

bool ProcessInfo::Marshalling(Parcel& parcel) const
{
    return parcel.WriteString16(Str8ToStr16(processName_)) && parcel.WriteInt32(pid_);
}

bool ProcessInfo::ReadFromParcel(Parcel& parcel)
{
    // Locals take the reads first, so a failed read leaves both fields unchanged.
    std::u16string name;
    int32_t pid = 0;
    if (!parcel.ReadString16(name) || !parcel.ReadInt32(pid)) {
        return false;
    }
    processName_ = Str16ToStr8(name);
    pid_ = pid;
    return true;
}

ProcessInfo* ProcessInfo::Unmarshalling(Parcel& parcel)
{
    return AAFwk::codec::ReadNew<ProcessInfo>(parcel);
}

}  // namespace AppExecFwk
}  // namespace QOVA
