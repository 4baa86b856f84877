// The text form of a Want: ToUri and ParseUri (format in want.h).
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>

#include "want.h"

namespace QOVA {
namespace AAFwk {
namespace {

const std::string kPrefix = "#Want;";
const std::string kEnd = "end";
// These characters carry the structure of the text: the escape itself, the end of a field, the
// name/value split, the element separator and the array braces.
const std::string kSpecial = "\\;=,{}";
constexpr char kEscape = '\\';

// Puts a backslash before each structural character, so "a;b" becomes "a\;b" and SplitRaw does not
// cut inside it.
std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (kSpecial.find(c) != std::string::npos) {
            out.push_back(kEscape);
        }
        out.push_back(c);
    }
    return out;
}

// Removes the escapes of a raw piece (whose escapes are known to be complete).
std::string Unescape(const std::string& raw)
{
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // The character after a backslash is copied without being examined, so an escaped
        // backslash yields one backslash. A lone backslash at the end is kept as it is.
        if (raw[i] == kEscape && i + 1 < raw.size()) {
            ++i;
        }
        out.push_back(raw[i]);
    }
    return out;
}

// Cuts a raw text at every unescaped separator; false on a dangling escape.
bool SplitRaw(const std::string& raw, char separator, std::vector<std::string>& pieces)
{
    // Starting from one empty piece means n separators give n + 1 pieces: "a;b;" gives "a", "b"
    // and "", and empty text gives one empty piece. ParseArray has to allow for the latter.
    pieces.assign(1, std::string());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == kEscape) {
            if (i + 1 == raw.size()) {
                return false;
            }
            // Both characters of the escape stay in the piece, because the pieces are searched or
            // split again before Unescape runs on them.
            pieces.back().push_back(raw[i]);
            pieces.back().push_back(raw[++i]);
        } else if (raw[i] == separator) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(raw[i]);
        }
    }
    return true;
}

// Position of the first unescaped c in raw, or npos.
size_t FindRaw(const std::string& raw, char c)
{
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == kEscape) {
            // Steps over the escaped character so it cannot match. After a backslash at the very
            // end this moves past the text and the loop stops.
            ++i;
        } else if (raw[i] == c) {
            return i;
        }
    }
    return std::string::npos;
}

// Code points as UTF-8, extended to six-byte forms so that every value up to
// 0x7FFFFFFF survives; larger values are written as U+FFFD.
std::string EncodeChar(char32_t code)
{
    uint32_t value = static_cast<uint32_t>(code);
    if (value > 0x7FFFFFFF) {
        value = 0xFFFD;
    }
    std::string out;
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
        return out;
    }
    // The number of continuation bytes, each holding six bits. For 0x20AC it is 2: the lead is
    // 0xE0 | 0x2 = 0xE2, then come 0x82 and 0xAC.
    int trail = value < 0x800 ? 1 : value < 0x10000 ? 2 : value < 0x200000 ? 3 : value < 0x4000000 ? 4 : 5;
    // Indexed by the number of continuation bytes. Entry 0 is a filler, since values below 0x80
    // have already returned.
    static const unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    out.push_back(static_cast<char>(kLead[trail] | (value >> (6 * trail))));
    for (int i = trail - 1; i >= 0; --i) {
        out.push_back(static_cast<char>(0x80 | ((value >> (6 * i)) & 0x3F)));
    }
    return out;
}

