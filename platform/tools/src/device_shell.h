// The command interpreter of the device's command line: one command a line,
// run in order on one driver, everything that happens printed as it happens.
//
// A line is words separated by blanks; a word in double quotes may hold
// blanks, and \" and \\ inside it stand for " and \. '#' at the start of a
// word begins a comment. The commands are listed by Usage().
#ifndef QOVA_TOOLS_DEVICE_SHELL_H
#define QOVA_TOOLS_DEVICE_SHELL_H

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace QOVA {
namespace PeloraDFX {
class LogListener;
}
namespace Platform {

class TestDriver;
class Printer;
struct EventMatcher;

// Exit statuses: a command failed (a wait ran out, a request was refused), or
// the input was bad (malformed command, unknown bundle or ability).
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

// False with `error` set for a dangling quote or escape.
bool SplitCommandLine(const std::string &line, std::vector<std::string> &words, std::string &error);

// The longest command line; a longer one is bad input.
constexpr size_t MAX_COMMAND_LINE = size_t{1} << 20;

enum class ReadResult { LINE, END, ERROR };
// Reads one line of `in` into `line`, without its end. A line longer than
// MAX_COMMAND_LINE is cut one byte past the limit (the rest stays unread).
// END at the end of the input; ERROR (errno in `error`) when it cannot be read.
ReadResult ReadCommandLine(FILE *in, std::string &line, int &error);

// An event code: an optional minus and decimal digits, in the int range.
bool ParseCode(const std::string &text, int &value);
// A form id: the same in the range of a 64-bit integer.
bool ParseFormId(const std::string &text, int64_t &value);
// A deadline: decimal seconds with at most three decimals ("2", "0.25"),
// above 0 (or 0 too, when `zero`) and at most a day.
bool ParseSeconds(const std::string &text, std::chrono::milliseconds &value, bool zero = false);

struct ShellOptions {
    std::string bundleDirectory;              // empty: the build's
    std::chrono::milliseconds timeout{10000};  // of every wait without its own
    bool showLog = false;                      // print the bundles' log lines too
    bool instantSleeps = false;                // the sleep clock in INSTANT mode
};

class DeviceShell {
public:
    DeviceShell(const ShellOptions &options, FILE *out);
    ~DeviceShell();

    // Runs one line; 0, EXIT_FAILED or EXIT_BAD_INPUT. `where` names the line
    // in messages ("line 3").
    int RunLine(const std::string &line, const std::string &where);
    // Waits until the device is quiet, then ends the device (its abilities stop).
    void Finish();

    static const char *Usage();

    // The driver the commands run on.
    TestDriver &Driver();

private:
    int Run(const std::vector<std::string> &words);
    int Install(const std::vector<std::string> &args);
    int ListBundles();
    int Request(const std::string &what, const std::vector<std::string> &args);
    int Publish(const std::vector<std::string> &args);
    int Wait(const std::vector<std::string> &args);
    int WaitStep(const std::vector<std::string> &args);
    int Idle(const std::vector<std::string> &args);
    int Journal();
    int Home(const std::vector<std::string> &args);
    int Kill(const std::vector<std::string> &args);
    int MissionTop(const std::vector<std::string> &args);
    int ExpectNone(const std::vector<std::string> &args);
    int Pause(const std::vector<std::string> &args);
    int Refuse(const std::vector<std::string> &args);
    // The matcher of "EVENT [data=TEXT] [code=N] [<timeKey>=SECONDS]"; false
    // (and the message printed) for bad input.
    bool ParseEventArgs(const std::vector<std::string> &args, const std::string &timeKey, EventMatcher &matcher,
        std::chrono::milliseconds &time);
    int Back();
    int Configure(const std::vector<std::string> &args);
    int PutFile(const std::vector<std::string> &args);
    int RemoveFile(const std::vector<std::string> &args);
    int FormProvider(const std::vector<std::string> &args);
    int FormUpdate(const std::vector<std::string> &args);
    // Checks that the bundle is installed and has the ability.
    bool CheckAbility(const std::string &bundle, const std::string &ability);
    int BadInput(const std::string &message);
    int Failed(const std::string &message);

    ShellOptions options_;
    std::shared_ptr<Printer> printer_;
    std::unique_ptr<PeloraDFX::LogListener> log_;  // outlives the driver
    std::unique_ptr<TestDriver> driver_;
    std::string where_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_TOOLS_DEVICE_SHELL_H
