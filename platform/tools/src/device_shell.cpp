/*
 * Drives a test device from text commands and prints what happens on it. ReadCommandLine and
 * SplitCommandLine turn a stream into words; RunLine takes one line, echoes it and passes its
 * words to Run, whose tables pick the handler. Handlers call the test driver and return 0, or go
 * through BadInput or Failed, which print a message and give the exit code. Meanwhile the Printer,
 * shared with the driver and the log listener, writes events, steps, requests and log lines. The
 * driver exists from the constructor until Finish, so commands must run between the two.
 */
#include "device_shell.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include "bundle_manifest.h"
#include "device_files.h"
#include "log_capture.h"
#include "test_driver.h"
#include "want.h"

namespace QOVA {
namespace Platform {
namespace {

// Outside text printed on one line: control bytes and quotes escaped.
std::string Printable(const std::string &text)
{
    std::string out;
    // The unsigned type matters: as a negative char, a byte from 0x80 up would pass the c < 0x20
    // test. This way UTF-8 text goes through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            // A newline becomes the four characters \x0a, so text from outside cannot split an
            // output line.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Clock(std::chrono::system_clock::time_point when)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // to_time_t keeps whole seconds only, so the milliseconds come from the time point itself:
    // 1234567 ms since the epoch leave 567.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    // Fills a local struct instead of the static one of localtime. Journal calls this outside the
    // printer's lock, while other threads may be printing.
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
        static_cast<int>(millis));
    return text;
}

// The longest expect-none and pause.
constexpr std::chrono::seconds MAX_QUIET_WAIT(60);

std::string Arguments(const JournalEntry &entry)
{
    // The leading space is part of the result, so callers append it straight to the request name
    // and a request without arguments leaves no gap.
    return entry.arguments.empty() ? std::string() : " " + Printable(entry.arguments);
}

constexpr const char *NOT_A_DEVICE_PATH = "is not a device path (absolute; no empty, '.' or '..' segment)";
// "bundle/ability", the bundle alone (a call from its process's main thread
// outside any ability), or "driver".
std::string Requester(const JournalEntry &entry)
{
    if (!entry.abilityName.empty()) {
        return entry.bundleName + "/" + entry.abilityName;
    }
    return entry.bundleName.empty() ? std::string("driver") : entry.bundleName;
}

std::string Join(const std::vector<std::string> &names)
{
    std::string text;
    for (const auto &n : names) {
        text += (text.empty() ? "" : ", ") + n;
    }
    // The word for an empty list keeps messages whole, as in "(installed: none)".
    return text.empty() ? "none" : text;
}

}  // namespace

// Prints every record as it happens, one line each.
class Printer : public DriverObserver {
public:
    // The stream is borrowed and not closed here; it must stay open as long as the printer is in
    // use.
    explicit Printer(FILE *out) : out_(out) {}

    void OnEvent(const RecordedEvent &e) override
    {
        Line(e.when, "event", "#" + std::to_string(e.sequence) + " " + Printable(e.name) + " code=" +
            std::to_string(e.code) + " data=\"" + Printable(e.data) + "\" (" + std::to_string(e.receivers) +
            (e.receivers == 1 ? " subscriber)" : " subscribers)"));
    }
    void OnLifecycleStep(const LifecycleStep &s) override
    {
        Line(s.when, "step", s.bundleName + "/" + s.abilityName + " #" + std::to_string(s.instanceId) + " " +
            s.callback + " state=" + std::to_string(s.state) + " pid=" + std::to_string(s.pid));
    }
    void OnJournalEntry(const JournalEntry &j) override
    {
        Line(j.when, "request", j.request + Arguments(j) + " from " + Requester(j) + " -> " +
            DescribeResult(j.result));
    }
    void Log(const PeloraDFX::LogLine &line)
    {
        // A LogLine has no time of its own, so it is stamped when it arrives here.
        Line(std::chrono::system_clock::now(), "log", "[" + line.tag + "] " + Printable(line.text));
    }
    void Text(const std::string &text, FILE *to = nullptr)
    {
        // The same lock as in Line, even when the text goes to another stream, so command output
        // and records do not mix within a line.
        std::lock_guard<std::mutex> lock(mutex_);
        std::fprintf(to != nullptr ? to : out_, "%s\n", text.c_str());
        std::fflush(to != nullptr ? to : out_);
    }

private:
    void Line(std::chrono::system_clock::time_point when, const char *kind, const std::string &text)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The kind is padded to seven characters, the length of "request", so the texts start in
        // one column.
        std::fprintf(out_, "%s %-7s %s\n", Clock(when).c_str(), kind, text.c_str());
        // Flushed line by line, so the output is complete up to the last record even if the
        // process ends abruptly.
        std::fflush(out_);
    }

    // Log lines arrive on whichever thread wrote them, while commands print from the shell's own.
    std::mutex mutex_;
    FILE *out_;
};

