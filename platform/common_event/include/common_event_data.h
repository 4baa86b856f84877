// CommonEventData: one common event. The Want's action is the event's name;
// the code and the data string travel with it unchanged.
#ifndef QOVA_COMMON_EVENT_DATA_H
#define QOVA_COMMON_EVENT_DATA_H

#include <string>

#include "want.h"

namespace QOVA {
namespace EventFwk {

class CommonEventData {
public:
    CommonEventData() = default;
    explicit CommonEventData(const AAFwk::Want &want);
    CommonEventData(const AAFwk::Want &want, int code, const std::string &data);

    void SetWant(const AAFwk::Want &want);
    const AAFwk::Want &GetWant() const;
    void SetCode(int code);
    int GetCode() const;
    void SetData(const std::string &data);
    std::string GetData() const;

private:
    AAFwk::Want want_;
    int code_ = 0;
    std::string data_;
};

}  // namespace EventFwk
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_DATA_H