// The inverse of EncodeChar for a text that holds exactly one character. Empty text, extra bytes
// or a bad continuation byte fail, and code is then left unchanged.
bool DecodeChar(const std::string& text, char32_t& code)
{
    if (text.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // Lead bytes 0x80 to 0xBF are continuation bytes and 0xFE and 0xFF start no sequence, so both
    // groups give -1.
    int trail = lead < 0x80 ? 0 : lead < 0xC0 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2
              : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : lead < 0xFE ? 5 : -1;
    if (trail < 0 || text.size() != static_cast<size_t>(trail) + 1) {
        return false;
    }
    // The mask keeps the payload bits of the lead byte. With two trailing bytes it is 0x3F >> 2 =
    // 0x0F, so 0xE2 gives 2, and the loop builds 0x82 and then 0x20AC.
    uint32_t value = trail == 0 ? lead : (lead & (0x3F >> trail));
    for (int i = 1; i <= trail; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    code = static_cast<char32_t>(value);
    return true;
}

// Without a precision, to_chars writes the shortest text that reads back as the same
// floating-point value, and it ignores the locale. Such text and the integer types fit well within
// 64 characters.
template <typename Number>
std::string FormatNumber(Number value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Succeeds if the whole text is one number in range. "12x" fails because parsing stops before the
// end, and from_chars accepts neither leading blanks nor a plus sign.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value)
{
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// One scalar type of the text form.
struct TextType {
    char letter;
    Uuid iid;
};

// Read in both directions, by LetterOf when writing and by TypeOfLetter when parsing. FormatScalar
// and ParseScalar branch on the same ids, so a new row also needs a branch in each of them.
constexpr TextType kTextTypes[] = {
    {'T', g_IID_IString}, {'Z', g_IID_IBoolean}, {'B', g_IID_IByte},  {'C', g_IID_IChar},   {'S', g_IID_IShort},
    {'I', g_IID_IInteger}, {'L', g_IID_ILong},   {'F', g_IID_IFloat}, {'D', g_IID_IDouble},
};
// Kept out of kTextTypes, so an array whose elements are arrays finds no element letter and
// FormatParam leaves it out.
constexpr char kArrayLetter = '[';

// Returns 0 for an interface with no text form, a value no table row uses as its letter.
char LetterOf(const Uuid& iid)
{
    for (const auto& type : kTextTypes) {
        if (type.iid == iid) {
            return type.letter;
        }
    }
    return 0;
}

const TextType* TypeOfLetter(char letter)
{
    for (const auto& type : kTextTypes) {
        if (type.letter == letter) {
            return &type;
        }
    }
    return nullptr;
}

template <typename Iface>
bool FormatNumberOf(IInterface* value, std::string& text)
{
    Iface* object = Iface::Query(value);
    text = object == nullptr ? "" : FormatNumber(object->GetValue());
    return object != nullptr;
}

template <typename Box>
sptr<IInterface> ParseNumberOf(const std::string& text)
{
    // The number is read into the box's own value type, so from_chars applies that type's limits.
    typename Box::ValueType value{};
    return ParseNumber(text, value) ? sptr<IInterface>(Box::Box(value)) : nullptr;
}

// The text of one scalar of the given type (escaped), from a value of any
// type; false when the value is not of that type.
bool FormatScalar(const Uuid& iid, IInterface* value, std::string& text)
{
    if (iid == g_IID_IString) {
        IString* object = IString::Query(value);
        text = object == nullptr ? "" : Escape(object->GetString());
        return object != nullptr;
    }
    if (iid == g_IID_IBoolean) {
        IBoolean* object = IBoolean::Query(value);
        text = object != nullptr && object->GetValue() ? "true" : "false";
        return object != nullptr;
    }
    if (iid == g_IID_IChar) {
        IChar* object = IChar::Query(value);
        // Encoding comes before escaping: a semicolon is a single byte that still needs its
        // backslash, while the bytes of a multi-byte character match none of the special ones.
        text = object == nullptr ? "" : Escape(EncodeChar(object->GetValue()));
        return object != nullptr;
    }
    if (iid == g_IID_IByte) return FormatNumberOf<IByte>(value, text);
    if (iid == g_IID_IShort) return FormatNumberOf<IShort>(value, text);
    if (iid == g_IID_IInteger) return FormatNumberOf<IInteger>(value, text);
    if (iid == g_IID_ILong) return FormatNumberOf<ILong>(value, text);
    if (iid == g_IID_IFloat) return FormatNumberOf<IFloat>(value, text);
    if (iid == g_IID_IDouble) return FormatNumberOf<IDouble>(value, text);
    return false;
}

// A boxed scalar of the given type from its unescaped text; null when the
// text does not parse (numbers out of their type's range included).
sptr<IInterface> ParseScalar(const Uuid& iid, const std::string& text)
{
    if (iid == g_IID_IString) {
        // Any text is a valid string, the empty one included, so this branch has no parse failure.
        return String::Box(text);
    }
    if (iid == g_IID_IBoolean) {
        return (text == "true" || text == "false") ? sptr<IInterface>(Boolean::Box(text == "true")) : nullptr;
    }
    if (iid == g_IID_IChar) {
        char32_t value = 0;
        return DecodeChar(text, value) ? sptr<IInterface>(Char::Box(value)) : nullptr;
    }
    if (iid == g_IID_IByte) return ParseNumberOf<Byte>(text);
    if (iid == g_IID_IShort) return ParseNumberOf<Short>(text);
    if (iid == g_IID_IInteger) return ParseNumberOf<Integer>(text);
    if (iid == g_IID_ILong) return ParseNumberOf<Long>(text);
    if (iid == g_IID_IFloat) return ParseNumberOf<Float>(text);
    if (iid == g_IID_IDouble) return ParseNumberOf<Double>(text);
    return nullptr;
}

// "<letter>.<key>=<value>;" of one parameter; empty when it has no text form.
std::string FormatParam(const std::string& key, IInterface* value)
{
    std::string text;
    // Arrays are written with their element letter and length: integers 1 and 2 under key "k" give
    // "[.k=I2{1,2};".
    if (IArray* array = IArray::Query(value)) {
        const Uuid elementType = array->GetElementType();
        const char letter = LetterOf(elementType);
        // An unsupported element type drops this parameter from the text without failing the rest
        // of ToUri.
        if (letter == 0) {
            return "";
        }
        std::string elements;
        const long length = array->GetLength();
        for (long i = 0; i < length; ++i) {
            std::string element;
            FormatScalar(elementType, array->Get(i).GetRefPtr(), element);
            elements += (i == 0 ? "" : ",") + element;
        }
        return std::string(1, kArrayLetter) + "." + Escape(key) + "=" + letter + std::to_string(length) + "{" +
               elements + "};";
    }
    if (value == nullptr || !FormatScalar(value->GetInterfaceId(), value, text)) {
        return "";
    }
    // LetterOf cannot return 0 here, since the ids FormatScalar accepts are the ones listed in
    // kTextTypes.
    return std::string(1, LetterOf(value->GetInterfaceId())) + "." + Escape(key) + "=" + text + ";";
}

// An array from its raw (escaped) text "<letter><count>{...}"; null when
// malformed. The array is as long as the elements present, and the count
// must agree with them.
sptr<IInterface> ParseArray(const std::string& raw)
{
    if (raw.size() < 3) {
        return nullptr;
    }
    const TextType* type = TypeOfLetter(raw[0]);
    const size_t open = raw.find('{');
    // The first unescaped closing brace must be the last character, while escaped braces inside
    // strings are passed over. A plain find is enough for the opening brace, because just a letter
    // and a number may precede it.
    const size_t close = FindRaw(raw, '}');
    if (type == nullptr || open == std::string::npos || open < 2 || close != raw.size() - 1) {
        return nullptr;
    }
    // The number lies between the letter and the brace. Since open is at least 2, that range is
    // not empty; "I0{}" is the shortest form that passes.
    int count = 0;
    if (!ParseNumber(raw.substr(1, open - 1), count) || count < 0) {
        return nullptr;
    }
    const std::string inner = raw.substr(open + 1, close - open - 1);
    std::vector<std::string> pieces;
    if (!SplitRaw(inner, ',', pieces)) {
        return nullptr;
    }
    // SplitRaw returns one empty piece for empty text. The count tells the cases apart: "T0{}" is
    // an array without elements, "T1{}" an array holding one empty string.
    if (count == 0 && inner.empty()) {
        pieces.clear();
    }
    // Checked before allocating, so the array's size comes from elements actually present and not
    // from a large number in the text.
    if (pieces.size() != static_cast<size_t>(count)) {
        return nullptr;
    }
    sptr<Array> array(new Array(static_cast<long>(pieces.size()), type->iid));
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Unescaping waits until the split is done, so an escaped comma stays inside its element.
        sptr<IInterface> element = ParseScalar(type->iid, Unescape(pieces[i]));
        if (element == nullptr) {
            return nullptr;
        }
        array->Set(static_cast<long>(i), element.GetRefPtr());
    }
    return sptr<IInterface>(static_cast<IArray*>(array.GetRefPtr()));
}

// Reads the hexadecimal form ToUri writes, such as "0X00000010" for 16. Empty text means 0, and
// flags is left unchanged on failure.
bool ParseFlags(const std::string& text, unsigned int& flags)
{
    if (text.empty()) {
        flags = 0;
        return true;
    }
    // Lengths 3 to 10 allow the two-character prefix and one to eight hex digits, which fit in 32
    // bits. The prefix is skipped below because from_chars does not accept it.
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'X' && text[1] != 'x')) {
        return false;
    }
    const char* end = text.data() + text.size();
    uint32_t value = 0;
    auto result = std::from_chars(text.data() + 2, end, value, 16);
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    flags = value;
    return true;
}

}  // namespace

