// Named regions of anonymous shared memory.
//
// A region is created on the kernel's shared-memory device (or on a descriptor
// from the platform's shared-memory daemon, through the optional client library
// "libashmemd_client.so"), named and sized with the device's ioctl interface,
// then mapped into the process and read and written with bounds checks. Its
// descriptor can be handed to another process, which maps the same memory.
//
// Failure is a negative descriptor, false or null, with an error message on the
// "utils_base" label; nothing is left open. Where no device exists, creation
// fails.
//
// Threads: creating descriptors is serialised process-wide. An Ashmem object is
// not synchronised; its mapping state belongs to one thread at a time, while the
// memory itself may be used by any number of threads and processes.
#ifndef QOVA_UTILITY_SHARED_MEMORY_H
#define QOVA_UTILITY_SHARED_MEMORY_H

#include <cstddef>
#include <cstdint>

#include "utility/reference_counting.h"

namespace QOVA {

// The client library's entry point: an open descriptor of the device, or a
// negative value.
using AshmemOpenFdFunction = int (*)();

// A new descriptor of a region of `size` bytes named `name` (may be null), or a
// negative value.
int AshmemCreate(const char *name, size_t size);
// Sets the region's protection mask (mmap's PROT_* bits); negative on failure.
// The device only lets a mask lose bits.
int AshmemSetProt(int fd, int prot);
// The region's size as the device reports it, or negative.
int AshmemGetSize(int fd);
// Loads the client library and looks up its entry point; null when either is
// missing. A found library stays loaded.
AshmemOpenFdFunction ProbeAshmemFdFunction();

// One region, held by sptr. The owner unmaps (UnmapAshmem) and closes
// (CloseAshmem) it; destroying the object does neither.
class Ashmem : public virtual RefBase {
public:
    // Null for a null name, a size not above 0, or a failed AshmemCreate.
    static sptr<Ashmem> CreateAshmem(const char *name, int32_t size);

    // Takes over `fd`, a region of `size` bytes; unmapped.
    Ashmem(int fd, int32_t size);
    ~Ashmem() override;

    // Maps the whole region shared with `mapType` (PROT_* bits). Mapping again
    // replaces the remembered mapping without unmapping the old one.
    bool MapAshmem(int32_t mapType);
    bool MapReadAndWriteAshmem();
    bool MapReadOnlyAshmem();
    // Unmaps the mapping, if any.
    void UnmapAshmem();
    // Closes the descriptor (when above 0) and forgets size and mapping,
    // without unmapping.
    void CloseAshmem();

    // Whether the device accepted the new protection mask.
    bool SetProtection(int protectionType);
    // The device's protection mask, or negative.
    int GetProtection();
    // The device's size of the region, or negative.
    int GetAshmemSize();

    // Copies `size` bytes of `data` into the mapping at `offset`; needs a
    // writable mapping and a device mask that allows writing.
    bool WriteToAshmem(const void *data, int32_t size, int32_t offset);
    // The mapping's address plus `offset`, when `size` bytes from there lie in
    // the region and the mapping and the device allow reading; null otherwise.
    const void *ReadFromAshmem(int32_t size, int32_t offset);

    // Whether `size` bytes at `offset` lie in the mapped region and both the
    // device mask and the mapping allow `cmd` (PROT_READ or PROT_WRITE).
    bool CheckValid(int32_t size, int32_t offset, int cmd);

private:
    int regionFd_;
    int32_t memorySize_;
    int mapProtection_;
    void *mappedAddress_;
};

}  // namespace QOVA

#endif  // QOVA_UTILITY_SHARED_MEMORY_H
