/*
 * Carries a request made of an operation (target element, action, entities, flags and URI), a MIME
 * type and a set of named parameters. The accessors work on these three fields, and many setters
 * return the object so that calls can be chained. Parameters are boxed by type when set and
 * checked against the wanted type when read. A long may also be found as a string, because the
 * value codec writes it that way. Marshalling and ReadFromParcel share one order: operation, type,
 * parameters.
 */
#include "want.h"

#include "value_codec.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace QOVA {
namespace AAFwk {

// These strings are built during start-up, so a static initializer in another source file must not
// count on them being ready.
const std::string Want::ACTION_HOME("action.system.home");
const std::string Want::ACTION_PLAY("action.system.play");
const std::string Want::ENTITY_HOME("entity.system.home");
const std::string Want::ENTITY_VIDEO("entity.system.video");
const std::string Want::FLAG_HOME_INTENT_FROM_SYSTEM("flag.home.intent.from.system");

Want::Want() = default;

// The bases are built afresh, so the copy does not take over the other object's reference-counting
// state. A new field has to be added here, in operator=, in ClearWant and in both parcel methods.
Want::Want(const Want& other)
    : RefBase(), Parcelable(), operation_(other.operation_), type_(other.type_), parameters_(other.parameters_)
{
}

Want& Want::operator=(const Want& other)
{
    if (this != &other) {
        operation_ = other.operation_;
        type_ = other.type_;
        parameters_ = other.parameters_;
    }
    return *this;
}

Want::~Want() = default;

// Puts the operation, type and parameters back to their defaults while the object itself lives on;
// a null pointer is ignored.
void Want::ClearWant(Want* want)
{
    if (want == nullptr) {
        return;
    }
    want->operation_ = Operation();
    want->type_.clear();
    want->parameters_ = WantParams();
}

unsigned int Want::GetFlags() const
{
    return operation_.GetFlags();
}

Want& Want::SetFlags(unsigned int flags)
{
    operation_.SetFlags(flags);
    return *this;
}

// Bits already set stay set, where SetFlags replaces them all: 1 with 4 added gives 5, and
// RemoveFlags(1) then leaves 4.
Want& Want::AddFlags(unsigned int flags)
{
    operation_.SetFlags(operation_.GetFlags() | flags);
    return *this;
}

void Want::RemoveFlags(unsigned int flags)
{
    operation_.SetFlags(operation_.GetFlags() & ~flags);
}

// Builds a separate ElementName from three fields of the operation, so changing the result has no
// effect on this Want until it goes back through SetElement.
AppExecFwk::ElementName Want::GetElement() const
{
    return AppExecFwk::ElementName(operation_.GetDeviceId(), operation_.GetBundleName(),
                                   operation_.GetAbilityName());
}

Want& Want::SetElement(const AppExecFwk::ElementName& element)
{
    operation_.SetDeviceId(element.GetDeviceID());
    operation_.SetBundleName(element.GetBundleName());
    operation_.SetAbilityName(element.GetAbilityName());
    return *this;
}

// The device id is left alone, so one set earlier still applies; use the overload with three
// arguments or SetElement to change it as well.
Want& Want::SetElementName(const std::string& bundleName, const std::string& abilityName)
{
    operation_.SetBundleName(bundleName);
    operation_.SetAbilityName(abilityName);
    return *this;
}

Want& Want::SetElementName(const std::string& deviceId, const std::string& bundleName,
                           const std::string& abilityName)
{
    operation_.SetDeviceId(deviceId);
    return SetElementName(bundleName, abilityName);
}

std::string Want::GetBundle() const
{
    return operation_.GetBundleName();
}

Want& Want::SetBundle(const std::string& bundleName)
{
    operation_.SetBundleName(bundleName);
    return *this;
}

const std::vector<std::string>& Want::GetEntities() const
{
    return operation_.GetEntities();
}

// Works on a copy of the list and stores it back. Unlike Skills::AddEntity, it makes no check for
// an entity that is already there.
Want& Want::AddEntity(const std::string& entity)
{
    std::vector<std::string> entities = operation_.GetEntities();
    entities.push_back(entity);
    operation_.SetEntities(entities);
    return *this;
}

// Takes out every entry equal to the given text, so an entity added twice needs one call only.
void Want::RemoveEntity(const std::string& entity)
{
    std::vector<std::string> entities = operation_.GetEntities();
    entities.erase(std::remove(entities.begin(), entities.end(), entity), entities.end());
    operation_.SetEntities(entities);
}

bool Want::HasEntity(const std::string& entity) const
{
    const auto& entities = operation_.GetEntities();
    return std::find(entities.begin(), entities.end(), entity) != entities.end();
}

int Want::CountEntities() const
{
    return static_cast<int>(operation_.GetEntities().size());
}

std::string Want::GetAction() const
{
    return operation_.GetAction();
}

Want& Want::SetAction(const std::string& action)
{
    operation_.SetAction(action);
    return *this;
}

std::string Want::GetType() const
{
    return type_;
}

// Stores the text unchanged; FormatType is the one that brings it to lower case and drops what
// follows a ';'.
Want& Want::SetType(const std::string& type)
{
    type_ = type;
    return *this;
}

Want& Want::FormatType(const std::string& type)
{
    return SetType(FormatMimeType(type));
}

Uri Want::GetUri() const
{
    return operation_.GetUri();
}

std::string Want::GetUriString() const
{
    return operation_.GetUri().ToString();
}

Want& Want::SetUri(const std::string& uri)
{
    operation_.SetUri(Uri(uri));
    return *this;
}

Want& Want::SetUri(const Uri& uri)
{
    operation_.SetUri(uri);
    return *this;
}

Want& Want::SetUriAndType(const Uri& uri, const std::string& type)
{
    operation_.SetUri(uri);
    return SetType(type);
}

// Only the scheme changes to lower case; the rest of the text stays as given. This matters to
// Skills::Match, which compares schemes by exact text.
Want& Want::FormatUri(const std::string& uri)
{
    return SetUri(Uri(uri).NormalizeScheme());
}

Want& Want::FormatUri(const Uri& uri)
{
    return SetUri(uri.NormalizeScheme());
}

Want& Want::FormatUriAndType(const Uri& uri, const std::string& type)
{
    FormatUri(uri);
    return FormatType(type);
}

std::string Want::GetScheme() const
{
    return operation_.GetUri().GetScheme();
}

// Keeps the text before the first ';', drops spaces and lowers the letters: "Image/PNG; q=1"
// becomes "image/png". Without a ';', find gives npos and the whole text is used.
std::string Want::FormatMimeType(const std::string& mimeType)
{
    std::string formatted;
    for (char c : mimeType.substr(0, mimeType.find(';'))) {
        if (c != ' ') {
            formatted.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return formatted;
}

Operation Want::GetOperation() const
{
    return operation_;
}

void Want::SetOperation(const Operation& operation)
{
    operation_ = operation;
}

bool Want::OperationEquals(const Want& other) const
{
    return operation_ == other.operation_;
}

// Only the operation is carried over; the clone starts with an empty type and no parameters. The
// caller takes over the new object.
Want* Want::CloneOperation() const
{
    auto* clone = new Want();
    clone->SetOperation(operation_);
    return clone;
}

// Presets the home action and home entity, then fills in the target from the element. The caller
// takes over the new object.
Want* Want::MakeMainAbility(const AppExecFwk::ElementName& element)
{
    auto* want = new Want();
    want->SetAction(ACTION_HOME);
    want->AddEntity(ENTITY_HOME);
    want->SetElement(element);
    return want;
}

// The reference points at the live field, so later SetParam or RemoveParam calls show through it,
// and it must not outlive this Want.
const WantParams& Want::GetParams() const
{
    return parameters_;
}

Want& Want::SetParams(const WantParams& params)
{
    parameters_ = params;
    return *this;
}

// Does the same as SetParams: the current set is replaced as a whole, not merged, and params is
// only read despite the non-const reference.
Want& Want::ReplaceParams(WantParams& params)
{
    parameters_ = params;
    return *this;
}

Want& Want::ReplaceParams(Want& other)
{
    parameters_ = other.parameters_;
    return *this;
}

void Want::RemoveParam(const std::string& key)
{
    parameters_.Remove(key);
}

bool Want::HasParameter(const std::string& key) const
{
    return parameters_.HasParam(key);
}

namespace {

// The caller names the Box type and the compiler deduces Value, so each SetParam overload settles
// the stored type by its choice of Box.
template <typename Box, typename Value>
void BoxInto(WantParams& params, const std::string& key, Value value)
{
    // boxed holds a reference to the new object until SetParam has returned; the raw pointer alone
    // would not keep it alive.
    auto boxed = Box::Box(value);
    params.SetParam(key, boxed.GetRefPtr());
}

// elementType must be the interface that Box objects answer to, because the codec picks the
// element tag from it. An empty vector still stores an array, with length 0.
template <typename Box, typename Value>
void BoxArrayInto(WantParams& params, const std::string& key, const std::vector<Value>& values,
                  const Uuid& elementType)
{
    sptr<Array> array(new Array(static_cast<long>(values.size()), elementType));
    for (size_t i = 0; i < values.size(); ++i) {
        auto boxed = Box::Box(values[i]);
        array->Set(static_cast<long>(i), boxed.GetRefPtr());
    }
    params.SetParam(key, static_cast<IArray*>(array.GetRefPtr()));
}

// A decimal long as a parcel gives it back; false for any other text.
bool ParseLong(const std::string& text, long& value)
{
    // from_chars takes no leading spaces or '+', and reports a number outside the range of long as
    // an error. For "12x" it stops at the 'x', so the ptr test rejects it, though value already
    // holds 12; callers must look at the result first.
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// A long that has been through a parcel is now a string, so "42" is accepted as 42. A string
// parameter that merely looks like a number is accepted too.
bool UnboxLong(IInterface* object, long& value)
{
    if (ILong* number = ILong::Query(object)) {
        value = number->GetValue();
        return true;
    }
    if (IString* text = IString::Query(object)) {
        return ParseLong(text->GetString(), value);
    }
    return false;
}

// A missing key and a value of another type both end in the default, so the caller cannot tell
// them apart; HasParameter answers the first question.
template <typename Iface, typename Box, typename Value>
Value UnboxOr(const WantParams& params, const std::string& key, Value defaultValue)
{
    Iface* object = Iface::Query(params.GetParam(key));
    return object == nullptr ? defaultValue : Box::Unbox(object);
}

// Gives all elements or none. An empty result can mean a missing key, a value that is no array, an
// empty array or an element of another type.
template <typename Iface, typename Box, typename Value>
std::vector<Value> UnboxArray(const WantParams& params, const std::string& key)
{
    std::vector<Value> values;
    IArray* array = IArray::Query(params.GetParam(key));
    if (array == nullptr) {
        return values;
    }
    bool typed = true;
    // ForEach goes on after a mismatch, so typed has to stay false once it is: with 1, "x", 3 read
    // as ints, 1 is stored, "x" clears the flag and 3 is skipped.
    Array::ForEach(array, [&](IInterface* item) {
        Iface* object = Iface::Query(item);
        typed = typed && object != nullptr;
        if (typed) {
            values.push_back(Box::Unbox(object));
        }
    });
    // Elements before the mismatch are already in the list and have to go, or the caller would get
    // a partial array.
    if (!typed) {
        values.clear();
    }
    return values;
}

}  // namespace

Want& Want::SetParam(const std::string& key, bool value)
{
    BoxInto<Boolean>(parameters_, key, value);
    return *this;
}

// A char is stored as a Byte, and the overload for char32_t stores a Char, so the two must be read
// with GetByteParam and GetCharParam respectively.
Want& Want::SetParam(const std::string& key, char value)
{
    BoxInto<Byte>(parameters_, key, value);
    return *this;
}

Want& Want::SetParam(const std::string& key, char32_t value)
{
    BoxInto<Char>(parameters_, key, value);
    return *this;
}

Want& Want::SetParam(const std::string& key, short value)
{
    BoxInto<Short>(parameters_, key, value);
    return *this;
}

Want& Want::SetParam(const std::string& key, int value)
{
    BoxInto<Integer>(parameters_, key, value);
    return *this;
}

// Stored as a Long here, but after the value codec has carried it, it is a String; GetLongParam
// reads both forms.
Want& Want::SetParam(const std::string& key, long value)
{
    BoxInto<Long>(parameters_, key, value);
    return *this;
}

Want& Want::SetParam(const std::string& key, float value)
{
    BoxInto<Float>(parameters_, key, value);
    return *this;
}

Want& Want::SetParam(const std::string& key, double value)
{
    BoxInto<Double>(parameters_, key, value);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::string& value)
{
    BoxInto<String>(parameters_, key, value);
    return *this;
}

// Without this overload a string literal would go to the bool one, since pointer to bool is a
// built-in conversion and ranks above building a std::string. A null pointer is stored as an empty
// string.
Want& Want::SetParam(const std::string& key, const char* value)
{
    return SetParam(key, std::string(value == nullptr ? "" : value));
}

Want& Want::SetParam(const std::string& key, const std::vector<bool>& value)
{
    BoxArrayInto<Boolean>(parameters_, key, value, g_IID_IBoolean);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::vector<char>& value)
{
    BoxArrayInto<Byte>(parameters_, key, value, g_IID_IByte);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::vector<char32_t>& value)
{
    BoxArrayInto<Char>(parameters_, key, value, g_IID_IChar);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::vector<short>& value)
{
    BoxArrayInto<Short>(parameters_, key, value, g_IID_IShort);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::vector<int>& value)
{
    BoxArrayInto<Integer>(parameters_, key, value, g_IID_IInteger);
    return *this;
}

// The codec maps the long element id to its string tag, so the array comes back as strings;
// GetLongArrayParam converts them again.
Want& Want::SetParam(const std::string& key, const std::vector<long>& value)
{
    BoxArrayInto<Long>(parameters_, key, value, g_IID_ILong);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::vector<float>& value)
{
    BoxArrayInto<Float>(parameters_, key, value, g_IID_IFloat);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::vector<double>& value)
{
    BoxArrayInto<Double>(parameters_, key, value, g_IID_IDouble);
    return *this;
}

Want& Want::SetParam(const std::string& key, const std::vector<std::string>& value)
{
    BoxArrayInto<String>(parameters_, key, value, g_IID_IString);
    return *this;
}

bool Want::GetBoolParam(const std::string& key, bool defaultValue) const
{
    return UnboxOr<IBoolean, Boolean>(parameters_, key, defaultValue);
}

char Want::GetByteParam(const std::string& key, char defaultValue) const
{
    return UnboxOr<IByte, Byte>(parameters_, key, defaultValue);
}

char32_t Want::GetCharParam(const std::string& key, char32_t defaultValue) const
{
    return UnboxOr<IChar, Char>(parameters_, key, defaultValue);
}

short Want::GetShortParam(const std::string& key, short defaultValue) const
{
    return UnboxOr<IShort, Short>(parameters_, key, defaultValue);
}

int Want::GetIntParam(const std::string& key, int defaultValue) const
{
    return UnboxOr<IInteger, Integer>(parameters_, key, defaultValue);
}

// Uses UnboxLong instead of UnboxOr because of the string form. Text that is not entirely a
// decimal long gives the default.
long Want::GetLongParam(const std::string& key, long defaultValue) const
{
    long value = 0;
    return UnboxLong(parameters_.GetParam(key).GetRefPtr(), value) ? value : defaultValue;
}

float Want::GetFloatParam(const std::string& key, float defaultValue) const
{
    return UnboxOr<IFloat, Float>(parameters_, key, defaultValue);
}

double Want::GetDoubleParam(const std::string& key, double defaultValue) const
{
    return UnboxOr<IDouble, Double>(parameters_, key, defaultValue);
}

std::string Want::GetStringParam(const std::string& key) const
{
    return String::Unbox(IString::Query(parameters_.GetParam(key)));
}

std::vector<bool> Want::GetBoolArrayParam(const std::string& key) const
{
    return UnboxArray<IBoolean, Boolean, bool>(parameters_, key);
}

std::vector<char> Want::GetByteArrayParam(const std::string& key) const
{
    return UnboxArray<IByte, Byte, char>(parameters_, key);
}

std::vector<char32_t> Want::GetCharArrayParam(const std::string& key) const
{
    return UnboxArray<IChar, Char, char32_t>(parameters_, key);
}

std::vector<short> Want::GetShortArrayParam(const std::string& key) const
{
    return UnboxArray<IShort, Short, short>(parameters_, key);
}

std::vector<int> Want::GetIntArrayParam(const std::string& key) const
{
    return UnboxArray<IInteger, Integer, int>(parameters_, key);
}

// Follows the all-or-none rule of UnboxArray but converts each item with UnboxLong, so arrays of
// longs and arrays of decimal strings both work, while one text such as "x" empties the result.
std::vector<long> Want::GetLongArrayParam(const std::string& key) const
{
    std::vector<long> values;
    bool typed = true;
    Array::ForEach(IArray::Query(parameters_.GetParam(key)), [&](IInterface* item) {
        long value = 0;
        typed = typed && UnboxLong(item, value);
        if (typed) {
            values.push_back(value);
        }
    });
    if (!typed) {
        values.clear();
    }
    return values;
}

std::vector<float> Want::GetFloatArrayParam(const std::string& key) const
{
    return UnboxArray<IFloat, Float, float>(parameters_, key);
}

std::vector<double> Want::GetDoubleArrayParam(const std::string& key) const
{
    return UnboxArray<IDouble, Double, double>(parameters_, key);
}

std::vector<std::string> Want::GetStringArrayParam(const std::string& key) const
{
    return UnboxArray<IString, String, std::string>(parameters_, key);
}

std::string Want::WantToUri(Want& want)
{
    return want.ToUri();
}

// A null text gives null without reaching ParseUri.
Want* Want::WantParseUri(const char* uri)
{
    return uri == nullptr ? nullptr : ParseUri(uri);
}

bool Want::Marshalling(Parcel& parcel) const
{
    return operation_.Marshalling(parcel) && parcel.WriteString(type_) && parameters_.Marshalling(parcel);
}

bool Want::ReadFromParcel(Parcel& parcel)
{
    // The parts are read into locals and assigned only after all three reads succeed, so malformed
    // data leaves this Want as it was. The order must match Marshalling.
    Operation operation;
    std::string type;
    WantParams parameters;
    if (!operation.ReadFromParcel(parcel) || !parcel.ReadString(type) || !parameters.ReadFromParcel(parcel)) {
        return false;
    }
    operation_ = operation;
    type_ = type;
    parameters_ = parameters;
    return true;
}

// Returns null when ReadFromParcel fails; otherwise the caller takes over the new object.
Want* Want::Unmarshalling(Parcel& parcel)
{
    return codec::ReadNew<Want>(parcel);
}

}  // namespace AAFwk
}  // namespace QOVA
