/*
 * Plain storage for one event: constructors and setters copy in what they are given, unchecked, so
 * an empty action is refused only when the event is published.
 */
#include "common_event_data.h"

namespace QOVA {
namespace EventFwk {

CommonEventData::CommonEventData(const AAFwk::Want &want) : want_(want) {}

CommonEventData::CommonEventData(const AAFwk::Want &want, int code, const std::string &data)
    : want_(want), code_(code), data_(data)
{
}

void CommonEventData::SetWant(const AAFwk::Want &want)
{
    want_ = want;
}

// The reference is to the member itself: a later SetWant changes what it shows.
const AAFwk::Want &CommonEventData::GetWant() const
{
    return want_;
}

void CommonEventData::SetCode(int code)
{
    code_ = code;
}

int CommonEventData::GetCode() const
{
    return code_;
}

void CommonEventData::SetData(const std::string &data)
{
    data_ = data;
}

std::string CommonEventData::GetData() const
{
    return data_;
}

}  // namespace EventFwk
}  // namespace QOVA