namespace {
// Leading decimal digits of `text` from `at`, at most `most` of them: their
// count, and their value in `value` (stops growing past `cap`).
size_t Digits(const std::string &text, size_t at, size_t most, unsigned long long cap, unsigned long long &value)
{
    // "12.5" read from 0 gives count 2 and value 12. Without a digit both are 0, so callers must
    // look at the count to tell that from a written 0.
    size_t count = 0;
    value = 0;
    while (at + count < text.size() && count < most && text[at + count] >= '0' && text[at + count] <= '9') {
        value = std::min(cap, value * 10 + static_cast<unsigned>(text[at + count] - '0'));
        ++count;
    }
    return count;
}

constexpr unsigned long long MAX_TIMEOUT_SECONDS = 86400;
}  // namespace

namespace {
// An optional minus and decimal digits, from -(max + 1) to max.
bool ParseSigned(const std::string &text, unsigned long long max, long long &value)
{
    const bool negative = !text.empty() && text[0] == '-';
    const size_t from = negative ? 1 : 0;
    // The negative side reaches one further: with INT_MAX as max, "-2147483648" is accepted and
    // "2147483648" is not.
    const unsigned long long limit = negative ? max + 1 : max;
    unsigned long long magnitude = 0;
    size_t count = Digits(text, from, text.size(), limit + 1, magnitude);
    // The count test rejects "" and "-", and also "+5", since a plus is no digit. The length test
    // rejects trailing text, as in "12a".
    if (count == 0 || from + count != text.size() || magnitude > limit) {
        return false;
    }
    // A magnitude of max + 1 may not fit in long long, so one is taken off before the cast and
    // again after negating: 2147483648 becomes -2147483647 - 1. For "-0" the two steps cancel out
    // to 0.
    value = negative ? -static_cast<long long>(magnitude - 1) - 1 : static_cast<long long>(magnitude);
    return true;
}
}  // namespace

