/*
 * Implements the boxed string and the fixed-length boxed array, which callers handle through
 * interface pointers. Query recovers the concrete interface by comparing interface ids, and gives
 * null for an id the box does not answer to.
 */
#include "boxed_values.h"

namespace QOVA {
namespace AAFwk {

IInterface::~IInterface() = default;

String::String(const std::string& value) : value_(value) {}

IInterface* String::Query(const Uuid& iid)
{
    return (iid == g_IID_IString || iid == g_IID_IInterface) ? static_cast<IString*>(this) : nullptr;
}

sptr<IString> String::Box(const std::string& value)
{
    return sptr<IString>(new String(value));
}

std::string String::Unbox(IString* object)
{
    return object == nullptr ? std::string() : object->GetString();
}

// A zero or negative length gives an empty array, so the cast to size_t never meets a negative
// number.
Array::Array(long length, const Uuid& elementType)
    : elementType_(elementType), items_(length > 0 ? static_cast<size_t>(length) : 0)
{
}

sptr<IInterface> Array::Get(long index) const
{
    if (index < 0 || index >= GetLength()) {
        return nullptr;
    }
    return items_[static_cast<size_t>(index)];
}

bool Array::Set(long index, IInterface* value)
{
    if (index < 0 || index >= GetLength()) {
        return false;
    }
    items_[static_cast<size_t>(index)] = value;
    return true;
}

IInterface* Array::Query(const Uuid& iid)
{
    return (iid == g_IID_IArray || iid == g_IID_IInterface) ? static_cast<IArray*>(this) : nullptr;
}

void Array::ForEach(IArray* array, const std::function<void(IInterface*)>& function)
{
    if (array == nullptr || !function) {
        return;
    }
    const long length = array->GetLength();
    for (long i = 0; i < length; ++i) {
        // The sptr from Get is a temporary that lives only until the call returns, so a function
        // that keeps the pointer must take its own reference.
        function(array->Get(i).GetRefPtr());
    }
}

}  // namespace AAFwk
}  // namespace QOVA
