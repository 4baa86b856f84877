// What the typed-parameter cases of SecondAbility share: readers that turn a
// want and a key into a value, and the write-then-read patterns.
#ifndef TALVERN_SECOND_ABILITY_PARAM_CASES_H
#define TALVERN_SECOND_ABILITY_PARAM_CASES_H

#include <string>
#include <vector>

#include "second_ability_cases.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace SecondCases {

const std::string PARAM_KEY = "key";
const std::string PARAM_VALUE = "value";

template <typename T>
using ScalarGetter = T (AAFwk::Want::*)(const std::string &, T) const;
template <typename T>
using ArrayGetter = std::vector<T> (AAFwk::Want::*)(const std::string &) const;

// A reader of a scalar getter with its default value.
template <typename T>
auto WithDefault(ScalarGetter<T> get, T fallback)
{
    return [get, fallback](const AAFwk::Want &want, const std::string &key) { return (want.*get)(key, fallback); };
}

// A reader of an array getter.
template <typename T>
auto WholeArray(ArrayGetter<T> get)
{
    return [get](const AAFwk::Want &want, const std::string &key) { return (want.*get)(key); };
}

inline std::string StringOf(const AAFwk::Want &want, const std::string &key)
{
    return want.GetStringParam(key);
}

// A fresh want reads `expected` for the absent key.
template <typename Read, typename T>
bool AbsentReads(Read read, const T &expected)
{
    AAFwk::Want want;
    return read(want, PARAM_KEY) == expected;
}

// `value` written on a fresh want reads back.
template <typename Read, typename T>
bool StoredReadsBack(Read read, const T &value)
{
    AAFwk::Want want;
    want.SetParam(PARAM_KEY, value);
    return read(want, PARAM_KEY) == value;
}

// Every value written in turn under one key reads back right after its
// write; the writes go on after a mismatch, the reads stop.
template <typename Read, typename T>
bool EachWriteReadsBack(Read read, const std::vector<T> &values)
{
    AAFwk::Want want;
    bool verdict = true;
    for (const T &value : values) {
        want.SetParam(PARAM_KEY, value);
        if (verdict) {
            verdict = read(want, PARAM_KEY) == value;
        }
    }
    return verdict;
}

// The values written in turn under one key: the last one is what remains.
template <typename Read, typename T>
bool LastWriteReadsBack(Read read, const std::vector<T> &values)
{
    AAFwk::Want want;
    for (const T &value : values) {
        want.SetParam(PARAM_KEY, value);
    }
    return read(want, PARAM_KEY) == values.back();
}

// values[n] written under "key<firstIndex + n>", all before any read; the
// keys are read in order until the first mismatch.
template <typename Read, typename T>
bool KeysHoldTheirValues(Read read, int firstIndex, const std::vector<T> &values)
{
    AAFwk::Want want;
    for (size_t n = 0; n < values.size(); n++) {
        want.SetParam(Numbered(PARAM_KEY, firstIndex + static_cast<int>(n)), values[n]);
    }
    for (size_t n = 0; n < values.size(); n++) {
        if (!(read(want, Numbered(PARAM_KEY, firstIndex + static_cast<int>(n))) == values[n])) {
            return false;
        }
    }
    return true;
}

// One value under key0, key1 and key2: key2 reads it back.
template <typename Read, typename T>
bool ThreeKeysHold(Read read, const T &value)
{
    constexpr int KEYS = 3;
    AAFwk::Want want;
    for (int i = 0; i < KEYS; i++) {
        want.SetParam(Numbered(PARAM_KEY, i), value);
    }
    return read(want, Numbered(PARAM_KEY, KEYS - 1)) == value;
}

}  // namespace SecondCases
}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SECOND_ABILITY_PARAM_CASES_H
