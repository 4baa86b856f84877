// Reading what was logged: a sink that records every line while it lives.
// Used by tests and by the device's command-line front end.
#ifndef QOVA_PLATFORM_LOG_CAPTURE_H
#define QOVA_PLATFORM_LOG_CAPTURE_H

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "plume.h"

namespace QOVA {
namespace PeloraDFX {

struct LogLine {
    PlumeLevel level;
    uint32_t type;
    uint32_t domain;
    std::string tag;
    std::string text;
};

// Calls `listener` for every line written from construction to destruction,
// on the writing thread. Listeners must not log.
class LogListener {
public:
    explicit LogListener(std::function<void(const LogLine &)> listener);
    ~LogListener();
    LogListener(const LogListener &) = delete;
    LogListener &operator=(const LogListener &) = delete;

private:
    uint64_t id_;
};

// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    // True when some line's text equals `text` exactly.
    bool Has(const std::string &text) const;
    // True when some line's text contains `part`.
    bool HasPart(const std::string &part) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    LogListener listener_;
};

}  // namespace PeloraDFX
}  // namespace QOVA

#endif  // QOVA_PLATFORM_LOG_CAPTURE_H
