// How the shared-memory code reaches the device: the system calls it makes on
// device descriptors, in one table that a test can replace with a stand-in
// device. Every operation reports like the system call it stands for (-1 and
// errno on failure, MAP_FAILED for mmap).
#ifndef QOVA_UTILITY_SHARED_MEMORY_DEVICE_H
#define QOVA_UTILITY_SHARED_MEMORY_DEVICE_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace QOVA {

// The device and its ioctl requests (type 0x77).
inline constexpr const char *ASHMEM_DEVICE_PATH = "/dev/ashmem";
inline constexpr const char *ASHMEM_CLIENT_LIBRARY = "libashmemd_client.so";
inline constexpr const char *ASHMEM_CLIENT_ENTRY = "openAshmemdFd";
inline constexpr const char *ASHMEM_BOOT_ID_PATH = "/proc/sys/kernel/random/boot_id";
inline constexpr size_t ASHMEM_NAME_LENGTH = 256;  // name buffer, terminator included
inline constexpr unsigned long ASHMEM_SET_NAME = 0x41007701;  // argument: the name buffer
inline constexpr unsigned long ASHMEM_SET_SIZE = 0x40047703;  // argument: the size
inline constexpr unsigned long ASHMEM_GET_SIZE = 0x7704;
inline constexpr unsigned long ASHMEM_SET_PROT_MASK = 0x40047705;  // argument: PROT_* bits
inline constexpr unsigned long ASHMEM_GET_PROT_MASK = 0x7706;

struct AshmemDeviceOps {
    int (*open)(const char *path, int flags);
    int (*close)(int fd);
    // `argument` is the integer or the address the request takes.
    int (*ioctl)(int fd, unsigned long request, uintptr_t argument);
    int (*fstat)(int fd, struct stat *status);
    void *(*mmap)(void *address, size_t length, int protection, int flags, int fd, off_t offset);
};

// The system calls themselves.
const AshmemDeviceOps &SystemAshmemDeviceOps();

// Puts `ops` in place for the whole process and returns the table it replaces.
// Not synchronised: swap only while no shared memory is being created or used.
AshmemDeviceOps SetAshmemDeviceOps(const AshmemDeviceOps &ops);

}  // namespace QOVA

#endif  // QOVA_UTILITY_SHARED_MEMORY_DEVICE_H
