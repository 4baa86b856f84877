// Parcel typed writers and readers: scalars, buffers, strings, parcelables and
// vectors in the parcel wire format.
#include <algorithm>
#include <cstring>
#include <limits>

#include "utility/parcel.h"
#include "utility_log.h"

namespace QOVA {

namespace {

constexpr size_t ALIGNMENT = 4;
constexpr size_t MAX_INT32 = static_cast<size_t>(std::numeric_limits<int32_t>::max());
// The in-memory width of a string object on the 32-bit device; it sets the
// largest string count a vector is allowed.
constexpr size_t STRING_WIDTH_32 = 12;

// The outer remainder turns a padding of 4 into 0: size 5 gives 3, size 8 gives 0.
constexpr size_t PaddingOf(size_t size)
{
    return (ALIGNMENT - size % ALIGNMENT) % ALIGNMENT;
}

// The largest element count a vector of elements `width` bytes wide could
// hold on the 32-bit device.
constexpr size_t MaxVectorCount(size_t width)
{
    // Width 4 allows 1073741823 elements, and the 12-byte string width allows 357913941.
    return 0xFFFFFFFFu / width;
}

// `size` rounded up to 4; false when that overflows.
bool PaddedSize(size_t size, size_t& padded)
{
    // Rounding adds at most 3, so testing against the maximum less 3 rules out a wrap to a small
    // size.
    if (size > std::numeric_limits<size_t>::max() - (ALIGNMENT - 1)) {
        return false;
    }
    padded = size + PaddingOf(size);
    return true;
}

}  // namespace

// Writes the value's own bytes in the machine's byte order. The first test skips the call to
// EnsureWritableCapacity while there is room, but a parcel closed for writing still goes there to
// be logged and refused. memcpy is used because the position need not be aligned for T.
template <typename T>
bool Parcel::WriteFixed(T value)
{
    if ((!writeEnabled_ || GetWritableBytes() < sizeof(T)) && !EnsureWritableCapacity(sizeof(T))) {
        return false;
    }
    memcpy(buffer_ + writePos_, &value, sizeof(T));
    writePos_ += sizeof(T);
    dataSize_ += sizeof(T);
    return true;
}

// Takes all of the value or nothing: on short data both `value` and the read position stay as they
// were.
template <typename T>
bool Parcel::ReadFixed(T& value)
{
    if (GetReadableBytes() < sizeof(T)) {
        return false;
    }
    memcpy(&value, buffer_ + readPos_, sizeof(T));
    readPos_ += sizeof(T);
    return true;
}

// A value stored widened to the 4-byte `Word`: the low bits (a bool: not 0).
template <typename Word, typename T>
bool Parcel::ReadNarrowed(T& value)
{
    Word word = 0;
    if (!ReadFixed(word)) {
        return false;
    }
    // Reached only after a full word was read, so a failed read leaves `value` alone. A stored 300
    // read as int8 gives 44, its low byte.
    value = static_cast<T>(word);
    return true;
}

// A failed read and a stored value equal to `fallback` look the same to the caller; the readers
// that fill a reference report the difference.
template <typename T>
T Parcel::ReadFixedOr(T fallback)
{
    T value = fallback;
    ReadFixed(value);
    return value;
}

// Scalar writers.

bool Parcel::WriteBool(bool value)
{
    // Takes four bytes on the wire, like the other small scalars here, so that a parcel built from
    // these writers stays on 4-byte steps.
    return WriteFixed<int32_t>(value ? 1 : 0);
}

bool Parcel::WriteInt8(int8_t value)
{
    // Sign-extended: -1 is stored as four 0xFF bytes, and the reader gets -1 back from the low
    // one.
    return WriteFixed<int32_t>(value);
}

bool Parcel::WriteInt16(int16_t value)
{
    return WriteFixed<int32_t>(value);
}

bool Parcel::WriteInt32(int32_t value)
{
    return WriteFixed<int32_t>(value);
}

bool Parcel::WriteUint8(uint8_t value)
{
    // Zero-extended, so the upper three bytes are 0.
    return WriteFixed<uint32_t>(value);
}

bool Parcel::WriteUint16(uint16_t value)
{
    return WriteFixed<uint32_t>(value);
}

bool Parcel::WriteUint32(uint32_t value)
{
    return WriteFixed<uint32_t>(value);
}

bool Parcel::WriteFloat(float value)
{
    return WriteFixed<float>(value);
}

bool Parcel::WriteInt64(int64_t value)
{
    return WriteFixed<int64_t>(value);
}

bool Parcel::WriteUint64(uint64_t value)
{
    return WriteFixed<uint64_t>(value);
}

bool Parcel::WriteDouble(double value)
{
    return WriteFixed<double>(value);
}

bool Parcel::WritePointer(uintptr_t value)
{
    // Stored as 8 bytes whatever the pointer width, so the layout does not depend on the process
    // being 32-bit or 64-bit.
    return WriteFixed<uint64_t>(value);
}

bool Parcel::WriteBoolUnaligned(bool value)
{
    // One byte without padding, so the next value starts right behind it. It has to be read with
    // ReadBoolUnaligned, since ReadBool would consume four bytes.
    return WriteFixed<uint8_t>(value ? 1 : 0);
}

bool Parcel::WriteInt8Unaligned(int8_t value)
{
    return WriteFixed<int8_t>(value);
}

bool Parcel::WriteUint8Unaligned(uint8_t value)
{
    return WriteFixed<uint8_t>(value);
}

bool Parcel::WriteInt16Unaligned(int16_t value)
{
    // Two bytes without widening or padding; the matching reader is ReadInt16Unaligned.
    return WriteFixed<int16_t>(value);
}

bool Parcel::WriteUint16Unaligned(uint16_t value)
{
    return WriteFixed<uint16_t>(value);
}

// Scalar readers by value.

bool Parcel::ReadBool()
{
    // Any word other than 0 counts as true, and a parcel with too little data gives false.
    return ReadFixedOr<int32_t>(0) != 0;
}

bool Parcel::ReadBoolUnaligned()
{
    // Consumes a single byte, the counterpart of WriteBoolUnaligned.
    return ReadFixedOr<uint8_t>(0) != 0;
}

int8_t Parcel::ReadInt8()
{
    return static_cast<int8_t>(ReadFixedOr<int32_t>(0));
}

int16_t Parcel::ReadInt16()
{
    return static_cast<int16_t>(ReadFixedOr<int32_t>(0));
}

int32_t Parcel::ReadInt32()
{
    return ReadFixedOr<int32_t>(0);
}

int64_t Parcel::ReadInt64()
{
    return ReadFixedOr<int64_t>(0);
}

uint8_t Parcel::ReadUint8()
{
    // Consumes the whole 4-byte word and keeps its low byte.
    return static_cast<uint8_t>(ReadFixedOr<uint32_t>(0));
}

uint16_t Parcel::ReadUint16()
{
    return static_cast<uint16_t>(ReadFixedOr<uint32_t>(0));
}

uint32_t Parcel::ReadUint32()
{
    return ReadFixedOr<uint32_t>(0);
}

uint64_t Parcel::ReadUint64()
{
    return ReadFixedOr<uint64_t>(0);
}

float Parcel::ReadFloat()
{
    return ReadFixedOr<float>(0.0f);
}

double Parcel::ReadDouble()
{
    return ReadFixedOr<double>(0.0);
}

uintptr_t Parcel::ReadPointer()
{
    // Consumes 8 bytes; where pointers have 32 bits, the upper half is dropped.
    return static_cast<uintptr_t>(ReadFixedOr<uint64_t>(0));
}

// Scalar readers into a reference.

bool Parcel::ReadBool(bool& value)
{
    // Returns whether the word was there, and leaves `value` untouched when it was not, where the
    // overload without an argument would give false.
    return ReadNarrowed<int32_t>(value);
}

bool Parcel::ReadInt8(int8_t& value)
{
    return ReadNarrowed<int32_t>(value);
}

bool Parcel::ReadInt16(int16_t& value)
{
    return ReadNarrowed<int32_t>(value);
}

bool Parcel::ReadInt32(int32_t& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadInt64(int64_t& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadUint8(uint8_t& value)
{
    // Goes through the 4-byte word that WriteUint8 stores; reading one byte here would leave the
    // position three bytes short.
    return ReadNarrowed<uint32_t>(value);
}

bool Parcel::ReadUint16(uint16_t& value)
{
    return ReadNarrowed<uint32_t>(value);
}

bool Parcel::ReadUint32(uint32_t& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadUint64(uint64_t& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadFloat(float& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadDouble(double& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadInt8Unaligned(int8_t& value)
{
    // Reads the bare byte written by WriteInt8Unaligned, with no widening to undo.
    return ReadFixed(value);
}

bool Parcel::ReadUint8Unaligned(uint8_t& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadInt16Unaligned(int16_t& value)
{
    return ReadFixed(value);
}

bool Parcel::ReadUint16Unaligned(uint16_t& value)
{
    return ReadFixed(value);
}

// Buffers.

bool Parcel::WriteBuffer(const void* data, size_t size)
{
    // Reserves the padded size in one step, so running out of room is found before any byte is
    // written. Five bytes reserve 8, and three zeros follow the data. Null data and size 0 are
    // refused.
    size_t padded = 0;
    if (data == nullptr || size == 0 || !PaddedSize(size, padded)) {
        return false;
    }
    if (!EnsureWritableCapacity(padded) || !WriteDataBytes(data, size)) {
        return false;
    }
    WritePadBytes(padded - size);
    return true;
}

bool Parcel::WriteUnpadBuffer(const void* data, size_t size)
{
    // Pads exactly as WriteBuffer does, whatever the name suggests. ReadUnpadBuffer is the reader
    // that also consumes the padding.
    return WriteBuffer(data, size);
}

// `size` includes the terminator, but the last `terminatorSize` bytes are not read from `data`, so
// the source need not be terminated. For "abcd" with size 5, 8 bytes are reserved, 4 are copied
// and 4 zeros follow.
bool Parcel::WriteBufferAddTerminator(const void* data, size_t size, size_t terminatorSize)
{
    size_t padded = 0;
    if (data == nullptr || size < terminatorSize || !PaddedSize(size, padded)) {
        return false;
    }
    size_t dataBytes = size - terminatorSize;
    if (!EnsureWritableCapacity(padded) || !WriteDataBytes(data, dataBytes)) {
        return false;
    }
    // The terminator and the padding: all zero.
    WritePadBytes(padded - dataBytes);
    return true;
}

// Returns a pointer into the parcel's own buffer, not a copy, so it is valid only until that
// buffer moves or is freed. Padding is left unread; null means that fewer than `length` bytes
// remain and nothing was consumed.
const uint8_t* Parcel::ReadBuffer(size_t length)
{
    if (GetReadableBytes() < length) {
        return nullptr;
    }
    const uint8_t* data = buffer_ + readPos_;
    readPos_ += length;
    return data;
}

const uint8_t* Parcel::ReadUnpadBuffer(size_t length)
{
    const uint8_t* data = ReadBuffer(length);
    if (data != nullptr) {
        // Brings the position to the value that follows the padding: after 5 bytes, another 3 are
        // skipped.
        SkipBytes(PaddingOf(length));
    }
    return data;
}

// Strings.

bool Parcel::WriteCString(const char* value)
{
    if (value == nullptr) {
        return false;
    }
    // The terminating zero is part of the data and no length is stored, so ReadCString has to
    // search for the end.
    return WriteBuffer(value, strlen(value) + 1);
}

// `length` counts units without the terminator, not bytes. For the UTF-16 text "ab" it stores 2,
// then 4 bytes of text, 2 of terminator and 2 of padding, which makes 12 bytes in all.
bool Parcel::WriteStringData(const void* data, size_t length, size_t unitSize)
{
    // A longer string would not survive its int32 length.
    if (length > MAX_INT32 || !WriteInt32(static_cast<int32_t>(length))) {
        return false;
    }
    return WriteBufferAddTerminator(data, (length + 1) * unitSize, unitSize);
}

bool Parcel::WriteString(const std::string& value)
{
    return WriteStringData(value.data(), value.size(), sizeof(char));
}

bool Parcel::WriteString16(const std::u16string& value)
{
    return WriteStringData(value.data(), value.size(), sizeof(char16_t));
}

// A null `value` is stored as length -1 with nothing after it, which keeps it distinct from an
// empty string, stored as length 0 plus its terminator. `value` needs no terminator of its own.
bool Parcel::WriteString8WithLength(const char* value, size_t length)
{
    if (!EnsureWritableCapacity(sizeof(int32_t))) {
        return false;
    }
    if (value == nullptr) {
        return WriteInt32(-1);
    }
    return WriteStringData(value, length, sizeof(char));
}

bool Parcel::WriteString16WithLength(const char16_t* value, size_t length)
{
    if (value == nullptr) {
        return WriteInt32(-1);
    }
    return WriteStringData(value, length, sizeof(char16_t));
}

// Returns a pointer into the buffer, valid under the same terms as that of ReadBuffer. The search
// for the zero stops at the end of the readable data; without one the result is null and nothing
// is consumed.
const char* Parcel::ReadCString()
{
    size_t readable = GetReadableBytes();
    if (readable == 0) {
        return nullptr;
    }
    const char* start = reinterpret_cast<const char*>(buffer_ + readPos_);
    const void* end = memchr(start, 0, readable);
    if (end == nullptr) {
        return nullptr;
    }
    // Counts the terminator, as WriteCString did, so both sides work out the same padding: "abcd"
    // has size 5 and padding 3.
    size_t size = static_cast<size_t>(static_cast<const char*>(end) - start) + 1;
    readPos_ += size;
    SkipBytes(PaddingOf(size));
    return start;
}

// Shared by the 8-bit and 16-bit string readers. It returns a pointer to the units inside the
// buffer, or null. For a negative stored length, `length` receives it; on other failures `length`
// keeps the caller's value and the read position goes back to where it was.
const uint8_t* Parcel::ReadStringData(size_t unitSize, int32_t& length)
{
    size_t start = readPos_;
    int32_t units = 0;
    if (!ReadFixed(units)) {
        return nullptr;
    }
    if (units < 0) {
        // A string without data: the length stays consumed.
        length = units;
        return nullptr;
    }
    // At most (2^31) * 2 bytes: no overflow in size_t.
    size_t bytes = (static_cast<size_t>(units) + 1) * unitSize;
    // Covers the terminator too, so the check of its bytes further down stays inside the readable
    // data.
    if (bytes > GetReadableBytes()) {
        readPos_ = start;
        return nullptr;
    }
    const uint8_t* data = buffer_ + readPos_;
    readPos_ += bytes;
    SkipBytes(PaddingOf(bytes));
    // Tested byte by byte, because 16-bit units may lie at an odd address. A string whose
    // terminator is not zero is rejected as a whole, and the position returns to before its
    // length.
    const uint8_t* terminator = data + static_cast<size_t>(units) * unitSize;
    for (size_t i = 0; i < unitSize; i++) {
        if (terminator[i] != 0) {
            readPos_ = start;
            return nullptr;
        }
    }
    length = units;
    return data;
}

std::string Parcel::ReadString()
{
    int32_t length = 0;
    return ReadString8WithLength(length);
}

// Unlike the overload that returns the string, this one reports failure. A string stored with
// length -1 also counts as one, and `value` is then cleared.
bool Parcel::ReadString(std::string& value)
{
    int32_t length = 0;
    const uint8_t* data = ReadStringData(sizeof(char), length);
    if (data == nullptr) {
        value.clear();
        return false;
    }
    // Copies by the stored length, so zeros inside the text are kept.
    value.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return true;
}

// After an empty result, `length` tells a null string, where it is negative, from an empty one,
// where it is 0. Set it before the call to recognise other failures, which leave it unchanged.
std::string Parcel::ReadString8WithLength(int32_t& length)
{
    const uint8_t* data = ReadStringData(sizeof(char), length);
    if (data == nullptr) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
}

namespace {

// The units may sit at any byte offset (after a bool or int16 vector).
std::u16string String16From(const uint8_t* data, int32_t length)
{
    std::u16string text(static_cast<size_t>(length), u'\0');
    if (length > 0) {
        memcpy(&text[0], data, static_cast<size_t>(length) * sizeof(char16_t));
    }
    return text;
}

}  // namespace

std::u16string Parcel::ReadString16()
{
    int32_t length = 0;
    return ReadString16WithLength(length);
}

bool Parcel::ReadString16(std::u16string& value)
{
    int32_t length = 0;
    const uint8_t* data = ReadStringData(sizeof(char16_t), length);
    if (data == nullptr) {
        value.clear();
        return false;
    }
    value = String16From(data, length);
    return true;
}

std::u16string Parcel::ReadString16WithLength(int32_t& length)
{
    const uint8_t* data = ReadStringData(sizeof(char16_t), length);
    if (data == nullptr) {
        return std::u16string();
    }
    return String16From(data, length);
}

// Parcelables.

bool Parcel::WriteParcelable(const Parcelable* object)
{
    // A leading int32 tells whether an object follows: 0 for null, 1 for present.
    if (object == nullptr) {
        return WriteInt32(0);
    }
    size_t oldWritePos = writePos_;
    size_t oldDataSize = dataSize_;
    if (!WriteInt32(1)) {
        return false;
    }
    if (!object->remote_) {
        return object->Marshalling(*this);
    }
    if (!WriteRemoteObject(object)) {
        // Takes back the marker together with anything Marshalling wrote. No offset needs
        // removing, since WriteRemoteObject records it only after Marshalling has succeeded.
        writePos_ = oldWritePos;
        dataSize_ = oldDataSize;
        return false;
    }
    return true;
}

bool Parcel::WriteRemoteObject(const Parcelable* object)
{
    if (object == nullptr || !object->remote_) {
        return false;
    }
    // Taken before Marshalling moves the write position, so that the recorded offset names the
    // start of the object, which is where CheckOffsets expects the read position.
    size_t position = writePos_;
    // The slot is secured before anything is written, because WriteObjectOffset does not grow the
    // table itself.
    if (!EnsureObjectsCapacity() || !object->Marshalling(*this)) {
        return false;
    }
    WriteObjectOffset(static_cast<ParcelObjectOffset>(position));
    if ((object->behaviourFlags_ & Parcelable::HOLD_STRONG_REF) != 0) {
        // The entry keeps the object referenced after the caller lets go of it, until the parcel
        // drops its held objects.
        heldObjects_.emplace_back(const_cast<Parcelable*>(object));
    }
    return true;
}

bool Parcel::WriteStrongParcelable(const sptr<Parcelable>& object)
{
    if (object == nullptr) {
        return WriteInt32(0);
    }
    // The flag is set on the object itself, so it also applies to later writes of it. It takes
    // effect for remote objects, as only WriteRemoteObject looks at it.
    object->behaviourFlags_ |= Parcelable::HOLD_STRONG_REF;
    return WriteParcelable(object.GetRefPtr());
}

// Vectors. Each element is stored as its `Wire` type exactly as the scalar
// writer of that type stores it; the runs that fit the capacity are copied in
// one loop, and an element that does not fit goes through the scalar path,
// which grows the parcel (or fails) as a single write would.

template <typename Wire, typename T>
bool Parcel::WriteVector(const std::vector<T>& value)
{
    // The layout is the count, the elements and then padding. The limit keeps the in-memory size
    // within an int32, and with it the count.
    size_t count = value.size();
    if (count > MAX_INT32 / sizeof(T) || !WriteInt32(static_cast<int32_t>(count))) {
        return false;
    }
    auto element = value.begin();
    for (size_t done = 0; done < count;) {
        // In a new parcel with 64 bytes of capacity, the count leaves room for 15 of 20 int32
        // values. The 16th finds no room and goes through WriteFixed, which grows the buffer to
        // 128, and the next run takes the last 4.
        size_t fit = writeEnabled_ ? GetWritableBytes() / sizeof(Wire) : 0;
        if (fit == 0) {
            if (!WriteFixed<Wire>(static_cast<Wire>(*element))) {
                return false;
            }
            ++element;
            ++done;
            continue;
        }
        size_t run = std::min(fit, count - done);
        // Fetched anew for each run, because the scalar path may have moved the buffer.
        uint8_t* out = buffer_ + writePos_;
        for (size_t k = 0; k < run; k++, ++element) {
            Wire word = static_cast<Wire>(*element);
            memcpy(out + k * sizeof(Wire), &word, sizeof(Wire));
        }
        writePos_ += run * sizeof(Wire);
        dataSize_ += run * sizeof(Wire);
        done += run;
    }
    // The padding follows the in-memory width, not the wire width.
    size_t padding = PaddingOf(count * sizeof(T));
    if (padding != 0) {
        if (!EnsureWritableCapacity(padding)) {
            return false;
        }
        WritePadBytes(padding);
    }
    return true;
}

// Reads a vector's count: 0 when fewer than 4 bytes remain; false for a
// negative count (left consumed) and, with the message, for a count of
// elements of `elementBytes` wire bytes that the remaining data cannot hold,
// so nothing is allocated for data that is not there.
bool Parcel::ReadVectorCount(size_t elementBytes, size_t maxCount, const char* message, size_t& count)
{
    int32_t value = ReadInt32();
    if (value < 0) {
        return false;
    }
    size_t readable = GetReadableBytes();
    count = static_cast<size_t>(value);
    // Divides the readable bytes instead of multiplying the count, which could overflow. With 10
    // bytes left and 4-byte elements, a count of 2 passes and 3 fails.
    if (count > maxCount || count > readable / elementBytes) {
        // `message` serves as the format string, so every text passed in has to take exactly these
        // two size_t values.
        UTILS_LOGE(message, count, readable);
        return false;
    }
    return true;
}

// The vector is resized only once its count has been accepted, so a refused count leaves its
// contents alone. A parcel with no data left yields an empty vector and true.
template <typename Wire, typename T>
bool Parcel::ReadVector(std::vector<T>* value, const char* message)
{
    size_t count = 0;
    if (value == nullptr || !ReadVectorCount(sizeof(Wire), MaxVectorCount(sizeof(T)), message, count)) {
        return false;
    }
    value->resize(count);
    // Every element is readable: the count was checked against the data.
    const uint8_t* in = buffer_ + readPos_;
    auto element = value->begin();
    for (size_t k = 0; k < count; k++, ++element) {
        Wire word;
        memcpy(&word, in + k * sizeof(Wire), sizeof(Wire));
        *element = static_cast<T>(word);
    }
    readPos_ += count * sizeof(Wire);
    // Uses the in-memory width of T, as WriteVector does for its padding.
    SkipBytes(PaddingOf(count * sizeof(T)));
    return true;
}

// Each string brings its own length, terminator and padding, so nothing is added after the last
// one. The first element that fails ends the writing.
template <typename S, typename WriteElement>
bool Parcel::WriteStrings(const std::vector<S>& value, WriteElement writeElement)
{
    if (value.size() > MAX_INT32 / sizeof(S) || !WriteInt32(static_cast<int32_t>(value.size()))) {
        return false;
    }
    for (const S& element : value) {
        if (!writeElement(element)) {
            return false;
        }
    }
    return true;
}

// An element that cannot be read becomes the empty string.
template <typename S, typename ReadElement>
bool Parcel::ReadStrings(std::vector<S>* value, const char* message, ReadElement readElement)
{
    // The shortest string (length -1) takes 4 bytes.
    size_t count = 0;
    // Three strings need at least 12 readable bytes; a larger count is refused before the resize
    // can allocate memory for it.
    if (value == nullptr ||
        !ReadVectorCount(sizeof(int32_t), MaxVectorCount(STRING_WIDTH_32), message, count)) {
        return false;
    }
    value->resize(count);
    for (S& element : *value) {
        // The element reader reports no failure, so the loop runs through all `count` entries and
        // the result is still true.
        element = readElement();
    }
    return true;
}

namespace {
constexpr const char* VECTOR_MESSAGE = "Failed to read vector, size = %{public}zu, readAbleSize = %{public}zu";
}  // namespace

// Wire types: bool and int16 widened to 4 bytes, int8 and uint16 unaligned.
bool Parcel::WriteBoolVector(const std::vector<bool>& value)
{
    // Works on vector<bool> as well, because WriteVector goes through iterators and converts each
    // element to a word instead of copying memory.
    return WriteVector<int32_t>(value);
}

bool Parcel::WriteInt8Vector(const std::vector<int8_t>& value)
{
    // One byte per element: five values take 4 bytes of count, 5 of data and 3 of padding.
    return WriteVector<int8_t>(value);
}

bool Parcel::WriteUInt8Vector(const std::vector<uint8_t>& value)
{
    return WriteVector<uint8_t>(value);
}

bool Parcel::WriteInt16Vector(const std::vector<int16_t>& value)
{
    // The wire type must match that of ReadInt16Vector. Unsigned 16-bit vectors are packed in 2
    // bytes each, so the two formats cannot be read in place of each other.
    return WriteVector<int32_t>(value);
}

bool Parcel::WriteUInt16Vector(const std::vector<uint16_t>& value)
{
    // Packed: three values take 6 bytes and 2 of padding after the count.
    return WriteVector<uint16_t>(value);
}

bool Parcel::WriteInt32Vector(const std::vector<int32_t>& value)
{
    return WriteVector<int32_t>(value);
}

bool Parcel::WriteUInt32Vector(const std::vector<uint32_t>& value)
{
    return WriteVector<uint32_t>(value);
}

bool Parcel::WriteInt64Vector(const std::vector<int64_t>& value)
{
    return WriteVector<int64_t>(value);
}

bool Parcel::WriteUInt64Vector(const std::vector<uint64_t>& value)
{
    return WriteVector<uint64_t>(value);
}

bool Parcel::WriteFloatVector(const std::vector<float>& value)
{
    return WriteVector<float>(value);
}

bool Parcel::WriteDoubleVector(const std::vector<double>& value)
{
    return WriteVector<double>(value);
}

bool Parcel::WriteStringVector(const std::vector<std::string>& value)
{
    // Elements have the same format as a single WriteString.
    return WriteStrings(value, [this](const std::string& element) { return WriteString(element); });
}

bool Parcel::WriteString16Vector(const std::vector<std::u16string>& value)
{
    return WriteStrings(value, [this](const std::u16string& element) { return WriteString16(element); });
}

bool Parcel::ReadBoolVector(std::vector<bool>* value)
{
    // Reads 4-byte words and takes any word other than 0 as true.
    return ReadVector<int32_t>(value, "Failed to read bool vector, size = %{public}zu, readAbleSize = %{public}zu");
}

bool Parcel::ReadInt8Vector(std::vector<int8_t>* value)
{
    return ReadVector<int8_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadUInt8Vector(std::vector<uint8_t>* value)
{
    return ReadVector<uint8_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadInt16Vector(std::vector<int16_t>* value)
{
    return ReadVector<int32_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadUInt16Vector(std::vector<uint16_t>* value)
{
    // Reads the packed 2-byte form, so the count is checked against 2 bytes per element.
    return ReadVector<uint16_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadInt32Vector(std::vector<int32_t>* value)
{
    return ReadVector<int32_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadUInt32Vector(std::vector<uint32_t>* value)
{
    return ReadVector<uint32_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadInt64Vector(std::vector<int64_t>* value)
{
    return ReadVector<int64_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadUInt64Vector(std::vector<uint64_t>* value)
{
    return ReadVector<uint64_t>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadFloatVector(std::vector<float>* value)
{
    return ReadVector<float>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadDoubleVector(std::vector<double>* value)
{
    return ReadVector<double>(value, VECTOR_MESSAGE);
}

bool Parcel::ReadStringVector(std::vector<std::string>* value)
{
    // ReadString gives an empty string for a stored length of -1, so null and empty entries come
    // out alike in the vector.
    return ReadStrings(value, "Failed to read string vector, size = %{public}zu, readAbleSize = %{public}zu",
                       [this]() { return ReadString(); });
}

bool Parcel::ReadString16Vector(std::vector<std::u16string>* value)
{
    // The units are copied out of the buffer, so the resulting strings do not depend on the parcel
    // afterwards.
    return ReadStrings(value, "Failed to read u16string vector, size = %{public}zu, readAbleSize = %{public}zu",
                       [this]() { return ReadString16(); });
}

}  // namespace QOVA
