// Want: an intent. It names a target (element, bundle), what to do (action,
// entities, type, URI, flags) and carries typed parameters.
//
// Typed parameters live in a WantParams map of boxed values; each SetParam
// overload boxes its value as the type of its argument (char as Byte,
// char32_t as Char, a string literal as String), and each typed getter gives
// its default when the key is absent or holds another type. The long getters
// also accept a decimal text, the form in which a parcel carries longs.
//
// Text form (ToUri/ParseUri):
//   "#Want;" { field ";" } "end"
// with the fields action=, entity= (one per entity), device=, bundle=,
// ability=, type=, uri=, flag=0X<8 hex digits>, and one per parameter:
//   <letter> "." <key> "=" <value>
// letters T string, Z bool, B byte, C char, S short, I int, L long, F float,
// D double, and "[" for an array, whose value is <element letter><count>
// "{" <elements, ","-separated> "}". ToUri writes a backslash before every
// '\', ';', '=', ',', '{' and '}' inside a text, so keys and values may hold
// any byte; ParseUri reads a backslash as "take the next byte literally".
// Floating-point values are written in their shortest exact decimal form.
// ParseUri returns null for a text without the "#Want;" prefix or the final
// "end" field, a non-empty field without '=', a flag that is not 0X-prefixed
// hexadecimal, a typed value that does not parse, an array whose count
// differs from its elements, or a dangling backslash. Empty fields, empty
// names and unknown names are skipped. It never throws and reads only the
// given text.
#ifndef QOVA_WANT_WANT_H
#define QOVA_WANT_WANT_H

#include <string>
#include <vector>

#include "element_name.h"
#include "operation.h"
#include "uri.h"
#include "utility/parcel.h"
#include "want_params.h"

namespace QOVA {
namespace AAFwk {

class Want : public Parcelable {
public:
    static const std::string ACTION_HOME;
    static const std::string ACTION_PLAY;
    static const std::string ENTITY_HOME;
    static const std::string ENTITY_VIDEO;
    static const std::string FLAG_HOME_INTENT_FROM_SYSTEM;

    Want();
    Want(const Want& other);
    Want& operator=(const Want& other);
    ~Want() override;

    // Resets a want to a default one; null is ignored.
    static void ClearWant(Want* want);

    // Flags: one unsigned 32-bit word.
    unsigned int GetFlags() const;
    Want& SetFlags(unsigned int flags);
    Want& AddFlags(unsigned int flags);
    void RemoveFlags(unsigned int flags);

    // Target.
    AppExecFwk::ElementName GetElement() const;
    Want& SetElement(const AppExecFwk::ElementName& element);
    Want& SetElementName(const std::string& bundleName, const std::string& abilityName);
    Want& SetElementName(const std::string& deviceId, const std::string& bundleName,
                         const std::string& abilityName);
    std::string GetBundle() const;
    Want& SetBundle(const std::string& bundleName);

    // Entities, in the order added; duplicates are kept.
    const std::vector<std::string>& GetEntities() const;
    Want& AddEntity(const std::string& entity);
    // Removes every occurrence.
    void RemoveEntity(const std::string& entity);
    bool HasEntity(const std::string& entity) const;
    int CountEntities() const;

    std::string GetAction() const;
    Want& SetAction(const std::string& action);

    // Type and URI.
    std::string GetType() const;
    Want& SetType(const std::string& type);
    Want& FormatType(const std::string& type);
    Uri GetUri() const;
    std::string GetUriString() const;
    Want& SetUri(const std::string& uri);
    Want& SetUri(const Uri& uri);
    Want& SetUriAndType(const Uri& uri, const std::string& type);
    Want& FormatUri(const std::string& uri);
    Want& FormatUri(const Uri& uri);
    Want& FormatUriAndType(const Uri& uri, const std::string& type);
    std::string GetScheme() const;
    // A MIME type cut at ';', without spaces, in lower case.
    static std::string FormatMimeType(const std::string& mimeType);

