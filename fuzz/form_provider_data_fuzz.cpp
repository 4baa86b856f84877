// FormProviderData from arbitrary text: nothing throws, the document is an
// object, and its text parses back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form_provider_data.h"

using QOVA::AppExecFwk::FormProviderData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FormProviderData parsed(std::string(reinterpret_cast<const char *>(data), size));
    if (!parsed.GetData().is_object()) {
        std::abort();
    }
    const std::string text = parsed.GetDataString();
    FormProviderData again(text);
    if (again.GetData() != parsed.GetData() || again.GetDataString() != text) {
        std::abort();
    }
    return 0;
}