bool ParseCode(const std::string &text, int &value)
{
    long long parsed = 0;
    // With this bound the result fits an int, so the cast below loses nothing. On failure the
    // caller's value is left as it was.
    if (!ParseSigned(text, INT_MAX, parsed)) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool ParseFormId(const std::string &text, int64_t &value)
{
    long long parsed = 0;
    if (!ParseSigned(text, LLONG_MAX, parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseSeconds(const std::string &text, std::chrono::milliseconds &value, bool zero)
{
    unsigned long long seconds = 0;
    // Capped one above the limit: a longer number stays at 86401, which the range check below
    // rejects, and the product with 1000 cannot overflow.
    size_t whole = Digits(text, 0, text.size(), MAX_TIMEOUT_SECONDS + 1, seconds);
    // At least one digit must stand before the point, so ".5" is rejected.
    if (whole == 0) {
        return false;
    }
    unsigned long long millis = 0;
    size_t at = whole;
    if (at < text.size() && text[at] == '.') {
        unsigned long long fraction = 0;
        // Reads three decimals at most. A fourth is left over, and the length check below then
        // rejects the text; "2." fails here for want of a decimal.
        size_t decimals = Digits(text, at + 1, 3, 999, fraction);
        if (decimals == 0) {
            return false;
        }
        // Scales the fraction to milliseconds: "0.25" reads 25 with two decimals, and one more
        // step makes it 250.
        for (size_t i = decimals; i < 3; ++i) {
            fraction *= 10;
        }
        millis = fraction;
        at += 1 + decimals;
    }
    if (at != text.size()) {
        return false;
    }
    unsigned long long total = seconds * 1000 + millis;
    // Compared in milliseconds, so "86400" passes and "86400.001" does not. Zero passes only when
    // the caller asked for it, as Pause does.
    if ((total == 0 && !zero) || total > MAX_TIMEOUT_SECONDS * 1000) {
        return false;
    }
    value = std::chrono::milliseconds(static_cast<long long>(total));
    return true;
}

ReadResult ReadCommandLine(FILE *in, std::string &line, int &error)
{
    line.clear();
    // Tells an empty line from the end of input: a last line without a newline is still returned,
    // and END comes only when nothing was read.
    bool any = false;
    for (;;) {
        // Kept as an int, since EOF must stay distinct from every byte value.
        int c = std::getc(in);
        if (c == EOF) {
            if (std::ferror(in)) {
                // Taken at once, before another library call can change errno.
                error = errno;
                return ReadResult::ERROR;
            }
            return any ? ReadResult::LINE : ReadResult::END;
        }
        any = true;
        if (c == '\n') {
            return ReadResult::LINE;
        }
        line += static_cast<char>(c);
        // Stops one byte over the limit, which bounds the memory used and lets RunLine see that
        // the line is too long.
        if (line.size() > MAX_COMMAND_LINE) {
            return ReadResult::LINE;
        }
    }
}

bool SplitCommandLine(const std::string &line, std::vector<std::string> &words, std::string &error)
{
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        // A '#' starts a comment only where a word would begin; in "a#b" it is an ordinary
        // character.
        if (i >= line.size() || line[i] == '#') {
            break;
        }
        std::string word;
        // Quotes count only at the start of a word. To pass a space in an event's data the whole
        // word is quoted, as in "data=x y"; data="x y" would give two words, quotes included.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash makes the next character literal, which allows quotes and
                // backslashes inside a quoted word. There are no other escapes: \n gives the
                // letter n.
                if (c == '\\') {
                    if (i >= line.size()) {
                        break;
                    }
                    c = line[i++];
                }
                word += c;
            }
            // Also reached when the line ends right after a backslash.
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        // A quoted empty word is kept, so put-file can be given an empty text.
        words.push_back(word);
    }
    return true;
}

DeviceShell::DeviceShell(const ShellOptions &options, FILE *out)
    : options_(options), printer_(std::make_shared<Printer>(out))
{
    if (options_.showLog) {
        // The callback holds its own reference to the printer, so the printer lives at least as
        // long as the listener.
        auto printer = printer_;
        // Registered before the driver is built, so log lines from its start-up are shown too. The
        // callback runs under the logger's lock, so the printer must not log.
        log_ = std::make_unique<PeloraDFX::LogListener>([printer](const PeloraDFX::LogLine &line) {
            if (line.level >= PeloraDFX::PlumeLevel::INFO) {
                printer->Log(line);
            }
        });
    }
    driver_ = std::make_unique<TestDriver>(printer_);
    // Set before any command runs, so the chosen mode holds for the whole session.
    if (options_.instantSleeps) {
        driver_->SetSleepMode(AppExecFwk::SleepClock::Mode::INSTANT);
    }
    // No command looks back past the cursor.
    driver_->ReleasePassedEvents();
}

DeviceShell::~DeviceShell()
{
    // Harmless after an explicit Finish, which leaves no driver behind.
    Finish();
}

TestDriver &DeviceShell::Driver()
{
    // Valid until Finish: after that there is no driver to refer to.
    return *driver_;
}

const char *DeviceShell::Usage()
{
    // The text repeats facts kept elsewhere: the command names in Run, the refusal names in
    // Refuse, and the limits for time and line length. A change there needs one here.
    return "commands, one a line ('#' starts a comment):\n"
           "  install [NAME ...]                 install built bundles (by deliverable or bundle name; none: all)\n"
           "  bundles                            list the installed bundles and their abilities\n"
           "  start BUNDLE ABILITY [KEY=VALUE ...] [KEY[]=VALUE ...]\n"
           "                                     start a page or service: string parameters, and string arrays\n"
           "                                     (each KEY[]=VALUE appends VALUE to the array KEY, in order)\n"
           "  stop BUNDLE ABILITY                stop a service\n"
           "  terminate BUNDLE ABILITY           terminate an ability\n"
           "  connect BUNDLE ABILITY [KEY=VALUE ...]  connect to a service (a new driver connection)\n"
           "  disconnect BUNDLE ABILITY          end every driver connection to the service\n"
           "  home                               bring the home screen to the front\n"
           "  kill BUNDLE                        end the bundle's process (its abilities get \"Killed\")\n"
           "  mission-top BUNDLE ABILITY         bring the mission of the ability's newest page (running or\n"
           "                                     kept) to the front\n"
           "  publish EVENT [CODE [DATA]]        publish a command event\n"
           "  wait EVENT [data=TEXT] [code=N] [timeout=SECONDS]\n"
           "                                     wait for the next such event (after the last one waited for)\n"
           "  wait-step BUNDLE ABILITY CALLBACK [timeout=SECONDS]\n"
           "                                     wait for the next such lifecycle step (OnStart, OnActive, OnStop,\n"
           "                                     ...: after the last step waited for and the last event waited for)\n"
           "  idle [timeout=SECONDS]             wait until the device and the events are quiet\n"
           "  expect-none EVENT [data=TEXT] [code=N] [for=SECONDS]\n"
           "                                     fail if such an event comes after the last one waited for,\n"
           "                                     already or within the time (default 1, at most 60)\n"
           "  pause SECONDS                      wait that long, 0 to 60 (the driver, not the clock)\n"
           "  refuse NAME on|off                 a refusal switch of the device: process-info, start-ability,\n"
           "                                     data-ability-helper, want-agent, form-request, connect-ability,\n"
           "                                     shared-block\n"
           "  journal                            print the device's journal of requests\n"
           "  back                               press the back key: the page in front gets OnBackPressed\n"
           "  configure KEY=VALUE ...            update the configuration (qova.system.language, ...)\n"
           "                                     of every running ability\n"
           "  put-file DEVICE_PATH [TEXT]        write a device file (TEXT as given; none: an empty file)\n"
           "  form-provider BUNDLE ABILITY CALL  call a form provider as the platform does (connect, call,\n"
           "                                     disconnect); CALL: create ID|-, update ID, trigger ID MESSAGE,\n"
           "                                     cast ID, delete ID, visibility ID=VALUE ... (create: ID is the\n"
           "                                     form-identity text, - for none; else ID a 64-bit number)\n"
           "  form-update FORMID                 the form's provider gets OnUpdate, then every callback of it\n"
           "  remove-file DEVICE_PATH            remove a device file\n"
           "CODE and N: an optional minus and decimal digits, in the int range. SECONDS: decimal seconds\n"
           "above 0 with at most three decimals (2, 0.25), at most a day. A line holds at most 1 MiB.\n";
}

int DeviceShell::RunLine(const std::string &line, const std::string &where)
{
    // Remembered for the whole command: BadInput and Failed put it in front of their messages.
    where_ = where;
    // Checked before splitting, so an oversized line is not taken apart or echoed.
    if (line.size() > MAX_COMMAND_LINE) {
        return BadInput("command line longer than 1 MiB");
    }
    std::vector<std::string> words;
    std::string error;
    if (!SplitCommandLine(line, words, error)) {
        return BadInput(error);
    }
    // Blank lines and pure comments succeed without an echo.
    if (words.empty()) {
        return 0;
    }
    // Echoed before the command runs, so the records it causes appear below it. A line that cannot
    // be split shows only its error.
    printer_->Text("> " + Printable(line));
    return Run(words);
}

int DeviceShell::Run(const std::vector<std::string> &words)
{
    // There must be at least one word; RunLine returns early when there is none.
    const std::string &command = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    struct Plain {
        const char *name;
        int (DeviceShell::*run)();
    };
    static constexpr Plain PLAIN[] = {
        {"bundles", &DeviceShell::ListBundles},
        {"journal", &DeviceShell::Journal},
        {"back", &DeviceShell::Back},
    };
    // These handlers take no parameters, so the argument check is made here for them.
    for (const auto &row : PLAIN) {
        if (command == row.name) {
            return args.empty() ? (this->*row.run)() : BadInput("'" + command + "' takes no arguments");
        }
    }
    // These five share one argument form, BUNDLE ABILITY, so Request handles them together and
    // picks the driver call by name.
    for (const char *request : {"start", "stop", "terminate", "connect", "disconnect"}) {
        if (command == request) {
            return Request(command, args);
        }
    }
    struct WithArguments {
        const char *name;
        int (DeviceShell::*run)(const std::vector<std::string> &);
    };
    static constexpr WithArguments COMMANDS[] = {
        {"install", &DeviceShell::Install},
        {"publish", &DeviceShell::Publish},
        {"wait", &DeviceShell::Wait},
        {"wait-step", &DeviceShell::WaitStep},
        {"idle", &DeviceShell::Idle},
        {"home", &DeviceShell::Home},
        {"kill", &DeviceShell::Kill},
        {"mission-top", &DeviceShell::MissionTop},
        {"expect-none", &DeviceShell::ExpectNone},
        {"pause", &DeviceShell::Pause},
        {"refuse", &DeviceShell::Refuse},
        {"configure", &DeviceShell::Configure},
        {"put-file", &DeviceShell::PutFile},
        {"remove-file", &DeviceShell::RemoveFile},
        {"form-provider", &DeviceShell::FormProvider},
        {"form-update", &DeviceShell::FormUpdate},
    };
    for (const auto &row : COMMANDS) {
        if (command == row.name) {
            return (this->*row.run)(args);
        }
    }
    return BadInput("unknown command '" + Printable(command) + "'");
}

int DeviceShell::Install(const std::vector<std::string> &args)
{
    std::string error;
    // No names means everything built in the bundle directory.
    if (args.empty()) {
        if (!driver_->InstallAllBuilt(options_.bundleDirectory, &error)) {
            return BadInput(error);
        }
        return 0;
    }
    for (const auto &name : args) {
        // Stops at the first bundle that fails; those installed before it stay installed.
        if (driver_->InstallBuilt(name, options_.bundleDirectory, &error) != ERR_OK) {
            return BadInput(error);
        }
    }
    return 0;
}

int DeviceShell::ListBundles()
{
    for (const auto &bundle : driver_->GetDevice().GetInstalledBundles()) {
        printer_->Text("  " + bundle.bundleName + " (lib" + bundle.deliverable + ".so)");
        for (const auto &ability : bundle.abilities) {
            printer_->Text(std::string("    ") + ability.name + " " + AbilityTypeName(ability.type) +
                (ability.visible ? "" : " invisible") + " " + LaunchModeName(ability.launchMode) +
                (ability.uri ? " uri=" + Printable(*ability.uri) : ""));
        }
        for (const auto &form : bundle.forms) {
            printer_->Text("    form " + form.abilityName + " " + form.moduleName + " " + form.formName + " " +
                FormDimensionsText(form.dimensions));
        }
    }
    return 0;
}

bool DeviceShell::CheckAbility(const std::string &bundleName, const std::string &abilityName)
{
    // Collects the other bundles' names along the way, for the message when the wanted one is not
    // found.
    std::vector<std::string> bundles;
    for (const auto &bundle : driver_->GetDevice().GetInstalledBundles()) {
        if (bundle.bundleName != bundleName) {
            bundles.push_back(bundle.bundleName);
            continue;
        }
        if (bundle.FindAbility(abilityName) != nullptr) {
            return true;
        }
        // The bundle exists but the ability does not, so the message lists the names that would
        // have worked.
        std::vector<std::string> abilities;
        for (const auto &a : bundle.abilities) {
            abilities.push_back(a.name);
        }
        BadInput("bundle '" + bundleName + "' has no ability '" + Printable(abilityName) + "' (abilities: " +
            Join(abilities) + ")");
        return false;
    }
    // Reached only when no installed bundle matched. The message is printed here, so callers just
    // return EXIT_BAD_INPUT.
    BadInput("unknown bundle '" + Printable(bundleName) + "' (installed: " + Join(bundles) + ")");
    return false;
}

int DeviceShell::Request(const std::string &what, const std::vector<std::string> &args)
{
    const bool withParams = what == "start" || what == "connect";
    // Only start and connect accept words after the first two.
    if (args.size() < 2 || (!withParams && args.size() != 2)) {
        return BadInput("usage: " + what + " BUNDLE ABILITY" + (withParams ? " [KEY=VALUE ...]" : ""));
    }
    std::map<std::string, std::string> params;
    // KEY[]=VALUE words: the arrays, elements in word order.
    std::map<std::string, std::vector<std::string>> arrays;
    for (size_t i = 2; i < args.size(); ++i) {
        // Splits at the first '=', so the value may contain more of them: "a=b=c" gives key a and
        // value b=c. "a=" gives an empty value, and "=b" is rejected.
        size_t eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            return BadInput(what + " parameter '" + Printable(args[i]) + "' is not KEY=VALUE");
        }
        // For "list[]=x" the '=' is at 6 and the brackets are at 4, so the key is "list". The eq
        // >= 2 test keeps the subtraction from wrapping around.
        if (eq >= 2 && args[i].compare(eq - 2, 2, "[]") == 0) {
            if (eq == 2) {
                return BadInput("start parameter '" + Printable(args[i]) + "' has no key before []=");
            }
            arrays[args[i].substr(0, eq - 2)].push_back(args[i].substr(eq + 1));
            continue;
        }
        // A key given twice keeps its last value.
        params[args[i].substr(0, eq)] = args[i].substr(eq + 1);
    }
    // Checked once all words are read, so the conflict is found whichever form came first.
    for (const auto &array : arrays) {
        if (params.count(array.first) != 0) {
            return BadInput("start parameter '" + Printable(array.first) + "' is given as a string and as an array");
        }
    }
    // Catches a mistyped name as bad input, before any request reaches the device.
    if (!CheckAbility(args[0], args[1])) {
        return EXIT_BAD_INPUT;
    }
    ErrCode result;
    if (what == "start") {
        AAFwk::Want want;
        want.SetElementName(args[0], args[1]);
        for (const auto &param : params) {
            want.SetParam(param.first, param.second);
        }
        for (const auto &array : arrays) {
            want.SetParam(array.first, array.second);
        }
        result = driver_->StartAbility(want);
    } else if (what == "stop") {
        result = driver_->StopService(args[0], args[1]);
    } else if (what == "connect") {
        result = driver_->ConnectAbility(args[0], args[1], params);
    } else if (what == "disconnect") {
        result = driver_->DisconnectAbility(args[0], args[1]);
    } else {
        // Terminate is the one name left, as Run passes no other command here.
        result = driver_->TerminateAbility(args[0], args[1]);
    }
    if (result != ERR_OK) {
        return Failed(what + " " + args[0] + " " + args[1] + ": " + DescribeResult(result));
    }
    return 0;
}

int DeviceShell::Publish(const std::vector<std::string> &args)
{
    if (args.empty() || args.size() > 3 || args[0].empty()) {
        return BadInput("usage: publish EVENT [CODE [DATA]]");
    }
    int code = 0;
    // The code comes before the data, so data can only be given together with a code. Left out,
    // they are 0 and an empty text.
    if (args.size() >= 2 && !ParseCode(args[1], code)) {
        return BadInput("code '" + Printable(args[1]) + "' is not a whole number");
    }
    if (!driver_->Publish(args[0], code, args.size() == 3 ? args[2] : "")) {
        return Failed("publish " + Printable(args[0]) + " was refused");
    }
    return 0;
}

bool DeviceShell::ParseEventArgs(const std::vector<std::string> &args, const std::string &timeKey,
    EventMatcher &matcher, std::chrono::milliseconds &time)
{
    // There must be an event name in args[0]; both callers check that first.
    matcher.name = args[0];
    const std::string timePrefix = timeKey + "=";
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string &a = args[i];
        // rfind with position 0 tests only the start of the word, so "data=" inside a value is not
        // taken for the key.
        if (a.rfind("data=", 0) == 0) {
            matcher.data = a.substr(5);
        } else if (a.rfind("code=", 0) == 0) {
            int code = 0;
            if (!ParseCode(a.substr(5), code)) {
                BadInput("code in '" + Printable(a) + "' is not a whole number");
                return false;
            }
            matcher.code = code;
        } else if (a.rfind(timePrefix, 0) == 0) {
            // Writes the caller's time only when the key is present and valid, so the default set
            // beforehand otherwise stays.
            if (!ParseSeconds(a.substr(timePrefix.size()), time)) {
                BadInput(timeKey + " in '" + Printable(a) + "' is not a number of seconds");
                return false;
            }
        } else {
            BadInput("'" + Printable(a) + "' is not data=, code= or " + timePrefix);
            return false;
        }
    }
    return true;
}

