#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <set>
#include <unistd.h>

#include "device_impl.h"

namespace QOVA {
namespace Platform {

namespace {
// True the first time a library file is asked for in this program.
bool FirstLoadOf(const std::string &path)
{
    static std::mutex mutex;
    static auto *loaded = new std::set<std::string>();
    std::lock_guard<std::mutex> lock(mutex);
    return loaded->insert(path).second;
}

// A copy of the file beside it, else in the temporary directory; "" when
// neither can be made.
std::string PrivateCopyOf(const std::string &path)
{
    auto slash = path.rfind('/');
    std::vector<std::string> dirs{slash == std::string::npos ? std::string(".") : path.substr(0, slash)};
    const char *tmp = getenv("TMPDIR");
    dirs.push_back(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
    int out = -1;
    std::string copy;
    for (const auto &dir : dirs) {
        std::string name = dir + "/.qova-process-XXXXXX.so";
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        out = mkstemps(buffer.data(), 3);
        if (out >= 0) {
            copy = buffer.data();
            break;
        }
    }
    if (out < 0) {
        return std::string();
    }
    int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    char chunk[1 << 16];
    while (ok) {
        ssize_t got = read(in, chunk, sizeof(chunk));
        if (got == 0) {
            break;
        }
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t put = write(out, chunk + done, static_cast<size_t>(got - done));
            if (put < 0) {
                ok = errno == EINTR;
            } else {
                done += put;
            }
        }
    }
    if (in >= 0) {
        close(in);
    }
    ok = close(out) == 0 && ok;
    if (!ok) {
        unlink(copy.c_str());
        return std::string();
    }
    return copy;
}
}  // namespace

bool LoadBundleLibrary(Process &process)
{
    if (process.loadTried) {
        return process.loaded;
    }
    process.loadTried = true;
    AbilityLoader &loader = AbilityLoader::GetInstance();
    // Every simulated process gets the library with state of its own: the
    // first load of a file in this program opens it in place, later ones a
    // private copy, whose registrations replace the earlier ones.
    std::string path = process.libraryPath;
    std::string copy;
    if (!FirstLoadOf(path)) {
        copy = PrivateCopyOf(path);
        if (copy.empty()) {
            PeloraDFX::Plume::Warn(DEVICE_LABEL, "no private copy of %{public}s: its state is shared", path.c_str());
        } else {
            path = copy;
            loader.ForgetBundle(process.bundleName);
        }
    }
    loader.BeginBundle(process.bundleName);
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    loader.EndBundle();
    if (!copy.empty()) {
        // The mapping outlives the file.
        unlink(copy.c_str());
    }
    if (handle == nullptr) {
        const char *reason = dlerror();
        PeloraDFX::Plume::Error(DEVICE_LABEL, "cannot open %{public}s: %{public}s", process.libraryPath.c_str(),
            reason != nullptr ? reason : "unknown error");
        return false;
    }
    // Never closed: the bundle's code and its objects stay valid for the
    // life of the process.
    process.loaded = true;
    process.ready.store(true);
    return true;
}
}  // namespace Platform
}  // namespace QOVA