    // Operation: element, bundle, action, entities, flags and URI together.
    Operation GetOperation() const;
    void SetOperation(const Operation& operation);
    bool OperationEquals(const Want& other) const;
    // A new want holding a copy of this want's operation only.
    Want* CloneOperation() const;

    // A want with action ACTION_HOME, entity ENTITY_HOME and the element.
    static Want* MakeMainAbility(const AppExecFwk::ElementName& element);

    // Parameters.
    const WantParams& GetParams() const;
    Want& SetParams(const WantParams& params);
    Want& ReplaceParams(WantParams& params);
    Want& ReplaceParams(Want& other);
    void RemoveParam(const std::string& key);
    bool HasParameter(const std::string& key) const;

    Want& SetParam(const std::string& key, bool value);
    Want& SetParam(const std::string& key, char value);
    Want& SetParam(const std::string& key, char32_t value);
    Want& SetParam(const std::string& key, short value);
    Want& SetParam(const std::string& key, int value);
    Want& SetParam(const std::string& key, long value);
    Want& SetParam(const std::string& key, float value);
    Want& SetParam(const std::string& key, double value);
    Want& SetParam(const std::string& key, const std::string& value);
    Want& SetParam(const std::string& key, const char* value);
    Want& SetParam(const std::string& key, const std::vector<bool>& value);
    Want& SetParam(const std::string& key, const std::vector<char>& value);
    Want& SetParam(const std::string& key, const std::vector<char32_t>& value);
    Want& SetParam(const std::string& key, const std::vector<short>& value);
    Want& SetParam(const std::string& key, const std::vector<int>& value);
    Want& SetParam(const std::string& key, const std::vector<long>& value);
    Want& SetParam(const std::string& key, const std::vector<float>& value);
    Want& SetParam(const std::string& key, const std::vector<double>& value);
    Want& SetParam(const std::string& key, const std::vector<std::string>& value);

    bool GetBoolParam(const std::string& key, bool defaultValue) const;
    char GetByteParam(const std::string& key, char defaultValue) const;
    char32_t GetCharParam(const std::string& key, char32_t defaultValue) const;
    short GetShortParam(const std::string& key, short defaultValue) const;
    int GetIntParam(const std::string& key, int defaultValue) const;
    long GetLongParam(const std::string& key, long defaultValue) const;
    float GetFloatParam(const std::string& key, float defaultValue) const;
    double GetDoubleParam(const std::string& key, double defaultValue) const;
    std::string GetStringParam(const std::string& key) const;

    std::vector<bool> GetBoolArrayParam(const std::string& key) const;
    std::vector<char> GetByteArrayParam(const std::string& key) const;
    std::vector<char32_t> GetCharArrayParam(const std::string& key) const;
    std::vector<short> GetShortArrayParam(const std::string& key) const;
    std::vector<int> GetIntArrayParam(const std::string& key) const;
    std::vector<long> GetLongArrayParam(const std::string& key) const;
    std::vector<float> GetFloatArrayParam(const std::string& key) const;
    std::vector<double> GetDoubleArrayParam(const std::string& key) const;
    std::vector<std::string> GetStringArrayParam(const std::string& key) const;

    // Text form (see the top of this file).
    std::string ToUri() const;
    static Want* ParseUri(const std::string& uri);
    static std::string WantToUri(Want& want);
    // Null-safe ParseUri of a C string.
    static Want* WantParseUri(const char* uri);

    // Parcel form: the operation (as Operation writes it), the type, then the
    // parameters (as WantParams writes them).
    bool Marshalling(Parcel& parcel) const override;
    static Want* Unmarshalling(Parcel& parcel);
    bool ReadFromParcel(Parcel& parcel);

private:

    Operation operation_;
    std::string type_;
    WantParams parameters_;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_WANT_WANT_H