int DeviceShell::Wait(const std::vector<std::string> &args)
{
    if (args.empty() || args[0].empty()) {
        return BadInput("usage: wait EVENT [data=TEXT] [code=N] [timeout=SECONDS]");
    }
    EventMatcher matcher;
    // The session's timeout applies unless the command gives its own.
    auto timeout = options_.timeout;
    if (!ParseEventArgs(args, "timeout", matcher, timeout)) {
        return EXIT_BAD_INPUT;
    }
    auto found = driver_->WaitForNext(matcher, timeout);
    if (!found) {
        // Shown in seconds and cut to five characters: 2500 ms gives "2.500000", printed as
        // "2.500".
        return Failed("no event " + Printable(matcher.Describe()) + " within " +
            std::to_string(timeout.count() / 1000.0).substr(0, 5) + " s");
    }
    printer_->Text("  got event #" + std::to_string(found->sequence));
    return 0;
}

int DeviceShell::WaitStep(const std::vector<std::string> &args)
{
    if (args.size() < 3 || args.size() > 4) {
        return BadInput("usage: wait-step BUNDLE ABILITY CALLBACK [timeout=SECONDS]");
    }
    auto timeout = options_.timeout;
    // The 8 is the length of "timeout=". ParseSeconds replaces the default only if the rest is a
    // valid time.
    if (args.size() == 4 && (args[3].rfind("timeout=", 0) != 0 || !ParseSeconds(args[3].substr(8), timeout))) {
        return BadInput("'" + Printable(args[3]) + "' is not timeout=SECONDS");
    }
    // A wrong name fails at once instead of after the full timeout.
    if (!CheckAbility(args[0], args[1])) {
        return EXIT_BAD_INPUT;
    }
    StepMatcher matcher{args[0], args[1], args[2]};
    if (!driver_->WaitForNextStep(matcher, timeout)) {
        return Failed("no step " + Printable(matcher.Describe()) + " within the deadline");
    }
    return 0;
}

