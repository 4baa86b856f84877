/*
 * Turns a printf-style format with privacy markers into one text line and delivers it to standard
 * error, if echo is on, and to the registered listeners. The level functions wrap their arguments
 * for Print, which calls FormatLine and then walks the listener table under its lock. LogListener
 * adds and removes entries in that table, and LogCapture builds on it to store lines for later
 * reading.
 */
#include "plume.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>

#include "log_capture.h"

namespace QOVA {
namespace PeloraDFX {
namespace {

std::atomic<bool> g_showPrivate{false};

bool EchoFromEnvironment()
{
    const char *value = std::getenv("QOVA_LOG");
    return value != nullptr && std::strcmp(value, "stderr") == 0;
}

// A function-local static, so logging works even during static initialisation. The environment is
// read once, on first use; SetEcho overrides that value afterwards.
std::atomic<bool> &Echo()
{
    static std::atomic<bool> echo{EchoFromEnvironment()};
    return echo;
}

// The mutex guards both the id counter and the map. Ids only grow, so listeners are called in the
// order they were added.
struct Listeners {
    std::mutex mutex;
    uint64_t nextId = 1;
    std::map<uint64_t, std::function<void(const LogLine &)>> byId;
};

Listeners &GetListeners()
{
    static Listeners *listeners = new Listeners;  // never destroyed: lines may come late at exit
    return *listeners;
}

void AppendFormatted(std::string &out, const char *spec, ...)
{
    va_list args;
    va_start(args, spec);
    char small[256];
    va_list copy;
    // A va_list cannot be read twice: the copy serves the first try, the original the second.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof(small), spec, copy);
    va_end(copy);
    // vsnprintf returns the full length without the terminator, so 255 characters fit here and 256
    // need the larger buffer. An empty result or an error appends nothing.
    if (n > 0 && static_cast<size_t>(n) < sizeof(small)) {
        out.append(small, static_cast<size_t>(n));
    } else if (n > 0) {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&big[0], big.size(), spec, args);
        out.append(big.data(), static_cast<size_t>(n));
    }
    va_end(args);
}

// Formats one conversion `spec` (without marker) whose conversion character is
// `conv` and length modifier `length`, taking its argument from `args`.
void FormatOne(std::string &out, const std::string &spec, char conv, const std::string &length,
               int starWidth, int starPrecision, int stars, va_list *args)
{
    // args is a pointer, so each va_arg here also moves the caller's position on to the next
    // conversion.
    const char *s = spec.c_str();
    // The star arguments, then the value.
    auto append = [&](auto value) {
        // The spec still contains its stars, so their values must be passed before the argument,
        // in the same order.
        if (stars == 2) {
            AppendFormatted(out, s, starWidth, starPrecision, value);
        } else if (stars == 1) {
            AppendFormatted(out, s, starWidth, value);
        } else {
            AppendFormatted(out, s, value);
        }
    };
    auto appendString = [&](auto value) {
        // Passing null to %s is undefined in printf, so the replacement is written directly,
        // without width or precision.
        if (value == nullptr) {
            out += "(null)";
        } else {
            append(value);
        }
    };
#define QOVA_FORMAT_ARG(T) append(va_arg(*args, T))
    switch (conv) {
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            // The type read must match the length modifier, or this and later arguments would be
            // misread. char and short arrive promoted to int, so "h" and "hh" take the last
            // branch.
            if (length == "ll" || length == "q") {
                QOVA_FORMAT_ARG(long long);
            } else if (length == "l") {
                QOVA_FORMAT_ARG(long);
            } else if (length == "z") {
                QOVA_FORMAT_ARG(size_t);
            } else if (length == "j") {
                QOVA_FORMAT_ARG(intmax_t);
            } else if (length == "t") {
                QOVA_FORMAT_ARG(ptrdiff_t);
            } else {
                QOVA_FORMAT_ARG(int);
            }
            break;
        case 'c':
            if (length == "l") {
                QOVA_FORMAT_ARG(wint_t);
            } else {
                QOVA_FORMAT_ARG(int);
            }
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (length == "L") {
                QOVA_FORMAT_ARG(long double);
            } else {
                QOVA_FORMAT_ARG(double);
            }
            break;
        case 's':
            if (length == "l") {
                appendString(va_arg(*args, const wchar_t *));
            } else {
                appendString(va_arg(*args, const char *));
            }
            break;
        case 'p':
            QOVA_FORMAT_ARG(void *);
            break;
        default:
            break;
    }
#undef QOVA_FORMAT_ARG
}

std::string FormatLine(const char *fmt, va_list argsIn)
{
    // Works on a copy, so the caller's list stays where it was.
    va_list args;
    va_copy(args, argsIn);
    std::string out;
    const bool showPrivate = g_showPrivate.load(std::memory_order_relaxed);
    const char *p = fmt;
    while (*p != '\0') {
        if (*p != '%') {
            const char *next = std::strchr(p, '%');
            size_t n = next ? static_cast<size_t>(next - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        bool isPrivate = false;
        // The marker is skipped and never reaches spec, because vsnprintf does not know it.
        // Another word in braces is no marker: "%{foo}d" drops "%{" as an unknown conversion and
        // prints "foo}d".
        if (std::strncmp(p, "{public}", 8) == 0) {
            p += 8;
        } else if (std::strncmp(p, "{private}", 9) == 0) {
            isPrivate = true;
            p += 9;
        }
        std::string spec = "%";
        // The end test is needed: strchr also finds the terminating zero and would let the loop
        // run past the format.
        while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr) {
            spec += *p++;
        }
        int stars = 0;
        int starWidth = 0;
        int starPrecision = 0;
        if (*p == '*') {
            // Star values come before the value itself in the argument list, so they are taken as
            // they are met.
            starWidth = va_arg(args, int);
            spec += *p++;
            ++stars;
        } else {
            while (*p >= '0' && *p <= '9') {
                spec += *p++;
            }
        }
        if (*p == '.') {
            spec += *p++;
            if (*p == '*') {
                int value = va_arg(args, int);
                if (stars == 0) {
                    starWidth = value;  // only a precision star: pass it first
                } else {
                    starPrecision = value;
                }
                spec += *p++;
                ++stars;
            } else {
                while (*p >= '0' && *p <= '9') {
                    spec += *p++;
                }
            }
        }
        std::string length;
        while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) {
            length += *p++;
        }
        // A format that ends inside a conversion loses that piece; the text so far is kept.
        if (*p == '\0') {
            break;
        }
        char conv = *p++;
        // The pointer is consumed, to keep later arguments in step, but nothing is written through
        // it.
        if (conv == 'n') {
            (void)va_arg(args, void *);
            continue;
        }
        if (std::strchr("diouxXcseEfFgGaAp", conv) == nullptr) {
            continue;  // unknown conversion: dropped, its argument cannot be known
        }
        spec += length;
        spec += conv;
        std::string value;
        // Runs for private values too: taking the argument is what moves args on to the next
        // conversion.
        FormatOne(value, spec, conv, length, starWidth, starPrecision, stars, &args);
        out += (isPrivate && !showPrivate) ? std::string("<private>") : value;
    }
    va_end(args);
    return out;
}

}  // namespace

const char *PlumeLevelName(PlumeLevel level)
{
    switch (level) {
        case PlumeLevel::DEBUG: return "debug";
        case PlumeLevel::INFO: return "info";
        case PlumeLevel::WARN: return "warn";
        case PlumeLevel::ERROR: return "error";
        case PlumeLevel::FATAL: return "fatal";
    }
    // Reached for a value cast to the enum that is none of the levels.
    return "?";
}

int Plume::Print(PlumeLevel level, const PlumeLabel &label, const char *fmt, va_list args)
{
    if (fmt == nullptr) {
        return -1;
    }
    // A null tag becomes an empty one, since std::string cannot be built from null. Formatting
    // happens before the listener lock is taken.
    LogLine line{level, label.type, label.domain, label.tag ? label.tag : "", FormatLine(fmt, args)};
    if (Echo().load(std::memory_order_relaxed)) {
        // Only the low 20 bits of the domain are shown, as five hex digits: 0xD003D00 prints as
        // 03D00.
        std::fprintf(stderr, "%-5s %05X/%s: %s\n", PlumeLevelName(level), label.domain & 0xFFFFF,
                     line.tag.c_str(), line.text.c_str());
    }
    Listeners &listeners = GetListeners();
    // Held while the listeners run. A listener that logs, or that creates or destroys a
    // LogListener, would lock this mutex again on the same thread and hang.
    std::lock_guard<std::mutex> lock(listeners.mutex);
    for (auto &entry : listeners.byId) {
        entry.second(line);
    }
    return static_cast<int>(line.text.size());
}

// An ellipsis cannot be passed on, so each function opens its own va_list and hands that to Print.
#define QOVA_PLUME_LEVEL_FUNCTION(Name, Level)                          \
    int Plume::Name(const PlumeLabel &label, const char *fmt, ...)      \
    {                                                                   \
        va_list args;                                                   \
        va_start(args, fmt);                                            \
        int n = Print(PlumeLevel::Level, label, fmt, args);             \
        va_end(args);                                                   \
        return n;                                                       \
    }
QOVA_PLUME_LEVEL_FUNCTION(Debug, DEBUG)
QOVA_PLUME_LEVEL_FUNCTION(Info, INFO)
QOVA_PLUME_LEVEL_FUNCTION(Warn, WARN)
QOVA_PLUME_LEVEL_FUNCTION(Error, ERROR)
QOVA_PLUME_LEVEL_FUNCTION(Fatal, FATAL)
#undef QOVA_PLUME_LEVEL_FUNCTION

void Plume::SetShowPrivate(bool show)
{
    g_showPrivate.store(show, std::memory_order_relaxed);
}

void Plume::SetEcho(bool echo)
{
    Echo().store(echo, std::memory_order_relaxed);
}

LogListener::LogListener(std::function<void(const LogLine &)> listener)
{
    Listeners &listeners = GetListeners();
    std::lock_guard<std::mutex> lock(listeners.mutex);
    id_ = listeners.nextId++;
    listeners.byId.emplace(id_, std::move(listener));
}

LogListener::~LogListener()
{
    // Waits for a Print that is calling listeners on another thread, so the callback is not run
    // once the destructor has returned.
    Listeners &listeners = GetListeners();
    std::lock_guard<std::mutex> lock(listeners.mutex);
    listeners.byId.erase(id_);
}

// The callback uses mutex_ and lines_, which are declared before listener_: they are ready before
// it is registered and outlive its removal.
LogCapture::LogCapture()
    : listener_([this](const LogLine &line) {
          std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back(line);
      })
{
}

std::vector<LogLine> LogCapture::Lines() const
{
    // A copy is returned, so the caller can walk it while other threads go on logging.
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const auto &line : lines_) {
        texts.push_back(line.text);
    }
    return texts;
}

bool LogCapture::Has(const std::string &text) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &line : lines_) {
        if (line.text == text) {
            return true;
        }
    }
    return false;
}

bool LogCapture::HasPart(const std::string &part) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &line : lines_) {
        // An empty part matches whichever line comes first, but the answer is still false when
        // nothing was recorded.
        if (line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace PeloraDFX
}  // namespace QOVA
