// A test buffer with guard bytes on both sides. Every byte starts with a
// known non-zero pattern; a test applies the expected effect to a copy
// (the shadow) and compares the two, guards included.
#ifndef QOVA_BOUNDS_CHECKED_TEST_GUARDED_ARENA_H
#define QOVA_BOUNDS_CHECKED_TEST_GUARDED_ARENA_H

#include <cstddef>
#include <cstring>
#include <vector>

class GuardedArena {
public:
    static constexpr size_t kGuard = 64;

    explicit GuardedArena(size_t size) : size_(size), bytes_(size + 2 * kGuard)
    {
        for (size_t i = 0; i < bytes_.size(); ++i) {
            bytes_[i] = static_cast<unsigned char>(0x41 + i % 23);  // never 0
        }
    }

    // Offset 0 is 16-byte aligned (new[] alignment plus a 64-byte guard).
    unsigned char *At(size_t offset) { return bytes_.data() + kGuard + offset; }
    template <typename T>
    T *As(size_t offset) { return reinterpret_cast<T *>(At(offset)); }
    size_t Size() const { return size_; }
    bool operator==(const GuardedArena &other) const { return bytes_ == other.bytes_; }

    // Index of the first byte that differs (relative to offset 0), for messages.
    long FirstDifference(const GuardedArena &other) const
    {
        for (size_t i = 0; i < bytes_.size(); ++i) {
            if (bytes_[i] != other.bytes_[i]) {
                return static_cast<long>(i) - static_cast<long>(kGuard);
            }
        }
        return -1;
    }

private:
    size_t size_;
    std::vector<unsigned char> bytes_;
};

#endif
