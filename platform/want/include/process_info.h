// ProcessInfo: a process's name and pid.
//
// Parcel form: the name as a UTF-16 string (WriteString16), then the pid as
// an int32. Unmarshalling returns a new record, or null when the parcel does
// not hold both.
#ifndef QOVA_WANT_PROCESS_INFO_H
#define QOVA_WANT_PROCESS_INFO_H

#include <string>

#include "utility/parcel.h"

namespace QOVA {
namespace AppExecFwk {

class ProcessInfo : public Parcelable {
public:
    ProcessInfo() = default;
    ProcessInfo(const std::string& processName, const int& pid);
    ~ProcessInfo() override;

    int GetPid() const { return pid_; }
    const std::string& GetProcessName() const { return processName_; }

    bool Marshalling(Parcel& parcel) const override;
    static ProcessInfo* Unmarshalling(Parcel& parcel);
    bool ReadFromParcel(Parcel& parcel);

private:
    std::string processName_;
    int pid_ = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_WANT_PROCESS_INFO_H