int DeviceShell::Idle(const std::vector<std::string> &args)
{
    auto timeout = options_.timeout;
    // The condition also does the parsing: with one valid argument, timeout holds the new value
    // afterwards.
    if (args.size() > 1 ||
        (args.size() == 1 && (args[0].rfind("timeout=", 0) != 0 || !ParseSeconds(args[0].substr(8), timeout)))) {
        return BadInput("usage: idle [timeout=SECONDS]");
    }
    if (!driver_->WaitIdle(timeout)) {
        return Failed("the device did not become idle within the deadline");
    }
    return 0;
}

int DeviceShell::ExpectNone(const std::vector<std::string> &args)
{
    if (args.empty() || args[0].empty()) {
        return BadInput("usage: expect-none EVENT [data=TEXT] [code=N] [for=SECONDS]");
    }
    EventMatcher matcher;
    // One second when no for= is given.
    std::chrono::milliseconds quiet(1000);
    if (!ParseEventArgs(args, "for", matcher, quiet)) {
        return EXIT_BAD_INPUT;
    }
    // ParseSeconds allows up to a day, so the shorter limit is checked here.
    if (quiet > MAX_QUIET_WAIT) {
        return BadInput("expect-none waits at most 60 seconds");
    }
    // The cursor stays where the last wait left it.
    auto found = driver_->WaitForEvent(matcher, quiet, driver_->Cursor());
    // Finding the event is the failure. Events that came after the cursor but before this command
    // count as well.
    if (found) {
        return Failed("event " + Printable(matcher.Describe()) + " came (#" + std::to_string(found->sequence) + ")");
    }
    return 0;
}

