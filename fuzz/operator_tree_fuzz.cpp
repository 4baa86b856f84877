// Rebuilding an operator tree from arbitrary entries. The input is cut into
// entries by FuzzedDataProvider's random-length strings (an entry ends at a
// backslash followed by any other character; "\\" is one backslash), so a
// seed file can hold one entry per line, each line ending in a backslash.
//
// The rebuild must consume a prefix and leave the rest untouched; when it
// reports a well-formed tree, flattening that tree gives back the consumed
// prefix: every field as it was, every count as its value (strtol is the
// oracle; a count below zero flattens as "0", "+2" or " 2" as "2"). Once the
// tree is gone the live node count is what it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "st_operator.h"

namespace {

// The count a well-formed entry gives; false for a malformed one.
bool OracleCount(const std::string &entry, long &count)
{
    const char *text = entry.c_str();
    char *end = nullptr;
    errno = 0;
    count = std::strtol(text, &end, 10);
    return end != text && errno == 0 && count >= INT_MIN && count <= INT_MAX;
}

bool FlattensToPrefix(const std::vector<std::string> &flat, const std::vector<std::string> &input, size_t consumed)
{
    constexpr size_t entriesPerNode = 6;
    if (flat.size() != consumed) {
        return false;
    }
    for (size_t i = 0; i < consumed; ++i) {
        if (i % entriesPerNode != 0) {
            if (flat[i] != input[i]) {
                return false;
            }
            continue;
        }
        long count = 0;
        if (!OracleCount(input[i], count) || flat[i] != std::to_string(count > 0 ? count : 0)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    std::vector<std::string> input;
    while (provider.remaining_bytes() > 0) {
        input.push_back(provider.ConsumeRandomLengthString());
    }

    const int before = STtools::StOperator::GetCountChild();
    {
        STtools::StOperator root;
        std::vector<std::string> list = input;
        const bool wellFormed = STtools::DeserializationStOperatorFromVector(root, list);
        if (list.size() > input.size()) {
            std::abort();
        }
        const size_t consumed = input.size() - list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] != input[consumed + i]) {
                std::abort();
            }
        }
        if (wellFormed && !FlattensToPrefix(STtools::SerializationStOperatorToVector(root), input, consumed)) {
            std::abort();
        }
    }
    if (STtools::StOperator::GetCountChild() != before) {
        std::abort();
    }
    return 0;
}
