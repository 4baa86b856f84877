// FormProviderData: the data a form provider supplies for a form, held as a
// JSON document whose top value is always an object.
//
// Made from JSON text, the text is parsed without exceptions: empty text
// gives an empty object; text that is not JSON, whose top value is not an
// object, that nests deeper than MAX_DEPTH or holds a number out of the range
// of a double gives an empty object and one error line (tag
// "FormProviderData"). SetData and the document constructor take an object as
// it is; any other value gives an empty object and the error line.
//
// GetDataString is the compact text (no blanks), "{}" for an empty object;
// text that is not valid UTF-8 inside a string is written with U+FFFD in its
// place. It never throws. A compact text given to the constructor comes back
// byte for byte.
//
// A value type: copies are independent. Not thread-safe; one thread at a time.
#ifndef QOVA_WANT_FORM_PROVIDER_DATA_H
#define QOVA_WANT_FORM_PROVIDER_DATA_H

#include <string>

#include <nlohmann/json.hpp>

namespace QOVA {
namespace AppExecFwk {

class FormProviderData {
public:
    // The deepest nesting of arrays and objects parsed from text (the top
    // object is level 1).
    static constexpr int MAX_DEPTH = 512;

    FormProviderData();
    explicit FormProviderData(std::string jsonText);
    explicit FormProviderData(const nlohmann::json &jsonData);

    const nlohmann::json &GetData() const { return jsonData_; }
    void SetData(const nlohmann::json &jsonData);
    std::string GetDataString() const;

private:
    nlohmann::json jsonData_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_WANT_FORM_PROVIDER_DATA_H