int DeviceShell::Pause(const std::vector<std::string> &args)
{
    std::chrono::milliseconds length(0);
    // The last argument of ParseSeconds permits "0", which waits refuse as a timeout.
    if (args.size() != 1 || !ParseSeconds(args[0], length, true) || length > MAX_QUIET_WAIT) {
        return BadInput("usage: pause SECONDS (0 to 60)");
    }
    // A real sleep of this thread, unaffected by the instant sleep mode chosen for the device.
    std::this_thread::sleep_for(length);
    return 0;
}

int DeviceShell::Home(const std::vector<std::string> &args)
{
    if (!args.empty()) {
        return BadInput("'home' takes no arguments");
    }
    ErrCode result = driver_->GoHome();
    if (result != ERR_OK) {
        return Failed("home: " + DescribeResult(result));
    }
    return 0;
}

int DeviceShell::Kill(const std::vector<std::string> &args)
{
    if (args.size() != 1) {
        return BadInput("usage: kill BUNDLE");
    }
    // The home screen is no installed bundle: the device refuses it.
    if (args[0] != "com.qova.launcher" && !driver_->GetDevice().IsInstalled(args[0])) {
        std::vector<std::string> bundles;
        for (const auto &bundle : driver_->GetDevice().GetInstalledBundles()) {
            bundles.push_back(bundle.bundleName);
        }
        return BadInput("unknown bundle '" + Printable(args[0]) + "' (installed: " + Join(bundles) + ")");
    }
    // The launcher's name skips the check above, so a refusal is reported as a failed command and
    // not as an unknown bundle.
    ErrCode result = driver_->KillProcess(args[0]);
    if (result != ERR_OK) {
        return Failed("kill " + args[0] + ": " + DescribeResult(result));
    }
    return 0;
}