// Writes the set fields between prefix and end mark: an action of "a" alone gives
// "#Want;action=a;end". Parameters without a text form are lost, so the text may hold less than
// the Want.
std::string Want::ToUri() const
{
    std::string text = kPrefix;
    auto field = [&text](const char* name, const std::string& value) {
        if (!value.empty()) {
            text += std::string(name) + "=" + Escape(value) + ";";
        }
    };
    field("action", operation_.GetAction());
    // Entities bypass the field helper, so an empty one is still written, as "entity=;".
    for (const auto& entity : operation_.GetEntities()) {
        text += "entity=" + Escape(entity) + ";";
    }
    field("device", operation_.GetDeviceId());
    field("bundle", operation_.GetBundleName());
    field("ability", operation_.GetAbilityName());
    field("type", type_);
    field("uri", operation_.GetUri().ToString());
    if (operation_.GetFlags() != 0) {
        char flags[16];
        std::snprintf(flags, sizeof(flags), "0X%08X", operation_.GetFlags());
        text += std::string("flag=") + flags + ";";
    }
    for (const auto& entry : parameters_.GetParams()) {
        text += FormatParam(entry.first, entry.second.GetRefPtr());
    }
    return text + kEnd;
}

// Returns a new Want that the caller owns, or null if the frame, the flags or a parameter of a
// known type cannot be read.
Want* Want::ParseUri(const std::string& uri)
{
    if (uri.compare(0, kPrefix.size(), kPrefix) != 0) {
        return nullptr;
    }
    std::vector<std::string> fields;
    // The text after the last unescaped semicolon must be the end mark, which catches text that
    // was cut short. "#Want;end;" fails too, as its last piece is empty.
    if (!SplitRaw(uri.substr(kPrefix.size()), ';', fields) || fields.back() != kEnd) {
        return nullptr;
    }
    fields.pop_back();

    // Holds the object so that the early returns below free it.
    auto want = std::make_unique<Want>();
    for (const auto& field : fields) {
        if (field.empty()) {
            continue;
        }
        // Cuts at the first unescaped equals sign, so later ones belong to the value: "uri=a=b"
        // gives "a=b".
        const size_t equals = FindRaw(field, '=');
        if (equals == std::string::npos) {
            return nullptr;
        }
        const std::string name = Unescape(field.substr(0, equals));
        // The escaped form is kept beside the unescaped one because ParseArray must still tell
        // separators from escaped commas and braces.
        const std::string raw = field.substr(equals + 1);
        const std::string value = Unescape(raw);
        if (name == "action") {
            want->SetAction(value);
        } else if (name == "entity") {
            want->AddEntity(value);
        } else if (name == "device") {
            want->operation_.SetDeviceId(value);
        } else if (name == "bundle") {
            want->SetBundle(value);
        } else if (name == "ability") {
            want->operation_.SetAbilityName(value);
        } else if (name == "type") {
            want->SetType(value);
        } else if (name == "uri") {
            want->SetUri(value);
        } else if (name == "flag") {
            unsigned int flags = 0;
            if (!ParseFlags(value, flags)) {
                return nullptr;
            }
            want->SetFlags(flags);
        } else if (name.size() >= 2 && name[1] == '.') {
            // The key follows the letter and the dot, and may be empty.
            const std::string key = name.substr(2);
            sptr<IInterface> parsed;
            if (name[0] == kArrayLetter) {
                parsed = ParseArray(raw);
            } else if (const TextType* type = TypeOfLetter(name[0])) {
                parsed = ParseScalar(type->iid, value);
            } else {
                // An unknown type letter skips the parameter, whereas a bad value for a known
                // letter rejects the whole text.
                continue;
            }
            if (parsed == nullptr) {
                return nullptr;
            }
            // A repeated key replaces the earlier value.
            want->parameters_.SetParam(key, parsed.GetRefPtr());
        }
    }
    return want.release();
}

}  // namespace AAFwk
}  // namespace QOVA
