// Parcel buffer management: allocation, growth, positions and the offset table.
#include "utility/parcel.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "bounds_checked.h"
#include "utility_log.h"

namespace QOVA {

namespace {

constexpr size_t PAGE_BYTES = 4096;
constexpr size_t MIN_CAPACITY = 64;
// The object record that CheckOffsets expects at a recorded offset.
constexpr size_t OBJECT_RECORD_BYTES = 24;

}  // namespace

Parcelable::Parcelable() : Parcelable(false) {}

Parcelable::Parcelable(bool asRemote) : remote_(asRemote), behaviourFlags_(0) {}

// realloc with a null `data` behaves like malloc; EnsureWritableCapacity relies on this to create
// the first buffer.
void* DefaultAllocator::Realloc(void* data, size_t newSize)
{
    return realloc(data, newSize);
}

void* DefaultAllocator::Alloc(size_t size)
{
    return malloc(size);
}

void DefaultAllocator::Dealloc(void* data)
{
    if (data != nullptr) {
        free(data);
    }
}

Parcel::Parcel() : Parcel(nullptr) {}

// Takes ownership of `allocator`, which the destructor deletes. No buffer is allocated here; the
// first write does that.
Parcel::Parcel(Allocator* allocator)
    : buffer_(nullptr),
      readPos_(0),
      writePos_(0),
      dataSize_(0),
      dataCapacity_(0),
      maxCapacity_(DEFAULT_MAX_CAPACITY),
      offsets_(nullptr),
      offsetCount_(0),
      offsetCapacity_(0),
      allocator_(allocator != nullptr ? allocator : new DefaultAllocator()),
      writeEnabled_(true)
{
}

Parcel::~Parcel()
{
    if (allocator_ != nullptr) {
        // Must run before the delete, because the buffer goes back through this allocator.
        FlushBuffer();
        delete allocator_;
        allocator_ = nullptr;
    }
    heldObjects_.clear();
    free(offsets_);
}

void Parcel::FlushBuffer()
{
    if (allocator_ == nullptr) {
        return;
    }
    if (buffer_ != nullptr) {
        allocator_->Dealloc(buffer_);
    }
    buffer_ = nullptr;
    readPos_ = 0;
    writePos_ = 0;
    dataSize_ = 0;
    dataCapacity_ = 0;
    if (offsets_ != nullptr) {
        // Last to first; each slot releases with its own address as object id.
        while (!heldObjects_.empty()) {
            heldObjects_.pop_back();
        }
        free(offsets_);
        offsets_ = nullptr;
        offsetCount_ = 0;
        offsetCapacity_ = 0;
    }
}

// Below a page, capacities double from 64, so 100 gives 128. Above a page, the result is the next
// full page beyond `minimum`: 5000 gives 8192, and 8192 gives 12288. The maximum capacity can cap
// the result below `minimum`, which the caller has to check.
size_t Parcel::CalcNewCapacity(size_t minimum) const
{
    if (minimum == PAGE_BYTES) {
        return PAGE_BYTES;
    }
    if (minimum > PAGE_BYTES) {
        size_t rounded = minimum / PAGE_BYTES * PAGE_BYTES;
        // Compares before adding the page. With a maximum of 10000, a minimum of 9000 rounds down
        // to 8192, which exceeds 5904, so the result is 10000 and not 12288.
        if (maxCapacity_ != 0 && rounded > maxCapacity_ - PAGE_BYTES) {
            return maxCapacity_;
        }
        return rounded + PAGE_BYTES;
    }
    size_t capacity = MIN_CAPACITY;
    while (capacity < minimum) {
        capacity *= 2;
    }
    if (maxCapacity_ != 0 && capacity > maxCapacity_) {
        return maxCapacity_;
    }
    return capacity;
}

// Makes room for `count` bytes after the write position. Growing may move the buffer, so pointers
// handed out earlier by the buffer and string readers must not be used after a write.
bool Parcel::EnsureWritableCapacity(size_t count)
{
    if (!writeEnabled_) {
        UTILS_LOGW("this parcel data is alloc by driver, which is can not be writen");
        return false;
    }
    if (GetWritableBytes() >= count) {
        return true;
    }
    // A count that overflows the position cannot fit any capacity.
    size_t minimum = count <= std::numeric_limits<size_t>::max() - writePos_ ? writePos_ + count
                                                                             : std::numeric_limits<size_t>::max();
    size_t newCapacity = CalcNewCapacity(minimum);
    // Catches a capacity that was capped too low: with a maximum of 10000, a minimum of 12000
    // yields 10000 and is refused.
    if (newCapacity <= dataCapacity_ || newCapacity < minimum) {
        UTILS_LOGW("Failed to ensure parcel capacity, newCapacity = %{public}zu, dataCapacity_ = %{public}zu, "
                   "minNewCapacity = %{public}zu",
                   newCapacity, dataCapacity_, minimum);
        return false;
    }
    if (allocator_ == nullptr) {
        return false;
    }
    // The result goes to a local first, so that a failed reallocation does not lose the pointer to
    // the existing buffer.
    void* block = allocator_->Realloc(buffer_, newCapacity);
    if (block == nullptr) {
        UTILS_LOGW("Failed to realloc parcel capacity, newCapacity = %{public}zu, dataCapacity_ = %{public}zu",
                   newCapacity, dataCapacity_);
        return false;
    }
    buffer_ = static_cast<uint8_t*>(block);
    dataCapacity_ = newCapacity;
    return true;
}

// The limit can only be raised; an equal or smaller value is refused.
bool Parcel::SetMaxCapacity(size_t maxCapacity)
{
    if (maxCapacity <= maxCapacity_) {
        return false;
    }
    maxCapacity_ = maxCapacity;
    return true;
}

// May shrink the buffer as well as grow it, but the new capacity has to stay above dataSize_.
bool Parcel::SetDataCapacity(size_t capacity)
{
    if (allocator_ == nullptr || capacity <= dataSize_) {
        return false;
    }
    void* block = allocator_->Realloc(buffer_, capacity);
    if (block == nullptr) {
        return false;
    }
    buffer_ = static_cast<uint8_t*>(block);
    dataCapacity_ = capacity;
    return true;
}

// Moves only the end of the data, within the capacity; the read and write positions stay where
// they are.
bool Parcel::SetDataSize(size_t dataSize)
{
    if (dataSize > dataCapacity_) {
        return false;
    }
    dataSize_ = dataSize;
    return true;
}

// On success the parcel owns the new allocator and deletes the old one; on failure the caller
// still owns what it passed. Existing data is copied into a block of the new allocator, so that
// the buffer can later be released by the allocator that made it.
bool Parcel::SetAllocator(Allocator* allocator)
{
    if (allocator == nullptr || allocator == allocator_) {
        return false;
    }
    if (buffer_ != nullptr && dataSize_ != 0) {
        if (allocator_ == nullptr) {
            return false;
        }
        void* block = allocator->Alloc(dataSize_);
        if (block == nullptr) {
            UTILS_LOGE("Failed to alloc parcel size, dataSize_ = %{public}zu", dataSize_);
            return false;
        }
        if (memcpy_s(block, dataSize_, buffer_, dataSize_) != 0) {
            allocator->Dealloc(block);
            return false;
        }
        allocator_->Dealloc(buffer_);
        buffer_ = static_cast<uint8_t*>(block);
        // The new block holds just the data, so any spare capacity is gone and the next write has
        // to grow the buffer.
        dataCapacity_ = dataSize_;
    } else if (buffer_ != nullptr && allocator_ != nullptr) {
        // An empty buffer goes back to the allocator it came from, not to the
        // new one.
        allocator_->Dealloc(buffer_);
        buffer_ = nullptr;
        readPos_ = 0;
        writePos_ = 0;
        dataCapacity_ = 0;
    }
    delete allocator_;
    allocator_ = allocator;
    return true;
}

// Adopts the memory without copying it and turns writing off. FlushBuffer later releases it
// through allocator_, so the memory must be of a kind that this allocator can free. A parcel that
// already has a buffer refuses.
bool Parcel::ParseFrom(uintptr_t data, size_t size)
{
    if (buffer_ != nullptr || data == 0) {
        return false;
    }
    buffer_ = reinterpret_cast<uint8_t*>(data);
    dataSize_ = size;
    dataCapacity_ = size;
    writeEnabled_ = false;
    return true;
}

void Parcel::SkipBytes(size_t count)
{
    if (GetReadableBytes() >= count) {
        readPos_ += count;
    } else if (readPos_ < dataCapacity_) {
        readPos_ = dataCapacity_;
    }
}

// Can move forward as well as back, up to the end of the data.
bool Parcel::RewindRead(size_t position)
{
    if (position > dataSize_) {
        return false;
    }
    readPos_ = position;
    return true;
}

// Also cuts the data to `position`, so whatever was written after it no longer counts as readable.
bool Parcel::RewindWrite(size_t position)
{
    if (position > dataSize_) {
        return false;
    }
    writePos_ = position;
    dataSize_ = position;
    return true;
}

// Does not grow the buffer: callers reserve room with EnsureWritableCapacity first, and memcpy_s
// refuses what does not fit. The write position and the data size advance together.
bool Parcel::WriteDataBytes(const void* data, size_t size)
{
    if (size == 0) {
        return true;
    }
    if (memcpy_s(buffer_ + writePos_, GetWritableBytes(), data, size) != 0) {
        return false;
    }
    writePos_ += size;
    dataSize_ += size;
    return true;
}

void Parcel::WritePadBytes(size_t count)
{
    // The same bytes as clearing the top `count` bytes of the word ending
    // `count` bytes after the write position, without touching the word's
    // other bytes (which may lie before the buffer).
    if (count == 0 || count > GetWritableBytes()) {
        // The writers reserve the padded size beforehand, so they do not run into this silent
        // return.
        return;
    }
    memset(buffer_ + writePos_, 0, count);
    writePos_ += count;
    dataSize_ += count;
}

// Grows the table by about half: 0 becomes 3, then 7, then 13 slots. It uses plain realloc and not
// allocator_, matching the plain free in FlushBuffer.
bool Parcel::GrowObjectOffsets()
{
    if (allocator_ == nullptr) {
        return false;
    }
    size_t newCapacity = (offsetCapacity_ * 3 + 6) / 2;
    if (newCapacity > std::numeric_limits<size_t>::max() / sizeof(ParcelObjectOffset)) {
        return false;
    }
    void* table = realloc(offsets_, newCapacity * sizeof(ParcelObjectOffset));
    if (table == nullptr) {
        return false;
    }
    offsets_ = static_cast<ParcelObjectOffset*>(table);
    offsetCapacity_ = newCapacity;
    return true;
}

bool Parcel::EnsureObjectsCapacity()
{
    return offsetCount_ != offsetCapacity_ || GrowObjectOffsets();
}

bool Parcel::HasObjectOffset(ParcelObjectOffset offset) const
{
    for (size_t i = 0; i < offsetCount_; i++) {
        if (offsets_[i] == offset) {
            return true;
        }
    }
    return false;
}

// Does not grow the table, so EnsureObjectsCapacity has to come first. Offsets past the data and
// duplicates are refused.
bool Parcel::WriteObjectOffset(ParcelObjectOffset offset)
{
    if (offset > dataSize_ || HasObjectOffset(offset) || offsetCount_ >= offsetCapacity_) {
        return false;
    }
    offsets_[offsetCount_++] = offset;
    return true;
}

// Copies the usable entries one by one; an entry that is out of range or already known is skipped
// and the rest still go in. The data must be set before this call, since entries are checked
// against dataSize_.
void Parcel::InjectOffsets(uintptr_t offsets, size_t count)
{
    const auto* given = reinterpret_cast<const ParcelObjectOffset*>(offsets);
    if (given == nullptr) {
        return;
    }
    for (size_t i = 0; i < count; i++) {
        if (offsetCount_ == offsetCapacity_ && !GrowObjectOffsets()) {
            continue;
        }
        ParcelObjectOffset offset = given[i];
        if (offset > dataSize_ || HasObjectOffset(offset)) {
            continue;
        }
        offsets_[offsetCount_++] = offset;
    }
}

// Passes only when the read position is itself a recorded offset and a whole record fits behind
// it. With 40 bytes of data, position 16 ends at 40 and fits, while 20 would end at 44 and fails.
// The position does not move.
bool Parcel::CheckOffsets()
{
    size_t objectEnd = readPos_ + OBJECT_RECORD_BYTES;
    if (objectEnd > dataSize_) {
        UTILS_LOGW("CheckOffsets Invalid obj, obj size overflow. objSize:%{public}zu, dataSize:%{public}zu",
                   objectEnd, dataSize_);
        return false;
    }
    if (!HasObjectOffset(static_cast<ParcelObjectOffset>(readPos_))) {
        UTILS_LOGW("CheckOffsets Invalid obj: obj not found.");
        return false;
    }
    return true;
}

}  // namespace QOVA