int DeviceShell::MissionTop(const std::vector<std::string> &args)
{
    if (args.size() != 2) {
        return BadInput("usage: mission-top BUNDLE ABILITY");
    }
    if (!CheckAbility(args[0], args[1])) {
        return EXIT_BAD_INPUT;
    }
    ErrCode result = driver_->MoveMissionToTop(args[0], args[1]);
    // CheckAbility has already found the ability among the installed ones, so here this code means
    // that it has no page, and the message says so.
    if (result == AppExecFwk::ERR_ABILITY_NOT_FOUND) {
        return Failed("mission-top " + args[0] + " " + args[1] + ": the ability has no page");
    }
    if (result != ERR_OK) {
        return Failed("mission-top " + args[0] + " " + args[1] + ": " + DescribeResult(result));
    }
    return 0;
}

int DeviceShell::Refuse(const std::vector<std::string> &args)
{
    Refusal refusal;
    // RefusalByName also fills in refusal, which is used only if every test passes. Anything but
    // the exact words on and off is rejected.
    if (args.size() != 2 || !RefusalByName(args[0], refusal) || (args[1] != "on" && args[1] != "off")) {
        return BadInput("usage: refuse NAME on|off (NAME: process-info, start-ability, data-ability-helper, "
            "want-agent, form-request, connect-ability, shared-block)");
    }
    driver_->GetDevice().SetRefusal(refusal, args[1] == "on");
    return 0;
}

int DeviceShell::Journal()
{
    // Prints the whole journal each time, oldest or newest first as the driver hands it over.
    for (const auto &j : driver_->Journal()) {
        printer_->Text("  " + std::to_string(j.sequence) + " " + Clock(j.when) + " " + j.request + Arguments(j) +
            " from " + Requester(j) + " -> " + DescribeResult(j.result));
    }
    return 0;
}

int DeviceShell::Back()
{
    ErrCode result = driver_->PressBack();
    if (result != ERR_OK) {
        return Failed("back: " + DescribeResult(result));
    }
    return 0;
}

int DeviceShell::Configure(const std::vector<std::string> &args)
{
    if (args.empty()) {
        return BadInput("usage: configure KEY=VALUE ...");
    }
    std::map<std::string, std::string> items;
    for (const auto &arg : args) {
        size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            return BadInput("configuration item '" + Printable(arg) + "' is not KEY=VALUE");
        }
        // A repeated key keeps its last value. All items are parsed before the update, so one bad
        // item means that none is applied.
        items[arg.substr(0, eq)] = arg.substr(eq + 1);
    }
    ErrCode result = driver_->UpdateConfiguration(items);
    if (result != ERR_OK) {
        return Failed("configure: " + DescribeResult(result));
    }
    return 0;
}

int DeviceShell::PutFile(const std::vector<std::string> &args)
{
    if (args.empty() || args.size() > 2) {
        return BadInput("usage: put-file DEVICE_PATH [TEXT]");
    }
    // A malformed path is bad input, while a well-formed one that cannot be written counts as a
    // failure of the command.
    if (!AppExecFwk::DeviceFiles::IsValidPath(args[0])) {
        return BadInput("'" + Printable(args[0]) + "' " + NOT_A_DEVICE_PATH);
    }
    if (!driver_->PutFile(args[0], args.size() == 2 ? args[1] : std::string())) {
        return Failed("cannot write " + Printable(args[0]));
    }
    return 0;
}

int DeviceShell::RemoveFile(const std::vector<std::string> &args)
{
    if (args.size() != 1) {
        return BadInput("usage: remove-file DEVICE_PATH");
    }
    if (!AppExecFwk::DeviceFiles::IsValidPath(args[0])) {
        return BadInput("'" + Printable(args[0]) + "' " + NOT_A_DEVICE_PATH);
    }
    // Removing a file that is not there fails, so a script notices a wrong path.
    if (!driver_->RemoveFile(args[0])) {
        return Failed("no file " + Printable(args[0]));
    }
    return 0;
}

