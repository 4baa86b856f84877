// A stand-in shared-memory device for tests, put in place through
// SetAshmemDeviceOps. Regions are memfds; the device keeps the rules the
// library relies on:
//  - the name (terminated within 256 bytes) and the size can be set only
//    before the first mapping;
//  - a mapping needs a size, may not be longer than the page-rounded size, and
//    may not ask for protection the mask lacks (EPERM);
//  - the protection mask can only lose bits (EINVAL otherwise);
//  - its descriptors look like a character device to fstat.
// A memfd the device did not open (one from the client library stub) is
// taken as a fresh region on first use. Knobs make single steps fail.
#ifndef QOVA_TEST_FAKE_ASHMEM_DEVICE_H
#define QOVA_TEST_FAKE_ASHMEM_DEVICE_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "utility/shared_memory_device.h"

namespace FakeAshmem {

struct Region {
    std::string name;
    size_t size = 0;
    int protMask = PROT_READ | PROT_WRITE | PROT_EXEC;
    bool mapped = false;
};

struct Knobs {
    bool present = true;          // "/dev/ashmem" opens
    bool bootIdDevice = false;    // "/dev/ashmem<boot id>" opens
    bool bootIdReadable = true;   // the boot-id file opens
    bool failFstat = false;
    bool regularFile = false;     // fstat reports a regular file
    bool zeroDevice = false;      // fstat reports device number 0
    bool failSetName = false;
    bool failSetSize = false;
    int interrupts = 0;           // calls that fail with EINTR before one goes through
};

struct State {
    std::mutex mutex;
    Knobs knobs;
    std::map<int, Region> regions;
    std::vector<std::string> opened;  // every path asked for
    std::vector<int> closed;        // region descriptors closed
    int interruptsLeft = 0;
};

inline State &Device()
{
    static State state;
    return state;
}

inline int Fail(int error)
{
    errno = error;
    return -1;
}

// Takes one pending EINTR, if any. Called with the mutex held.
inline bool Interrupted(State &s)
{
    if (s.interruptsLeft > 0) {
        --s.interruptsLeft;
        return true;
    }
    return false;
}

// The region of `fd`, adopting a memfd the device has not seen. Mutex held.
inline Region *RegionOf(State &s, int fd)
{
    auto it = s.regions.find(fd);
    if (it != s.regions.end()) {
        return &it->second;
    }
    if (fd >= 0 && fcntl(fd, F_GET_SEALS) >= 0) {
        return &s.regions[fd];
    }
    return nullptr;
}

inline int Open(const char *path, int flags)
{
    State &s = Device();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Interrupted(s)) {
        return Fail(EINTR);
    }
    s.opened.emplace_back(path);
    const std::string device = QOVA::ASHMEM_DEVICE_PATH;
    std::string p(path);
    if (p == QOVA::ASHMEM_BOOT_ID_PATH) {
        return s.knobs.bootIdReadable ? ::open(path, flags) : Fail(EACCES);
    }
    if (p.compare(0, device.size(), device) != 0) {
        return ::open(path, flags);
    }
    if (!(p == device ? s.knobs.present : s.knobs.bootIdDevice)) {
        return Fail(ENOENT);
    }
    if ((flags & O_ACCMODE) != O_RDWR) {
        return Fail(EACCES);
    }
    int fd = memfd_create("fake-ashmem", (flags & O_CLOEXEC) ? MFD_CLOEXEC : 0);
    if (fd >= 0) {
        s.regions[fd] = Region{};
    }
    return fd;
}

inline int Close(int fd)
{
    State &s = Device();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.regions.erase(fd) != 0) {
        s.closed.push_back(fd);
    }
    return ::close(fd);
}

