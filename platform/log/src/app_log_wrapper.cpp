/*
 * Holds the process-wide level that the APP_LOG macros test before formatting, and shortens source
 * paths for their prefix.
 */
#include "app_log_wrapper.h"

#include <atomic>
#include <cstring>

namespace QOVA {
namespace AppExecFwk {
namespace {
std::atomic<AppLogLevel> g_level{AppLogLevel::INFO};
// GetLogLevel returns a reference, which cannot refer into the atomic; this per-thread copy backs
// it until the thread's next call.
thread_local AppLogLevel t_levelView = AppLogLevel::INFO;
}  // namespace

bool AppLogWrapper::JudgeLevel(const AppLogLevel &level)
{
    return level >= g_level.load(std::memory_order_relaxed);
}

void AppLogWrapper::SetLogLevel(const AppLogLevel &level)
{
    g_level.store(level, std::memory_order_relaxed);
}

const AppLogLevel &AppLogWrapper::GetLogLevel()
{
    t_levelView = g_level.load(std::memory_order_relaxed);
    return t_levelView;
}

std::string AppLogWrapper::GetBriefFileName(const char *path)
{
    if (path == nullptr) {
        return "";
    }
    const char *base = std::strrchr(path, '/');
    base = (base != nullptr) ? base + 1 : path;
    // Searched after the directories are cut, so "a.b/main" gives "main"; only the last suffix
    // goes.
    const char *dot = std::strrchr(base, '.');
    return dot != nullptr ? std::string(base, static_cast<size_t>(dot - base)) : std::string(base);
}

}  // namespace AppExecFwk
}  // namespace QOVA
