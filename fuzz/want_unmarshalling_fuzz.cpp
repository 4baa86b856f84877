// Unmarshalling of the value types from arbitrary bytes. The first byte picks
// the type; a want that reads back must survive its own parcel form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "element_name.h"
#include "patterns_matcher.h"
#include "process_info.h"
#include "skills.h"
#include "want.h"
#include "want_params.h"

using namespace QOVA::AAFwk;
using QOVA::Parcel;
using QOVA::AppExecFwk::ElementName;
using QOVA::AppExecFwk::ProcessInfo;

// Takes ownership of the raw pointer and deletes the object at once; a null result is accepted, as
// arbitrary bytes may not form a T.
template <typename T>
void ReadAndDrop(Parcel& parcel)
{
    std::unique_ptr<T> object(T::Unmarshalling(parcel));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    Parcel parcel;
    // The selecting byte is left out of the parcel, so an input of one byte tests an empty parcel.
    if (size > 1 && !parcel.WriteBuffer(data + 1, size - 1)) {
        return 0;
    }
    // Remainder 6 goes to default: a first byte of 13 picks Operation.
    switch (data[0] % 7) {
        case 0: {
            std::unique_ptr<Want> want(Want::Unmarshalling(parcel));
            if (want != nullptr) {
                Parcel again;
                // Once a want has been read, failing to write it or read it back is an error. The
                // two are compared by their ToUri text, so a difference that text does not show
                // goes unnoticed.
                if (!want->Marshalling(again)) {
                    std::abort();
                }
                std::unique_ptr<Want> back(Want::Unmarshalling(again));
                if (back == nullptr || back->ToUri() != want->ToUri()) {
                    std::abort();
                }
            }
            break;
        }
        case 1: ReadAndDrop<WantParams>(parcel); break;
        case 2: ReadAndDrop<Skills>(parcel); break;
        case 3: ReadAndDrop<ProcessInfo>(parcel); break;
        case 4: ReadAndDrop<ElementName>(parcel); break;
        case 5: ReadAndDrop<PatternsMatcher>(parcel); break;
        default: ReadAndDrop<Operation>(parcel); break;
    }
    return 0;
}
