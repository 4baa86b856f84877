// Want::ParseUri and pattern matching on arbitrary text. A text that parses
// must give a want whose own text parses back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "patterns_matcher.h"
#include "want.h"

using QOVA::AAFwk::MatchType;
using QOVA::AAFwk::PatternsMatcher;
using QOVA::AAFwk::Want;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<Want> want(Want::ParseUri(text));
    if (want != nullptr) {
        const std::string first = want->ToUri();
        std::unique_ptr<Want> again(Want::ParseUri(first));
        if (again == nullptr || again->ToUri() != first) {
            std::abort();
        }
    }

    const size_t cut = text.find('\0');
    const std::string pattern = text.substr(0, cut);
    const std::string subject = cut == std::string::npos ? text : text.substr(cut + 1);
    for (MatchType type : {MatchType::DEFAULT, MatchType::PREFIX, MatchType::GLOB, MatchType::REGEX}) {
        PatternsMatcher(pattern, type).Match(subject);
    }
    return 0;
}
