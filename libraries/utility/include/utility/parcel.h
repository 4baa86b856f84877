// Parcel: the flat, growable byte buffer in which values are written one after
// the other and read back in the same order. It is the byte form of IPC
// messages and the form in which value types marshal themselves.
//
// Wire format (little-endian, no type tags): every value starts at a multiple
// of 4 from the start of the buffer and is zero-padded up to the next one,
// except the unaligned 1- and 2-byte forms and the padding of bool and int16
// vectors (see WriteBoolVector). Scalars of 1 to 4 bytes take 4 bytes (signed
// values sign-extended), 64-bit values and pointers take 8. Strings are an
// int32 length (-1 for "no string"), the characters, a zero terminator unit
// and padding. A vector is an int32 count, its elements, then padding.
//
// Growth: 64, 128, ... 4096 bytes, then in steps of 4096, never past the
// maximum capacity (204800 bytes unless raised with SetMaxCapacity).
//
// Failure: writers return false and keep whatever prefix they already wrote;
// readers return false, 0, 0.0, null or an empty value and leave the read
// position where it was (except where noted: a length or count that stays
// consumed, and SkipBytes, which moves to the end when too few bytes remain).
// A read never touches memory past the data; nothing throws.
//
// Thread safety: none; one thread uses a parcel at a time. Only the reference
// counts of the objects a parcel holds are atomic.
#ifndef QOVA_UTILITY_PARCEL_H
#define QOVA_UTILITY_PARCEL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "utility/reference_counting.h"
#include "utility/utility_variant.h"

namespace QOVA {

// One entry of the object-offset table: where a remote object was written.
#ifdef UTILITY_QUILLANE
using ParcelObjectOffset = uint32_t;
#else
using ParcelObjectOffset = uint64_t;
#endif

class Parcel;

// Base of everything that can write itself into a parcel. Reference counted;
// a copy gets its own counter block.
class Parcelable : public virtual RefBase {
public:
    // behaviourFlags_: a parcel that writes the (remote) object keeps a strong
    // reference to it until the parcel is flushed or destroyed.
    static constexpr uint8_t HOLD_STRONG_REF = 0x10;

    Parcelable();
    explicit Parcelable(bool asRemote);
    ~Parcelable() override = default;

    // Writes the object into the parcel; false when the parcel refused it.
    virtual bool Marshalling(Parcel& parcel) const = 0;

    // True for a remote object: written by Parcel::WriteRemoteObject, its
    // position recorded in the object-offset table.
    bool remote_;
    uint8_t behaviourFlags_;
};

// Where a parcel's memory comes from. The parcel owns its allocator and gives
// its buffer back through it.
class Allocator {
public:
    virtual ~Allocator() = default;
    virtual void* Realloc(void* data, size_t newSize) = 0;
    virtual void* Alloc(size_t size) = 0;
    virtual void Dealloc(void* data) = 0;
};

// The C heap: malloc, realloc, free.
class DefaultAllocator : public Allocator {
public:
    void* Realloc(void* data, size_t newSize) override;
    void* Alloc(size_t size) override;
    void Dealloc(void* data) override;
};

class Parcel {
public:
    // Default growth limit, in bytes.
    static constexpr size_t DEFAULT_MAX_CAPACITY = 204800;

    Parcel();
    // Takes ownership of the allocator; null means a DefaultAllocator.
    explicit Parcel(Allocator* allocator);
    virtual ~Parcel();
    Parcel(const Parcel&) = delete;
    Parcel& operator=(const Parcel&) = delete;

    // Gives the buffer back and empties the parcel (data, positions, offset
    // table, held objects); the allocator, maximum and writability stay.
    void FlushBuffer();

