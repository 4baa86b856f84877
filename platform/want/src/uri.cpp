/*
 * Splits a URI text into its parts on demand. The object keeps only the text; Parse works out the
 * parts anew for each getter call, so callers needing several parts pay for several parses. The
 * parcel form is the text alone.
 */
#include "uri.h"

#include <cctype>

namespace QOVA {

Uri::Uri(const std::string& text) : text_(text) {}

Uri::~Uri() = default;

Uri::Parts Uri::Parse() const
{
    Parts parts;
    // A colon ends a scheme only if it is not first and no '/', '?' or '#' precedes it: "a/b:c"
    // has a slash at 1 and its colon at 3, so it is relative.
    const size_t colon = text_.find(':');
    const size_t stop = text_.find_first_of("/?#");
    size_t rest = 0;
    if (colon != std::string::npos && colon > 0 && (stop == std::string::npos || colon < stop)) {
        parts.scheme = text_.substr(0, colon);
        rest = colon + 1;
    }
    const size_t hash = text_.find('#', rest);
    parts.ssp = text_.substr(rest, hash == std::string::npos ? std::string::npos : hash - rest);
    if (hash != std::string::npos) {
        parts.fragment = text_.substr(hash + 1);
    }

    // The hierarchical parts: a relative text, or an absolute one whose
    // scheme-specific part starts with '/'.
    parts.hierarchical = parts.scheme.empty() || (!parts.ssp.empty() && parts.ssp[0] == '/');
    if (!parts.hierarchical) {
        return parts;
    }
    std::string body = parts.ssp;
    // The query is cut first, or the slash in "//host?x=/y" would be taken as the start of the
    // path.
    const size_t question = body.find('?');
    if (question != std::string::npos) {
        parts.query = body.substr(question + 1);
        body.resize(question);
    }
    // In "//user@host:8080/a" the slash at 16 ends the authority "user@host:8080" and starts the
    // path "/a".
    if (body.compare(0, 2, "//") == 0) {
        const size_t end = body.find('/', 2);
        parts.authority = body.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        parts.path = end == std::string::npos ? std::string() : body.substr(end);
        std::string hostPort = parts.authority;
        const size_t at = hostPort.rfind('@');
        if (at != std::string::npos) {
            parts.userInfo = hostPort.substr(0, at);
            hostPort = hostPort.substr(at + 1);
        }
        const size_t portColon = hostPort.rfind(':');
        // A ']' after the last colon puts that colon inside a bracketed host: "[::1]" has no port,
        // "[::1]:80" has port 80.
        if (portColon != std::string::npos && hostPort.find(']', portColon) == std::string::npos) {
            const std::string digits = hostPort.substr(portColon + 1);
            long port = 0;
            bool valid = !digits.empty() && digits.size() <= 5;
            for (char c : digits) {
                valid = valid && std::isdigit(static_cast<unsigned char>(c));
                port = port * 10 + (c - '0');
            }
            // Five digits can still be out of range, as in "70000". The port then keeps its
            // default, yet the host still loses the colon and digits.
            if (valid && port <= 65535) {
                parts.port = static_cast<int>(port);
            }
            hostPort.resize(portColon);
        }
        parts.host = hostPort;
    } else {
        parts.path = body;
    }
    return parts;
}

std::string Uri::GetScheme() const { return Parse().scheme; }
std::string Uri::GetSchemeSpecificPart() const { return Parse().ssp; }
std::string Uri::GetAuthority() const { return Parse().authority; }
std::string Uri::GetUserInfo() const { return Parse().userInfo; }
std::string Uri::GetHost() const { return Parse().host; }
int Uri::GetPort() const { return Parse().port; }
std::string Uri::GetPath() const { return Parse().path; }
std::string Uri::GetQuery() const { return Parse().query; }
std::string Uri::GetFragment() const { return Parse().fragment; }
bool Uri::IsHierarchical() const { return Parse().hierarchical; }

// Empty segments are skipped, so "/a//b" gives "a" and "b", and an empty path gives none.
void Uri::GetPathSegments(std::vector<std::string>& segments) const
{
    segments.clear();
    const std::string path = GetPath();
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (end > start) {
            segments.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
}

Uri Uri::NormalizeScheme() const
{
    const size_t length = GetScheme().size();
    std::string text = text_;
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    return Uri(text);
}

bool Uri::Marshalling(Parcel& parcel) const
{
    return parcel.WriteString(text_);
}

Uri* Uri::Unmarshalling(Parcel& parcel)
{
    std::string text;
    if (!parcel.ReadString(text)) {
        return nullptr;
    }
    return new Uri(text);
}

}  // namespace QOVA
