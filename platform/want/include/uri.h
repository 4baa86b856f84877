// Uri: a URI text and its parts.
//
// The text is kept as given; ToString gives it back unchanged and Equals
// compares texts. The parts follow the generic syntax
//   scheme ":" scheme-specific-part [ "#" fragment ]
//   scheme-specific-part = [ "//" authority ] path [ "?" query ]
//   authority = [ userinfo "@" ] host [ ":" port ]
// A text has a scheme only when a ':' comes before any '/', '?' or '#' and
// the text before it is not empty. A part that is absent reads as "" (the port
// as -1). Parsing never fails and never throws.
#ifndef QOVA_WANT_URI_H
#define QOVA_WANT_URI_H

#include <string>
#include <vector>

#include "utility/parcel.h"

namespace QOVA {

class Uri : public Parcelable {
public:
    Uri() = default;
    explicit Uri(const std::string& text);
    ~Uri() override;

    std::string ToString() const { return text_; }
    bool Equals(const Uri& other) const { return text_ == other.text_; }
    bool operator==(const Uri& other) const { return Equals(other); }
    bool operator!=(const Uri& other) const { return !Equals(other); }
    bool operator<(const Uri& other) const { return text_ < other.text_; }

    std::string GetScheme() const;
    std::string GetSchemeSpecificPart() const;
    std::string GetAuthority() const;
    std::string GetUserInfo() const;
    std::string GetHost() const;
    int GetPort() const;
    std::string GetPath() const;
    std::string GetQuery() const;
    std::string GetFragment() const;
    // The path cut at '/', empty segments dropped.
    void GetPathSegments(std::vector<std::string>& segments) const;
    bool IsHierarchical() const;
    bool IsAbsolute() const { return !GetScheme().empty(); }
    bool IsRelative() const { return GetScheme().empty(); }

    // The same text with the scheme in lower case.
    Uri NormalizeScheme() const;

    // Parcel form: the text as an 8-bit string.
    bool Marshalling(Parcel& parcel) const override;
    static Uri* Unmarshalling(Parcel& parcel);

private:
    struct Parts {
        std::string scheme;
        std::string ssp;
        std::string authority;
        std::string userInfo;
        std::string host;
        int port = -1;
        std::string path;
        std::string query;
        std::string fragment;
        bool hierarchical = false;
    };
    Parts Parse() const;

    std::string text_;
};

}  // namespace QOVA

#endif  // QOVA_WANT_URI_H
