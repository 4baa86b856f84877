/*
 * Creates, maps and bounds-checks ashmem shared memory regions. CreateAshmem calls AshmemCreate,
 * which opens a descriptor under g_openMutex, then names and sizes the region; the new Ashmem
 * object keeps that descriptor. The object has to be mapped before WriteToAshmem or ReadFromAshmem
 * can succeed, and both pass through CheckValid first. Device calls go through the g_device table,
 * which SetAshmemDeviceOps can replace, while read and munmap are called directly.
 */
#include "utility/shared_memory.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <mutex>
#include <string>

#include "bounds_checked.h"
#include "utility/shared_memory_device.h"
#include "utility/utility_variant.h"
#include "utility_log.h"

// Errors in the two message forms: the compact library's fixed text, or the
// full library's format with the function name and values.
#ifdef UTILITY_COMPACT_MESSAGES
#define ASHMEM_LOGE(compact, full, ...) UTILS_LOGE(compact)
#else
#define ASHMEM_LOGE(compact, full, ...) UTILS_LOGE(full, ##__VA_ARGS__)
#endif

namespace QOVA {
namespace {

// The C functions open and ioctl take variable arguments, so wrappers with a fixed signature fill
// the table.
int SystemOpen(const char *path, int flags) { return ::open(path, flags); }
int SystemIoctl(int fd, unsigned long request, uintptr_t argument) { return ::ioctl(fd, request, argument); }
int SystemFstat(int fd, struct stat *status) { return ::fstat(fd, status); }

constexpr AshmemDeviceOps kSystemOps = {SystemOpen, ::close, SystemIoctl, SystemFstat, ::mmap};
AshmemDeviceOps g_device = kSystemOps;

// Serialises the opening of descriptors, with the probe and the cache below.
std::mutex g_openMutex;
// Stays null until a probe succeeds, so each open before that probes again; afterwards the cached
// function is reused.
AshmemOpenFdFunction g_openFdFunction = nullptr;

// Repeats a call that a signal interrupted and returns the first other result. It suits calls that
// report failure as -1 with errno set.
template <typename Call>
auto RetryOnEintr(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

int DeviceOpen(const char *path, int flags)
{
    return RetryOnEintr([&] { return g_device.open(path, flags); });
}

int DeviceIoctl(int fd, unsigned long request, uintptr_t argument)
{
    return RetryOnEintr([&] { return g_device.ioctl(fd, request, argument); });
}

#ifndef UTILITY_COMPACT_MESSAGES
const std::string &BootIdPath()
{
    static const std::string path(ASHMEM_BOOT_ID_PATH);
    return path;
}

// The boot id without surrounding white space; "" when it cannot be read.
std::string ReadBootId()
{
    int fd = DeviceOpen(BootIdPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return "";
    }
    char buffer[1024];
    ssize_t length = RetryOnEintr([&] { return ::read(fd, buffer, sizeof(buffer)); });
    // Closing is not retried: on Linux the descriptor is released even when close is interrupted,
    // and a second try could hit a number that another thread has just been given.
    g_device.close(fd);
    if (length <= 0) {
        return "";
    }
    std::string id(buffer, static_cast<size_t>(length));
    auto isSpace = [](char c) { return isspace(static_cast<unsigned char>(c)) != 0; };
    size_t first = 0;
    // The id becomes part of a device path, so a line end must not stay in it: "ab1\n" gives first
    // = 0 and last = 3, which returns "ab1". White space alone moves first to the end and yields
    // "".
    while (first < id.size() && isSpace(id[first])) {
        ++first;
    }
    size_t last = id.size();
    while (last > first && isSpace(id[last - 1])) {
        --last;
    }
    return id.substr(first, last - first);
}
#endif

// Uses the client library's function or, without one, the device path with the boot id appended;
// the plain device path is tried whenever the result is still negative. The caller must hold
// g_openMutex and owns the returned descriptor.
int AshmemOpenLocked()
{
    int fd = -1;
    if (g_openFdFunction == nullptr) {
        g_openFdFunction = ProbeAshmemFdFunction();
    }
    if (g_openFdFunction != nullptr) {
        fd = g_openFdFunction();
    } else {
#ifndef UTILITY_COMPACT_MESSAGES
        std::string bootId = ReadBootId();
        if (!bootId.empty()) {
            fd = DeviceOpen((std::string(ASHMEM_DEVICE_PATH) + bootId).c_str(), O_RDWR | O_CLOEXEC);
        }
#endif
    }
    if (fd < 0) {
        fd = DeviceOpen(ASHMEM_DEVICE_PATH, O_RDWR | O_CLOEXEC);
    }
    if (fd < 0) {
        ASHMEM_LOGE("fd is invalid", "%{public}s: fd is invalid, fd = %{public}d", __func__, fd);
        return fd;
    }

    struct stat status = {};
    int ret = RetryOnEintr([&] { return g_device.fstat(fd, &status); });
    if (ret < 0) {
        ASHMEM_LOGE("Failed to exec fstat", "%{public}s: Failed to exec fstat, ret = %{public}d", __func__, ret);
        g_device.close(fd);
        return -1;
    }
    // Whichever way it was opened, the descriptor must be a character device with a nonzero device
    // number, so a regular file at the same path is refused.
    if (!S_ISCHR(status.st_mode) || status.st_rdev == 0) {
        ASHMEM_LOGE("stat status is invalid", "%{public}s: stat status is invalid, st_mode = %{public}u", __func__,
                   static_cast<unsigned>(status.st_mode));
        g_device.close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

const AshmemDeviceOps &SystemAshmemDeviceOps() { return kSystemOps; }

// Returns the table it replaces so that the caller can put it back later.
AshmemDeviceOps SetAshmemDeviceOps(const AshmemDeviceOps &ops)
{
    AshmemDeviceOps previous = g_device;
    g_device = ops;
    return previous;
}

AshmemOpenFdFunction ProbeAshmemFdFunction()
{
    void *library = dlopen(ASHMEM_CLIENT_LIBRARY, RTLD_NOW);
    if (library == nullptr) {
        UTILS_LOGE("Failed to open libashmemd_client.so");
        return nullptr;
    }
    void *entry = dlsym(library, ASHMEM_CLIENT_ENTRY);
    if (entry == nullptr) {
        dlclose(library);
        UTILS_LOGE("Failed to obtain address of openFdFunction");
        return nullptr;
    }
    // The library stays loaded on success, because the returned pointer refers to code inside it.
    return reinterpret_cast<AshmemOpenFdFunction>(entry);
}

// The caller owns the returned descriptor; a failure after the open closes it here. A null name
// skips the naming step. The lock covers only the open, since the later steps work on a descriptor
// that no other caller has.
int AshmemCreate(const char *name, size_t size)
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(g_openMutex);
        fd = AshmemOpenLocked();
    }
    if (fd < 0) {
        ASHMEM_LOGE("Failed to exec AshmemOpen", "%{public}s: Failed to exec AshmemOpen fd = %{public}d", __func__, fd);
        return fd;
    }

    if (name != nullptr) {
        char buffer[ASHMEM_NAME_LENGTH] = {};
        // strcpy_s refuses a name that does not fit into ASHMEM_NAME_LENGTH bytes with its
        // terminator, so an overlong name fails the creation instead of being cut.
        errno_t copied = strcpy_s(buffer, sizeof(buffer), name);
        if (copied != 0) {
            ASHMEM_LOGE("Failed to exec strcpy_s",
                        "%{public}s: Failed to exec strcpy_s, name= %{public}s, ret= %{public}d", __func__, name,
                        copied);
            g_device.close(fd);
            return -1;
        }
        int ret = DeviceIoctl(fd, ASHMEM_SET_NAME, reinterpret_cast<uintptr_t>(buffer));
        if (ret < 0) {
            ASHMEM_LOGE("Failed to exec ioctl", "%{public}s: Failed to set name, name= %{public}s, ret= %{public}d",
                        __func__, name, ret);
            g_device.close(fd);
            return ret;
        }
    }

    int ret = DeviceIoctl(fd, ASHMEM_SET_SIZE, size);
    if (ret < 0) {
        ASHMEM_LOGE("Failed to exec ioctl", "%{public}s: Failed to set size, size= %{public}zu", __func__, size);
        g_device.close(fd);
        return ret;
    }
    return fd;
}

int AshmemSetProt(int fd, int prot) { return DeviceIoctl(fd, ASHMEM_SET_PROT_MASK, static_cast<uintptr_t>(prot)); }

int AshmemGetSize(int fd) { return DeviceIoctl(fd, ASHMEM_GET_SIZE, 0); }

sptr<Ashmem> Ashmem::CreateAshmem(const char *name, int32_t size)
{
    // AshmemCreate accepts a null name, but this function does not. Requiring a positive size also
    // keeps the cast to size_t below from turning a negative number into a huge one.
    if (name == nullptr || size <= 0) {
        ASHMEM_LOGE("Parameter is invalid", "%{public}s: Parameter is invalid, size= %{public}d", __func__, size);
        return nullptr;
    }
    int fd = AshmemCreate(name, static_cast<size_t>(size));
    if (fd < 0) {
        ASHMEM_LOGE("Failed to exec AshmemCreate", "%{public}s: Failed to exec AshmemCreate, fd= %{public}d", __func__,
                    fd);
        return nullptr;
    }
    return sptr<Ashmem>(new Ashmem(fd, size));
}

Ashmem::Ashmem(int fd, int32_t size) : regionFd_(fd), memorySize_(size), mapProtection_(0), mappedAddress_(nullptr)
{
}

Ashmem::~Ashmem() = default;

bool Ashmem::MapAshmem(int32_t mapType)
{
    void *address = g_device.mmap(nullptr, static_cast<size_t>(memorySize_), mapType, MAP_SHARED, regionFd_, 0);
    if (address == MAP_FAILED) {
        UTILS_LOGE("Failed to exec mmap");
        return false;
    }
    // The object changes only after mmap has succeeded. The mode is kept because CheckValid
    // compares later accesses with it.
    mappedAddress_ = address;
    mapProtection_ = mapType;
    return true;
}

bool Ashmem::MapReadAndWriteAshmem() { return MapAshmem(PROT_READ | PROT_WRITE); }

bool Ashmem::MapReadOnlyAshmem() { return MapAshmem(PROT_READ); }

void Ashmem::UnmapAshmem()
{
    // Needs the address and the size, which CloseAshmem resets, so unmapping has to come before
    // closing.
    if (mappedAddress_ != nullptr) {
        ::munmap(mappedAddress_, static_cast<size_t>(memorySize_));
        mappedAddress_ = nullptr;
    }
    mapProtection_ = 0;
}

void Ashmem::CloseAshmem()
{
    if (regionFd_ > 0) {
        g_device.close(regionFd_);
    }
    regionFd_ = -1;
    memorySize_ = 0;
    mapProtection_ = 0;
    mappedAddress_ = nullptr;
}

// Changes the mask in the device only; mapProtection_ keeps the mode of the mapping. CheckValid
// asks the device again on each access, so a narrowed mask counts from the next one.
bool Ashmem::SetProtection(int protectionType) { return AshmemSetProt(regionFd_, protectionType) >= 0; }

int Ashmem::GetProtection() { return DeviceIoctl(regionFd_, ASHMEM_GET_PROT_MASK, 0); }

int Ashmem::GetAshmemSize() { return AshmemGetSize(regionFd_); }

// Access needs a mapping, a range inside the region, and `cmd` allowed by both the device mask and
// the mapping mode. With memorySize_ = 4096 and offset = 4000, a size of 96 ends exactly at 4096
// and passes, while 100 gives 4100 and is refused.
bool Ashmem::CheckValid(int32_t size, int32_t offset, int cmd)
{
    if (mappedAddress_ == nullptr) {
        return false;
    }
    // In 64 bits: size plus offset may pass the 32-bit range.
    if (size < 0 || offset < 0 || size > memorySize_ || offset > memorySize_ ||
        int64_t{size} + offset > memorySize_) {
#ifndef UTILITY_COMPACT_MESSAGES
        UTILS_LOGE("%{public}s: , invalid parameter, size = %{public}d, memorySize_ = %{public}d, offset = %{public}d",
                   __func__, size, memorySize_, offset);
#endif
        return false;
    }
    int deviceProtection = GetProtection();
    if (deviceProtection < 0 || (deviceProtection & cmd) == 0) {
        return false;
    }
    return (mapProtection_ & cmd) != 0;
}

bool Ashmem::WriteToAshmem(const void *data, int32_t size, int32_t offset)
{
    if (data == nullptr) {
        return false;
    }
    if (!CheckValid(size, offset, PROT_WRITE)) {
        UTILS_LOGE("%{public}s: invalid input or not map", __func__);
        return false;
    }
    // The destination limit is what remains after the offset, for example 4096 - 4000 = 96 bytes.
    errno_t ret = memcpy_s(static_cast<char *>(mappedAddress_) + offset, static_cast<size_t>(memorySize_ - offset),
                           data, static_cast<size_t>(size));
    if (ret != 0) {
        UTILS_LOGE("%{public}s: Failed to memcpy, ret = %{public}d", __func__, ret);
        return false;
    }
    return true;
}

const void *Ashmem::ReadFromAshmem(int32_t size, int32_t offset)
{
    if (!CheckValid(size, offset, PROT_READ)) {
        UTILS_LOGE("%{public}s: invalid input or not map", __func__);
        return nullptr;
    }
    // This points into the mapping and is not a copy, so it is usable only until the region is
    // unmapped. The size serves only for the range check.
    return static_cast<const char *>(mappedAddress_) + offset;
}

}  // namespace QOVA
