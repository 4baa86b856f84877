// What the kit abilities' command subscribers and dispatchers share.
//
// A command event carries data made of a command key, an interface index and
// a case index joined by "_". A subscriber checks the event's action, parses
// the data with one of the two forms below and then, in its own source file
// (so its log lines carry its own file name), acts on the result:
//
//   KitCommand command = ParsePlainCommand(action, REQUEST_EVENT, data.GetData(), handlers_);
//   if (command.kind == KitCommand::Kind::RUN) {
//       (*command.handler)(command.apiIndex, command.caseIndex, data.GetCode());
//   } else if (command.kind == KitCommand::Kind::REJECTED) {
//       APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
//   }
//
// The terminating form adds Kind::TERMINATE, on which the subscriber calls
// TerminateAbility() on its ability when it has one.
#ifndef TALVERN_KIT_COMMAND_H
#define TALVERN_KIT_COMMAND_H

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace QOVA {
namespace AppExecFwk {

// Command key -> handler taking (interface index, case index, event code).
using KitHandlerMap = std::unordered_map<std::string, std::function<void(int, int, int)>>;
// Interface index -> the cases of that interface, by case index; each takes
// the event code.
using KitCaseTable = std::unordered_map<int, std::vector<std::function<void(int)>>>;

struct KitCommand {
    enum class Kind {
        IGNORED,    // another event, or too few parts for the plain form: no log
        RUN,        // call *handler with the indices and the event code
        TERMINATE,  // terminating form: "TerminateAbility"
        REJECTED,   // log the command error line with the whole data
    };
    Kind kind = Kind::IGNORED;
    const std::function<void(int, int, int)> *handler = nullptr;
    int apiIndex = 0;
    int caseIndex = 0;
    // REJECTED for a known key whose index is no number or lies outside the
    // int range (plain form).
    bool badIndex = false;
};

// The plain form: at least three parts, a known key, then both indices read
// as decimal integers (leading space, an optional sign, digits; what follows
// the digits is ignored). An index that is no number or lies outside the int
// range rejects the command. Parts after the third are ignored.
KitCommand ParsePlainCommand(const std::string &action, const std::string &requestEvent, const std::string &data,
    const KitHandlerMap &handlers);

// The terminating form: a known key with at least three parts runs, its
// indices read like atoi (text without leading digits gives 0; values outside
// the int range are clamped to it); otherwise a first part "TerminateAbility"
// terminates; anything else is rejected.
KitCommand ParseTerminatingCommand(const std::string &action, const std::string &requestEvent,
    const std::string &data, const KitHandlerMap &handlers);

// The first three parts of TestUtils::split(data, "_") (fewer when it has
// fewer), without making the parts after them: both forms read no more.
std::vector<std::string> SplitCommandParts(const std::string &data);

// Runs case `caseIndex` of interface `apiIndex` with `code`; false (and
// nothing run) when the table lacks either.
inline bool RunKitCase(const KitCaseTable &table, int apiIndex, int caseIndex, int code)
{
    auto cases = table.find(apiIndex);
    if (cases == table.end() || caseIndex < 0 || static_cast<size_t>(caseIndex) >= cases->second.size()) {
        return false;
    }
    cases->second[caseIndex](code);
    return true;
}

// atoi's reading with its overflow defined: leading space, an optional sign
// and digits; text without leading digits gives 0, values outside the int
// range are clamped to it.
inline int ToIntLenient(const std::string &text)
{
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_COMMAND_H
