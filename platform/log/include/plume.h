// The platform logger.
//
// One call writes one line. A line has a level, a label (type, domain, tag) and
// a text made from a printf-style format in which every conversion may carry a
// privacy marker: "%{public}s" prints the argument, "%{private}s" prints
// "<private>" unless private values are shown (SetShowPrivate). A conversion
// without a marker prints its argument. "%n" is never honoured.
//
// Lines go to the sinks of log_capture.h and, when QOVA_LOG=stderr is set in the
// environment (or SetEcho(true) was called), to standard error.
// Thread-safe; never throws.
#ifndef QOVA_PLATFORM_PLUME_H
#define QOVA_PLATFORM_PLUME_H

#include <cstdarg>
#include <cstdint>

namespace QOVA {
namespace PeloraDFX {

enum PlumeLogType : uint32_t {
    LOG_APP = 0,
    LOG_INIT = 1,
    LOG_CORE = 3,
};

enum class PlumeLevel : int {
    DEBUG = 3,
    INFO = 4,
    WARN = 5,
    ERROR = 6,
    FATAL = 7,
};

struct PlumeLabel {
    uint32_t type;
    uint32_t domain;
    const char *tag;
};

class Plume {
public:
    static int Debug(const PlumeLabel &label, const char *fmt, ...);
    static int Info(const PlumeLabel &label, const char *fmt, ...);
    static int Warn(const PlumeLabel &label, const char *fmt, ...);
    static int Error(const PlumeLabel &label, const char *fmt, ...);
    static int Fatal(const PlumeLabel &label, const char *fmt, ...);
    // Returns the number of bytes of the written text, or -1 for a null format.
    static int Print(PlumeLevel level, const PlumeLabel &label, const char *fmt, va_list args);

    static void SetShowPrivate(bool show);
    static void SetEcho(bool echo);
};

// Lower-case name of a level ("debug", "info", ...).
const char *PlumeLevelName(PlumeLevel level);

}  // namespace PeloraDFX
}  // namespace QOVA

#endif  // QOVA_PLATFORM_PLUME_H