int DeviceShell::FormProvider(const std::vector<std::string> &args)
{
    using Kind = AppExecFwk::FormProviderRequest::Kind;
    static constexpr const char *USAGE = "usage: form-provider BUNDLE ABILITY create ID|-|update ID|"
        "trigger ID MESSAGE|cast ID|delete ID|visibility ID=VALUE ...";
    if (args.size() < 3) {
        return BadInput(USAGE);
    }
    struct Call {
        const char *name;
        Kind kind;
        size_t arguments;  // after the call's name; visibility: any number
    };
    static constexpr Call CALLS[] = {
        {"create", Kind::CREATE, 1}, {"update", Kind::UPDATE, 1}, {"trigger", Kind::TRIGGER_EVENT, 2},
        {"cast", Kind::CAST_TO_NORMAL, 1}, {"delete", Kind::DELETE, 1}, {"visibility", Kind::VISIBILITY, 0},
    };
    const Call *call = nullptr;
    for (const auto &row : CALLS) {
        if (args[2] == row.name) {
            call = &row;
        }
    }
    // The words after bundle, ability and call name. "B A trigger 7 hi" has five in all, so 2 are
    // given, as the table asks.
    const size_t given = args.size() - 3;
    // This check is what makes reading args[3], and args[4] for trigger, valid further down.
    if (call == nullptr || (call->kind != Kind::VISIBILITY && given != call->arguments)) {
        return BadInput(USAGE);
    }
    AppExecFwk::FormProviderRequest request;
    request.kind = call->kind;
    if (call->kind == Kind::CREATE) {
        // A dash leaves the identity unset, which differs from passing some text.
        if (args[3] != "-") {
            request.identity = args[3];
        }
    } else if (call->kind == Kind::VISIBILITY) {
        for (size_t i = 3; i < args.size(); ++i) {
            size_t eq = args[i].find('=');
            int64_t formId = 0;
            int value = 0;
            // "12=1" sets form 12 to 1. An empty id or value has no digits and is rejected; a
            // repeated id keeps its last value.
            if (eq == std::string::npos || !ParseFormId(args[i].substr(0, eq), formId) ||
                !ParseCode(args[i].substr(eq + 1), value)) {
                return BadInput("visibility entry '" + Printable(args[i]) + "' is not ID=VALUE");
            }
            request.visibility[formId] = value;
        }
    } else if (!ParseFormId(args[3], request.formId)) {
        return BadInput("form id '" + Printable(args[3]) + "' is not a 64-bit whole number");
    }
    if (call->kind == Kind::TRIGGER_EVENT) {
        request.message = args[4];
    }
    // Comes after the syntax checks, so a malformed call is reported first even when the names are
    // wrong too.
    if (!CheckAbility(args[0], args[1])) {
        return EXIT_BAD_INPUT;
    }
    auto reply = driver_->CallFormProvider(args[0], args[1], request);
    if (reply.result != ERR_OK) {
        return Failed("form-provider " + args[0] + " " + args[1] + " " + args[2] + ": " +
            DescribeResult(reply.result));
    }
    printer_->Text("  form-provider ok");
    // Only create prints the form data from the reply.
    if (call->kind == Kind::CREATE) {
        printer_->Text("  form data \"" + Printable(reply.info.GetFormDataString()) + "\"");
    }
    return 0;
}

int DeviceShell::FormUpdate(const std::vector<std::string> &args)
{
    int64_t formId = 0;
    if (args.size() != 1) {
        return BadInput("usage: form-update FORMID");
    }
    // Checked here, so that only a parsed id reaches the driver and a malformed one counts as bad
    // input.
    if (!ParseFormId(args[0], formId)) {
        return BadInput("form id '" + Printable(args[0]) + "' is not a 64-bit whole number");
    }
    ErrCode result = driver_->UpdateForm(formId);
    if (result != ERR_OK) {
        return Failed("form-update " + args[0] + ": " + DescribeResult(result));
    }
    return 0;
}

void DeviceShell::Finish()
{
    // Makes a second call do nothing, so it may be called directly and then again by the
    // destructor.
    if (!driver_) {
        return;
    }
    // Gives work still running time to end. The result is ignored: the device is stopped even if
    // it never became idle.
    driver_->WaitIdle(options_.timeout);
    // Printed before the driver goes, so records made while it shuts down appear after this mark.
    printer_->Text("> (end: the device stops)");
    driver_.reset();
}

int DeviceShell::BadInput(const std::string &message)
{
    // For commands that cannot be carried out as written. The message goes to standard error,
    // apart from the command output, and the returned code can be passed straight on by the
    // handler.
    printer_->Text("error: " + where_ + ": " + message, stderr);
    return EXIT_BAD_INPUT;
}

int DeviceShell::Failed(const std::string &message)
{
    // For well-formed commands that the device refused or whose expectation was not met; the
    // separate code lets a caller tell the two cases apart.
    printer_->Text("failed: " + where_ + ": " + message, stderr);
    return EXIT_FAILED;
}

}  // namespace Platform
}  // namespace QOVA