inline int Ioctl(int fd, unsigned long request, uintptr_t argument)
{
    State &s = Device();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Interrupted(s)) {
        return Fail(EINTR);
    }
    Region *region = RegionOf(s, fd);
    if (region == nullptr) {
        return Fail(fd < 0 ? EBADF : ENOTTY);
    }
    switch (request) {
        case QOVA::ASHMEM_SET_NAME: {
            const char *name = reinterpret_cast<const char *>(argument);
            if (region->mapped || s.knobs.failSetName) {
                return Fail(EINVAL);
            }
            size_t length = strnlen(name, QOVA::ASHMEM_NAME_LENGTH);
            if (length == QOVA::ASHMEM_NAME_LENGTH) {
                return Fail(EINVAL);
            }
            region->name.assign(name, length);
            return 0;
        }
        case QOVA::ASHMEM_SET_SIZE:
            if (region->mapped || s.knobs.failSetSize) {
                return Fail(EINVAL);
            }
            if (ftruncate(fd, static_cast<off_t>(argument)) != 0) {
                return -1;
            }
            region->size = argument;
            return 0;
        case QOVA::ASHMEM_GET_SIZE:
            return static_cast<int>(region->size);
        case QOVA::ASHMEM_SET_PROT_MASK:
            if ((static_cast<int>(argument) & ~region->protMask) != 0) {
                return Fail(EINVAL);
            }
            region->protMask = static_cast<int>(argument);
            return 0;
        case QOVA::ASHMEM_GET_PROT_MASK:
            return region->protMask;
        default:
            return Fail(ENOTTY);
    }
}

inline int Fstat(int fd, struct stat *status)
{
    State &s = Device();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Interrupted(s)) {
        return Fail(EINTR);
    }
    if (s.knobs.failFstat) {
        return Fail(EIO);
    }
    if (::fstat(fd, status) != 0) {
        return -1;
    }
    if (RegionOf(s, fd) != nullptr) {
        status->st_mode = (s.knobs.regularFile ? S_IFREG : S_IFCHR) | 0600;
        status->st_rdev = s.knobs.zeroDevice ? 0 : makedev(10, 61);
    }
    return 0;
}

inline void *Mmap(void *address, size_t length, int protection, int flags, int fd, off_t offset)
{
    State &s = Device();
    std::lock_guard<std::mutex> lock(s.mutex);
    Region *region = RegionOf(s, fd);
    if (region != nullptr) {
        size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        if (region->size == 0 || length > (region->size + page - 1) / page * page) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        if ((protection & ~region->protMask) != 0) {
            errno = EPERM;
            return MAP_FAILED;
        }
    }
    void *result = ::mmap(address, length, protection, flags, fd, offset);
    if (result != MAP_FAILED && region != nullptr) {
        region->mapped = true;
    }
    return result;
}

// Puts the device in place with `knobs` for the life of the object, then
// restores the previous operations and closes what is still open.
class Installed {
public:
    explicit Installed(const Knobs &knobs = Knobs())
    {
        State &s = Device();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.knobs = knobs;
            s.interruptsLeft = knobs.interrupts;
            s.regions.clear();
            s.opened.clear();
            s.closed.clear();
        }
        previous_ = QOVA::SetAshmemDeviceOps({Open, Close, Ioctl, Fstat, Mmap});
    }
    ~Installed()
    {
        QOVA::SetAshmemDeviceOps(previous_);
        State &s = Device();
        std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto &entry : s.regions) {
            ::close(entry.first);
        }
        s.regions.clear();
    }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

    std::vector<std::string> Opened() const
    {
        std::lock_guard<std::mutex> lock(Device().mutex);
        return Device().opened;
    }
    std::vector<int> Closed() const
    {
        std::lock_guard<std::mutex> lock(Device().mutex);
        return Device().closed;
    }
    bool IsOpen(int fd) const
    {
        std::lock_guard<std::mutex> lock(Device().mutex);
        return Device().regions.count(fd) != 0;
    }
    Region RegionOf(int fd) const
    {
        std::lock_guard<std::mutex> lock(Device().mutex);
        auto it = Device().regions.find(fd);
        return it == Device().regions.end() ? Region{} : it->second;
    }

private:
    QOVA::AshmemDeviceOps previous_;
};

}  // namespace FakeAshmem

#endif  // QOVA_TEST_FAKE_ASHMEM_DEVICE_H
