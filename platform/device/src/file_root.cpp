/*
 * Maps device paths to host files by appending them to one root directory, so "/data/a" lies at
 * root_ + "/data/a". The constructor chooses the root and notes whether it made it, and that flag
 * decides whether Discard deletes the tree. The mutex keeps writes and removals from overlapping a
 * discard; afterwards the object answers as if it had no root.
 */
#include "file_root.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "device_files.h"
#include "device_impl.h"

namespace QOVA {
namespace Platform {
namespace {
using AppExecFwk::DeviceFiles;

std::string MakeRoot()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qova-device-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, terminated copy.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        PeloraDFX::Plume::Error(DEVICE_LABEL, "no device file root under %{public}s: %{public}d", name.c_str(), errno);
        return std::string();
    }
    return buffer.data();
}

// Goes on past an entry it cannot remove.
int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    remove(path);
    // Any other value would make nftw stop its walk.
    return 0;
}

bool WriteAll(int fd, const std::string &content)
{
    size_t done = 0;
    while (done < content.size()) {
        // write may take only part: if 4 of 10 bytes go out, the next round asks for 6 from offset
        // 4.
        ssize_t put = write(fd, content.data() + done, content.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}
}  // namespace

FileRoot::FileRoot()
{
    const char *given = std::getenv("QOVA_DEVICE_ROOT");
    if (given != nullptr && *given != '\0') {
        root_ = given;
        // "/srv/dev//" becomes "/srv/dev", while a lone "/" stays.
        while (root_.size() > 1 && root_.back() == '/') {
            root_.pop_back();
        }
    } else {
        root_ = MakeRoot();
        owned_ = !root_.empty();
    }
}

FileRoot::~FileRoot()
{
    Discard();
}

void FileRoot::Discard()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The destructor discards too, so after an explicit call the tree is not walked twice.
    if (discarded_) {
        return;
    }
    discarded_ = true;
    if (owned_) {
        // Depth first, links not followed: only what lies under the root goes.
        nftw(root_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

bool FileRoot::Put(const std::string &devicePath, const std::string &content)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (discarded_ || root_.empty() || !DeviceFiles::IsValidPath(devicePath)) {
        return false;
    }
    // The directories above the file, one segment at a time.
    for (size_t slash = devicePath.find('/', 1); slash != std::string::npos; slash = devicePath.find('/', slash + 1)) {
        // For "/data/app/x.txt" this makes "/data", then "/data/app"; the last segment is left to
        // open.
        std::string dir = root_ + devicePath.substr(0, slash);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    std::string path = root_ + devicePath;
    // An existing file is emptied at once, so a failed write does not leave its old content. A
    // symbolic link as the last segment makes open fail.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, content);
    // close stands first so that it also runs after a failed write; its own error fails the Put as
    // well.
    return close(fd) == 0 && ok;
}

bool FileRoot::Remove(const std::string &devicePath)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (discarded_ || root_.empty() || !DeviceFiles::IsValidPath(devicePath)) {
        return false;
    }
    return unlink((root_ + devicePath).c_str()) == 0;
}

std::string FileRoot::GetFileRoot() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return discarded_ ? std::string() : root_;
}

bool FileRoot::RefusesSharedBlocks() const
{
    // Without a switch the answer is false.
    return sharedBlocksRefused_ && sharedBlocksRefused_();
}

}  // namespace Platform
}  // namespace QOVA
