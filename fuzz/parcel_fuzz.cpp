// Arbitrary bytes as a parcel from another process: every reader, in an order
// and at positions the input chooses, over a buffer of exactly the input's
// size, and again over a writable parcel that the input also writes into.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "utility/parcel.h"

using QOVA::Parcel;

namespace {

// Touches every byte a pointer result claims, so a bad length shows up.
uint32_t Sum(const uint8_t* data, size_t size)
{
    uint32_t sum = 0;
    // A null result counts as no bytes at all, so a refused read adds 0 whatever size was asked
    // for.
    for (size_t i = 0; data != nullptr && i < size; i++) {
        sum += data[i];
    }
    return sum;
}

// T is deduced from the member pointer, so each vector reader gets a fresh, empty vector of its
// own element type. Whether the read succeeded is ignored; only how it handles the bytes matters.
template <typename T>
void ReadInto(Parcel& parcel, bool (Parcel::*read)(std::vector<T>*))
{
    std::vector<T> value;
    (parcel.*read)(&value);
}

// Runs the one reader that op selects and draws any length or position it needs from input.
// Failures are not checked: the next call carries on from wherever this one left the parcel.
void ReadOne(Parcel& parcel, uint8_t op, FuzzedDataProvider& input)
{
    // Volatile, so the compiler must keep each addition and cannot drop a read whose result is
    // otherwise unused.
    volatile uint32_t sink = 0;
    // Remainders 0 to 50 have their own case and 51 goes to default. An op of 255 gives 255 % 52 =
    // 47, the double vector. A new case needs a larger divisor too, or it is never reached.
    switch (op % 52) {
        case 0: sink = sink + parcel.ReadBool(); break;
        case 1: sink = sink + parcel.ReadBoolUnaligned(); break;
        case 2: sink = sink + static_cast<uint32_t>(parcel.ReadInt8()); break;
        case 3: sink = sink + static_cast<uint32_t>(parcel.ReadInt16()); break;
        case 4: sink = sink + static_cast<uint32_t>(parcel.ReadInt32()); break;
        case 5: sink = sink + static_cast<uint32_t>(parcel.ReadInt64()); break;
        case 6: sink = sink + parcel.ReadUint8(); break;
        case 7: sink = sink + parcel.ReadUint16(); break;
        case 8: sink = sink + parcel.ReadUint32(); break;
        case 9: sink = sink + static_cast<uint32_t>(parcel.ReadUint64()); break;
        // Compared with zero rather than cast, because converting a NaN or an out-of-range float
        // to an integer is undefined. A NaN compares unequal and adds 1.
        case 10: sink = sink + static_cast<uint32_t>(parcel.ReadFloat() != 0.0f); break;
        case 11: sink = sink + static_cast<uint32_t>(parcel.ReadDouble() != 0.0); break;
        // The pointer value is only added up, never dereferenced, since it comes straight from the
        // input bytes.
        case 12: sink = sink + static_cast<uint32_t>(parcel.ReadPointer()); break;
        // From here the readers fill a reference. Each v starts with a value, so it is defined
        // even if the reader leaves it alone.
        case 13: { bool v = false; parcel.ReadBool(v); break; }
        case 14: { int8_t v = 0; parcel.ReadInt8(v); break; }
        case 15: { int16_t v = 0; parcel.ReadInt16(v); break; }
        case 16: { int32_t v = 0; parcel.ReadInt32(v); break; }
        case 17: { int64_t v = 0; parcel.ReadInt64(v); break; }
        case 18: { uint8_t v = 0; parcel.ReadUint8(v); break; }
        case 19: { uint16_t v = 0; parcel.ReadUint16(v); break; }
        case 20: { uint32_t v = 0; parcel.ReadUint32(v); break; }
        case 21: { uint64_t v = 0; parcel.ReadUint64(v); break; }
        case 22: { float v = 0; parcel.ReadFloat(v); break; }
        case 23: { double v = 0; parcel.ReadDouble(v); break; }
        case 24: { int8_t v = 0; parcel.ReadInt8Unaligned(v); break; }
        case 25: { uint8_t v = 0; parcel.ReadUint8Unaligned(v); break; }
        case 26: { int16_t v = 0; parcel.ReadInt16Unaligned(v); break; }
        case 27: { uint16_t v = 0; parcel.ReadUint16Unaligned(v); break; }
        case 28: {
            // Up to 1 MiB, while the payload is at most 4096 bytes, so many lengths ask for more
            // than the parcel holds. Sum then walks the full length if the reader returns a
            // pointer anyway.
            size_t length = input.ConsumeIntegralInRange<size_t>(0, 1 << 20);
            sink = sink + Sum(parcel.ReadBuffer(length), length);
            break;
        }
        case 29: {
            size_t length = input.ConsumeIntegralInRange<size_t>(0, 1 << 20);
            sink = sink + Sum(parcel.ReadUnpadBuffer(length), length);
            break;
        }
        case 30: {
            const char* text = parcel.ReadCString();
            // strlen runs to the terminator, so a string returned without one inside the buffer is
            // read past its end here.
            sink = sink + (text != nullptr ? static_cast<uint32_t>(strlen(text)) : 0);
            break;
        }
        case 31: sink = sink + static_cast<uint32_t>(parcel.ReadString().size()); break;
        case 32: { std::string v; parcel.ReadString(v); break; }
        case 33: { int32_t length = 0; sink = sink + static_cast<uint32_t>(parcel.ReadString8WithLength(length).size()); break; }
        case 34: sink = sink + static_cast<uint32_t>(parcel.ReadString16().size()); break;
        case 35: { std::u16string v; parcel.ReadString16(v); break; }
        case 36: { int32_t length = 0; sink = sink + static_cast<uint32_t>(parcel.ReadString16WithLength(length).size()); break; }
        case 37: ReadInto(parcel, &Parcel::ReadBoolVector); break;
        case 38: ReadInto(parcel, &Parcel::ReadInt8Vector); break;
        case 39: ReadInto(parcel, &Parcel::ReadUInt8Vector); break;
        case 40: ReadInto(parcel, &Parcel::ReadInt16Vector); break;
        case 41: ReadInto(parcel, &Parcel::ReadUInt16Vector); break;
        case 42: ReadInto(parcel, &Parcel::ReadInt32Vector); break;
        case 43: ReadInto(parcel, &Parcel::ReadUInt32Vector); break;
        case 44: ReadInto(parcel, &Parcel::ReadInt64Vector); break;
        case 45: ReadInto(parcel, &Parcel::ReadUInt64Vector); break;
        case 46: ReadInto(parcel, &Parcel::ReadFloatVector); break;
        case 47: ReadInto(parcel, &Parcel::ReadDoubleVector); break;
        case 48: ReadInto(parcel, &Parcel::ReadStringVector); break;
        case 49: ReadInto(parcel, &Parcel::ReadString16Vector); break;
        case 50: parcel.SkipBytes(input.ConsumeIntegralInRange<size_t>(0, 64)); break;
        default:
            // The range ends 8 bytes past the data, so positions beyond the end are tried as well
            // as valid ones. Later reads in the script start from the position this leaves.
            parcel.RewindRead(input.ConsumeIntegralInRange<size_t>(0, parcel.GetDataSize() + 8));
            sink = sink + parcel.CheckOffsets();
            break;
    }
    (void)sink;
}

// Writes with values the input chooses, so reads meet data of every shape.
void WriteOne(Parcel& parcel, uint8_t op, FuzzedDataProvider& input)
{
    // Only ops with the top bit set arrive here, 128 to 255, and they still reach all ten cases:
    // 128 % 10 = 8 rewinds, 130 % 10 = 0 writes an int32.
    switch (op % 10) {
        case 0: parcel.WriteInt32(input.ConsumeIntegral<int32_t>()); break;
        case 1: parcel.WriteInt64(input.ConsumeIntegral<int64_t>()); break;
        case 2: parcel.WriteUint8Unaligned(input.ConsumeIntegral<uint8_t>()); break;
        case 3: parcel.WriteString(input.ConsumeRandomLengthString(64)); break;
        case 4: {
            std::string text = input.ConsumeRandomLengthString(64);
            // Each char is converted by value, not decoded. Where char is signed, byte 0xE9
            // becomes 0xFFE9, so units with a high byte occur too.
            parcel.WriteString16(std::u16string(text.begin(), text.end()));
            break;
        }
        case 5: parcel.WriteBoolVector(std::vector<bool>(input.ConsumeIntegralInRange<size_t>(0, 9), true)); break;
        case 6: parcel.WriteInt16Vector(std::vector<int16_t>(input.ConsumeIntegralInRange<size_t>(0, 9), -1)); break;
        case 7: parcel.WriteStringVector({input.ConsumeRandomLengthString(16), ""}); break;
        // Unlike the read rewind, this stays within the data already written, so later writes can
        // replace earlier bytes.
        case 8: parcel.RewindWrite(input.ConsumeIntegralInRange<size_t>(0, parcel.GetDataSize())); break;
        default: {
            std::string bytes = input.ConsumeRandomLengthString(64);
            parcel.WriteBuffer(bytes.data(), bytes.size());
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // One op per byte of script. Both parts come out shorter if the input runs out, and what is
    // left over supplies the arguments of the ops. Once that is used up, ranged values fall to
    // their minimum.
    std::vector<uint8_t> script = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
    std::vector<uint8_t> payload = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 4096));

    {
        // Exactly the payload's bytes, so any read past them is caught.
        Parcel parcel;
        // malloc(0) may return null, which would look like a failure, so an empty payload gets one
        // byte. ParseFrom is still told size 0.
        void* copy = malloc(payload.empty() ? 1 : payload.size());
        if (copy == nullptr) {
            return 0;
        }
        if (!payload.empty()) {
            memcpy(copy, payload.data(), payload.size());
        }
        parcel.ParseFrom(reinterpret_cast<uintptr_t>(copy), payload.size());
        for (uint8_t op : script) {
            ReadOne(parcel, op, input);
        }
    }
    {
        // A fresh parcel, but the same script and whatever input the first pass left. An empty
        // payload leaves the parcel empty, so the script starts with nothing to read.
        Parcel parcel;
        if (!payload.empty()) {
            parcel.WriteBufferAddTerminator(payload.data(), payload.size(), 0);
        }
        for (uint8_t op : script) {
            // The top bit turns an op into a write in this pass only. Op 0x85 is 133: the first
            // pass reads with 133 % 52 = 29, ReadUnpadBuffer, and this one writes with 133 % 10 =
            // 3, WriteString.
            if (op & 0x80) {
                WriteOne(parcel, op, input);
            } else {
                ReadOne(parcel, op, input);
            }
        }
    }
    return 0;
}