    // Accessors.
    size_t GetDataSize() const { return dataSize_; }
    uintptr_t GetData() const { return reinterpret_cast<uintptr_t>(buffer_); }
    size_t GetDataCapacity() const { return dataCapacity_; }
    size_t GetReadPosition() const { return readPos_; }
    size_t GetWritePosition() const { return writePos_; }
    size_t GetWritableBytes() const { return dataCapacity_ > writePos_ ? dataCapacity_ - writePos_ : 0; }
    size_t GetReadableBytes() const { return dataSize_ > readPos_ ? dataSize_ - readPos_ : 0; }
    size_t GetOffsetsSize() const { return offsetCount_; }
    // The object-offset table's address (entries of ParcelObjectOffset).
    uint64_t GetObjectOffsets() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(offsets_)); }

    // Capacity and size.
    // The capacity the growth rule gives for at least `minimum` bytes.
    size_t CalcNewCapacity(size_t minimum) const;
    // Makes room for `count` more bytes at the write position.
    bool EnsureWritableCapacity(size_t count);
    // Raises the growth limit; a value not above the current one is refused.
    bool SetMaxCapacity(size_t maxCapacity);
    // Reallocates the buffer to exactly `capacity` bytes, which must be above
    // the data size.
    bool SetDataCapacity(size_t capacity);
    // Sets the data size (at most the capacity); the positions stay.
    bool SetDataSize(size_t dataSize);
    // Moves the data (dataSize_ bytes) into a block of the new allocator and
    // takes ownership of it; null or the current allocator is refused.
    bool SetAllocator(Allocator* allocator);
    // Adopts a foreign buffer of `size` bytes for reading, on a parcel that has
    // no buffer yet. The parcel becomes read-only for good and gives the buffer
    // back through its allocator.
    bool ParseFrom(uintptr_t data, size_t size);

    // Positioning.
    // Advances the read position by `count`; with fewer bytes readable it moves
    // it to the capacity, so nothing more can be read.
    void SkipBytes(size_t count);
    bool RewindRead(size_t position);
    // Truncates the data to `position` and writes from there.
    bool RewindWrite(size_t position);

    // Object offsets.
    bool EnsureObjectsCapacity();
    // Records a remote object's position: refused beyond the data or when
    // already recorded. Room must have been made with EnsureObjectsCapacity.
    bool WriteObjectOffset(ParcelObjectOffset offset);
    // Records `count` offsets from the array at `offsets`, skipping those
    // beyond the data and those already recorded.
    void InjectOffsets(uintptr_t offsets, size_t count);
    // True when a 24-byte object record fits at the read position and the read
    // position is a recorded offset.
    bool CheckOffsets();

    // Scalars, 4 bytes each (widened to 32 bits).
    bool WriteBool(bool value);
    bool WriteInt8(int8_t value);
    bool WriteInt16(int16_t value);
    bool WriteInt32(int32_t value);
    bool WriteUint8(uint8_t value);
    bool WriteUint16(uint16_t value);
    bool WriteUint32(uint32_t value);
    bool WriteFloat(float value);
    // Scalars, 8 bytes each; a pointer-sized value is zero-extended to 64 bits.
    bool WriteInt64(int64_t value);
    bool WriteUint64(uint64_t value);
    bool WriteDouble(double value);
    bool WritePointer(uintptr_t value);
    // Unaligned scalars: their own size, no padding.
    bool WriteBoolUnaligned(bool value);
    bool WriteInt8Unaligned(int8_t value);
    bool WriteUint8Unaligned(uint8_t value);
    bool WriteInt16Unaligned(int16_t value);
    bool WriteUint16Unaligned(uint16_t value);

    // Scalar readers by value: 0 (false, 0.0) when too few bytes remain.
    bool ReadBool();
    bool ReadBoolUnaligned();
    int8_t ReadInt8();
    int16_t ReadInt16();
    int32_t ReadInt32();
    int64_t ReadInt64();
    uint8_t ReadUint8();
    uint16_t ReadUint16();
    uint32_t ReadUint32();
    uint64_t ReadUint64();
    float ReadFloat();
    double ReadDouble();
    uintptr_t ReadPointer();

    // Scalar readers into a reference: false, value untouched, when too few
    // bytes remain.
    bool ReadBool(bool& value);
    bool ReadInt8(int8_t& value);
    bool ReadInt16(int16_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadInt64(int64_t& value);
    bool ReadUint8(uint8_t& value);
    bool ReadUint16(uint16_t& value);
    bool ReadUint32(uint32_t& value);
    bool ReadUint64(uint64_t& value);
    bool ReadFloat(float& value);
    bool ReadDouble(double& value);
    bool ReadInt8Unaligned(int8_t& value);
    bool ReadUint8Unaligned(uint8_t& value);
    bool ReadInt16Unaligned(int16_t& value);
    bool ReadUint16Unaligned(uint16_t& value);

    // Buffers: `size` bytes, zero-padded to 4 (the two forms are the same).
    bool WriteBuffer(const void* data, size_t size);
    bool WriteUnpadBuffer(const void* data, size_t size);
    // The first size - terminatorSize bytes of data, terminatorSize zero bytes,
    // then the padding.
    bool WriteBufferAddTerminator(const void* data, size_t size, size_t terminatorSize);
    // The `length` bytes at the read position (pointing into the parcel), or
    // null. ReadBuffer advances by `length`, ReadUnpadBuffer also past the
    // padding.
    const uint8_t* ReadBuffer(size_t length);
    const uint8_t* ReadUnpadBuffer(size_t length);

    // Strings.
    bool WriteCString(const char* value);
    bool WriteString(const std::string& value);
    bool WriteString16(const std::u16string& value);
    // A null value is written as the length -1; otherwise exactly `length`
    // characters of value are written.
    bool WriteString8WithLength(const char* value, size_t length);
    bool WriteString16WithLength(const char16_t* value, size_t length);
    // The zero-terminated string at the read position (pointing into the
    // parcel), or null when no zero byte is left.
    const char* ReadCString();
    // A string of length -1 reads as empty; its length stays consumed. A
    // damaged string (length past the data, terminator not zero) reads as
    // empty and leaves the read position before its length.
    std::string ReadString();
    bool ReadString(std::string& value);
    // Stores the length read (-1 for a string without data) when a length was
    // taken; untouched otherwise.
    std::string ReadString8WithLength(int32_t& length);
    std::u16string ReadString16();
    bool ReadString16(std::u16string& value);
    std::u16string ReadString16WithLength(int32_t& length);

    // Parcelables: int32 0 for none, otherwise int32 1 and what the object's
    // Marshalling writes. A remote object is written by WriteRemoteObject, and
    // on its failure the parcel is put back to before the 1.
    bool WriteParcelable(const Parcelable* object);
    // Records the object's position in the offset table and, when the object
    // has HOLD_STRONG_REF, keeps a strong reference to it.
    bool WriteRemoteObject(const Parcelable* object);
    // Sets HOLD_STRONG_REF on the object, then WriteParcelable.
    bool WriteStrongParcelable(const sptr<Parcelable>& object);

    // Vectors: int32 count, the elements, then zero padding of
    // round4(basis) - basis, where the basis is the count times the element's
    // in-memory width. For bool (4 bytes per element, basis = count) and int16
    // (4 bytes per element, basis = 2 * count) the data after the vector is
    // then not 4-aligned; the readers skip the same amount.
    // Readers: false for null; a count of 0 (also when fewer than 4 bytes
    // remain) gives an empty vector; a negative count, or more elements than
    // the remaining bytes can hold, gives false.
    bool WriteBoolVector(const std::vector<bool>& value);
    bool WriteInt8Vector(const std::vector<int8_t>& value);
    bool WriteUInt8Vector(const std::vector<uint8_t>& value);
    bool WriteInt16Vector(const std::vector<int16_t>& value);
    bool WriteUInt16Vector(const std::vector<uint16_t>& value);
    bool WriteInt32Vector(const std::vector<int32_t>& value);
    bool WriteUInt32Vector(const std::vector<uint32_t>& value);
    bool WriteInt64Vector(const std::vector<int64_t>& value);
    bool WriteUInt64Vector(const std::vector<uint64_t>& value);
    bool WriteFloatVector(const std::vector<float>& value);
    bool WriteDoubleVector(const std::vector<double>& value);
    bool WriteStringVector(const std::vector<std::string>& value);
    bool WriteString16Vector(const std::vector<std::u16string>& value);

    bool ReadBoolVector(std::vector<bool>* value);
    bool ReadInt8Vector(std::vector<int8_t>* value);
    bool ReadUInt8Vector(std::vector<uint8_t>* value);
    bool ReadInt16Vector(std::vector<int16_t>* value);
    bool ReadUInt16Vector(std::vector<uint16_t>* value);
    bool ReadInt32Vector(std::vector<int32_t>* value);
    bool ReadUInt32Vector(std::vector<uint32_t>* value);
    bool ReadInt64Vector(std::vector<int64_t>* value);
    bool ReadUInt64Vector(std::vector<uint64_t>* value);
    bool ReadFloatVector(std::vector<float>* value);
    bool ReadDoubleVector(std::vector<double>* value);
    // An element that cannot be read becomes the empty string.
    bool ReadStringVector(std::vector<std::string>* value);
    bool ReadString16Vector(std::vector<std::u16string>* value);

protected:
    // Raw helpers: no capacity check of their own.
    // Copies `size` bytes at the write position; false when they do not fit.
    bool WriteDataBytes(const void* data, size_t size);
    // Writes `count` zero bytes (the padding) at the write position; nothing
    // when they do not fit.
    void WritePadBytes(size_t count);

private:
    template <typename T>
    bool WriteFixed(T value);
    template <typename T>
    bool ReadFixed(T& value);
    template <typename T>
    T ReadFixedOr(T fallback);
    template <typename Word, typename T>
    bool ReadNarrowed(T& value);
    bool WriteStringData(const void* data, size_t length, size_t unitSize);
    // The characters of a length-prefixed string, or null; see ReadString.
    const uint8_t* ReadStringData(size_t unitSize, int32_t& length);
    bool ReadVectorCount(size_t elementBytes, size_t maxCount, const char* message, size_t& count);
    template <typename Wire, typename T>
    bool WriteVector(const std::vector<T>& value);
    template <typename Wire, typename T>
    bool ReadVector(std::vector<T>* value, const char* message);
    template <typename S, typename WriteElement>
    bool WriteStrings(const std::vector<S>& value, WriteElement writeElement);
    template <typename S, typename ReadElement>
    bool ReadStrings(std::vector<S>* value, const char* message, ReadElement readElement);
    bool HasObjectOffset(ParcelObjectOffset offset) const;
    bool GrowObjectOffsets();

    uint8_t* buffer_;
    size_t readPos_;
    size_t writePos_;
    size_t dataSize_;
    size_t dataCapacity_;
    size_t maxCapacity_;
    ParcelObjectOffset* offsets_;
    size_t offsetCount_;
    size_t offsetCapacity_;
    Allocator* allocator_;
    std::vector<sptr<Parcelable>> heldObjects_;
    bool writeEnabled_;
};

}  // namespace QOVA

#endif  // QOVA_UTILITY_PARCEL_H
