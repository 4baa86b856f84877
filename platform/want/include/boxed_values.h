// Boxed values: the reference-counted objects a WantParams map holds.
//
// Every boxed value is an IInterface. A caller that holds an IInterface asks
// it for the interface it expects, by id (value->Query(g_IID_IString)) or
// through the interface's static Query (IString::Query(value)); the answer is
// null when the value is null or of another type. The static Unbox of every
// class takes that answer unchanged and is null-safe: null unboxes to the
// type's zero value ("" for strings, false, 0, 0.0).
//
// Boxes are immutable once made, except an Array's elements (Set). Boxes are
// created with Box (or, for arrays, the Array constructor) and held through
// sptr; a map shares the boxes it is given.
#ifndef QOVA_WANT_BOXED_VALUES_H
#define QOVA_WANT_BOXED_VALUES_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "utility/reference_counting.h"

namespace QOVA {
namespace AAFwk {

// An interface id.
struct Uuid {
    uint32_t value;
    constexpr bool operator==(const Uuid& other) const { return value == other.value; }
    constexpr bool operator!=(const Uuid& other) const { return value != other.value; }
};

inline constexpr Uuid g_IID_IInterface{0x00000001};
inline constexpr Uuid g_IID_IString{0x00000010};
inline constexpr Uuid g_IID_IBoolean{0x00000011};
inline constexpr Uuid g_IID_IByte{0x00000012};
inline constexpr Uuid g_IID_IChar{0x00000013};
inline constexpr Uuid g_IID_IShort{0x00000014};
inline constexpr Uuid g_IID_IInteger{0x00000015};
inline constexpr Uuid g_IID_ILong{0x00000016};
inline constexpr Uuid g_IID_IFloat{0x00000017};
inline constexpr Uuid g_IID_IDouble{0x00000018};
inline constexpr Uuid g_IID_IArray{0x00000020};

class IInterface : public virtual RefBase {
public:
    ~IInterface() override;
    // This object as the interface of the given id, or null.
    virtual IInterface* Query(const Uuid& iid) = 0;
    // The id of the one value interface this object implements.
    virtual Uuid GetInterfaceId() const = 0;
};

// Declares an interface class I (id g_IID_I) with a null-safe static Query.
#define QOVA_WANT_DECLARE_QUERY(I)                                                   \
    static I* Query(IInterface* object)                                              \
    {                                                                                \
        return object == nullptr ? nullptr : static_cast<I*>(object->Query(g_IID_##I)); \
    }                                                                                \
    template <typename T>                                                            \
    static I* Query(const sptr<T>& object)                                           \
    {                                                                                \
        return Query(static_cast<IInterface*>(object.GetRefPtr()));                  \
    }

class IString : public IInterface {
public:
    QOVA_WANT_DECLARE_QUERY(IString)
    virtual const std::string& GetString() const = 0;
};

// The interface of one boxed scalar type (IBoolean, IInteger, ...).
template <typename Value, const Uuid& kIid>
class IScalar : public IInterface {
public:
    using ValueType = Value;
    static IScalar* Query(IInterface* object)
    {
        return object == nullptr ? nullptr : static_cast<IScalar*>(object->Query(kIid));
    }
    template <typename T>
    static IScalar* Query(const sptr<T>& object)
    {
        return Query(static_cast<IInterface*>(object.GetRefPtr()));
    }
    virtual Value GetValue() const = 0;
};

using IBoolean = IScalar<bool, g_IID_IBoolean>;
using IByte = IScalar<char, g_IID_IByte>;
using IChar = IScalar<char32_t, g_IID_IChar>;
using IShort = IScalar<short, g_IID_IShort>;
using IInteger = IScalar<int, g_IID_IInteger>;
using ILong = IScalar<long, g_IID_ILong>;
using IFloat = IScalar<float, g_IID_IFloat>;
using IDouble = IScalar<double, g_IID_IDouble>;

class IArray : public IInterface {
public:
    QOVA_WANT_DECLARE_QUERY(IArray)
    virtual long GetLength() const = 0;
    // The id of the element interface the array was made for.
    virtual Uuid GetElementType() const = 0;
    // The element at an index; null outside 0..length-1 or when unset.
    virtual sptr<IInterface> Get(long index) const = 0;
    // Stores a value at an index; false outside 0..length-1.
    virtual bool Set(long index, IInterface* value) = 0;
};

#undef QOVA_WANT_DECLARE_QUERY

// One boxed scalar class (Boolean, Integer, ...) of an interface IScalar.
template <typename Iface, const Uuid& kIid, typename Value = typename Iface::ValueType>
class BoxedScalar : public Iface {
public:
    explicit BoxedScalar(Value value) : value_(value) {}
    Value GetValue() const override { return value_; }
    IInterface* Query(const Uuid& iid) override
    {
        return (iid == kIid || iid == g_IID_IInterface) ? static_cast<Iface*>(this) : nullptr;
    }
    Uuid GetInterfaceId() const override { return kIid; }
    static sptr<Iface> Box(Value value) { return sptr<Iface>(new BoxedScalar(value)); }
    static Value Unbox(Iface* object) { return object == nullptr ? Value() : object->GetValue(); }

private:
    Value value_;
};

using Boolean = BoxedScalar<IBoolean, g_IID_IBoolean>;
using Byte = BoxedScalar<IByte, g_IID_IByte>;
using Char = BoxedScalar<IChar, g_IID_IChar>;
using Short = BoxedScalar<IShort, g_IID_IShort>;
using Integer = BoxedScalar<IInteger, g_IID_IInteger>;
using Long = BoxedScalar<ILong, g_IID_ILong>;
using Float = BoxedScalar<IFloat, g_IID_IFloat>;
using Double = BoxedScalar<IDouble, g_IID_IDouble>;

class String : public IString {
public:
    explicit String(const std::string& value);
    const std::string& GetString() const override { return value_; }
    IInterface* Query(const Uuid& iid) override;
    Uuid GetInterfaceId() const override { return g_IID_IString; }
    static sptr<IString> Box(const std::string& value);
    static std::string Unbox(IString* object);

private:
    std::string value_;
};

// A fixed-length array of boxed values, all meant to be of one element type.
class Array : public IArray {
public:
    // A negative length gives an empty array.
    Array(long length, const Uuid& elementType);
    long GetLength() const override { return static_cast<long>(items_.size()); }
    Uuid GetElementType() const override { return elementType_; }
    sptr<IInterface> Get(long index) const override;
    bool Set(long index, IInterface* value) override;
    IInterface* Query(const Uuid& iid) override;
    Uuid GetInterfaceId() const override { return g_IID_IArray; }

    // Hands every element, in index order, to the function (unset elements as
    // null). A null array visits nothing.
    static void ForEach(IArray* array, const std::function<void(IInterface*)>& function);

private:
    Uuid elementType_;
    std::vector<sptr<IInterface>> items_;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_WANT_BOXED_VALUES_H
