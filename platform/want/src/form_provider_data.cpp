#include "form_provider_data.h"

#include <cmath>

#include "plume.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "FormProviderData"};

using Json = nlohmann::json;

// True when arrays and objects nest deeper than MAX_DEPTH in `text`, brackets
// inside strings aside (the top object is level 1).
bool TooDeep(const std::string &text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > FormProviderData::MAX_DEPTH) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The object `text` holds, or an empty object (with the error line) for text
// that the class comment refuses.
Json ParseObject(const std::string &text)
{
    if (text.empty()) {
        return Json::object();
    }
    // Deep documents are refused before they are built: copying and writing
    // them would recurse that deep.
    bool refused = TooDeep(text);
    // A number out of the range of a double would be written as null.
    Json::parser_callback_t check = [&refused](int, Json::parse_event_t event, Json &parsed) {
        if (event == Json::parse_event_t::value && parsed.is_number_float() &&
            !std::isfinite(parsed.get<double>())) {
            refused = true;
        }
        return !refused;
    };
    Json parsed = refused ? Json(Json::value_t::discarded) : Json::parse(text, check, false);
    if (refused || parsed.is_discarded() || !parsed.is_object()) {
        PeloraDFX::Plume::Error(LABEL, "form data of %{public}zu bytes is not a JSON object: empty data",
            text.size());
        return Json::object();
    }
    return parsed;
}
}  // namespace

FormProviderData::FormProviderData() : jsonData_(Json::object()) {}

FormProviderData::FormProviderData(std::string jsonText) : jsonData_(ParseObject(jsonText)) {}

FormProviderData::FormProviderData(const nlohmann::json &jsonData) : FormProviderData()
{
    SetData(jsonData);
}

void FormProviderData::SetData(const nlohmann::json &jsonData)
{
    if (!jsonData.is_object()) {
        PeloraDFX::Plume::Error(LABEL, "form data is not a JSON object: empty data");
        jsonData_ = Json::object();
        return;
    }
    jsonData_ = jsonData;
}

std::string FormProviderData::GetDataString() const
{
    return jsonData_.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace AppExecFwk
}  // namespace QOVA
