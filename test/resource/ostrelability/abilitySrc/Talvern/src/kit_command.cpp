#include "kit_command.h"

#include <stdexcept>

namespace QOVA {
namespace AppExecFwk {
namespace {

// Plain literals: this file has no static initialiser.
constexpr char COMMAND_SEPARATOR = '_';
constexpr const char *TERMINATE_COMMAND = "TerminateAbility";
constexpr size_t COMMAND_PARTS = 3;

// std::stoi, without its exceptions: false for text that is no number or
// out of the int range.
bool ToIntStrict(const std::string &text, int &value)
{
    try {
        value = std::stoi(text);
        return true;
    } catch (const std::invalid_argument &) {
        return false;
    } catch (const std::out_of_range &) {
        return false;
    }
}

}  // namespace

std::vector<std::string> SplitCommandParts(const std::string &data)
{
    // As the split: every piece before a separator, then the last piece
    // when it is not empty or there is no separator at all.
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < COMMAND_PARTS) {
        size_t separator = data.find(COMMAND_SEPARATOR, start);
        if (separator == std::string::npos) {
            if (start == 0 || start < data.size()) {
                parts.push_back(data.substr(start));
            }
            break;
        }
        parts.push_back(data.substr(start, separator - start));
        start = separator + 1;
    }
    return parts;
}

KitCommand ParsePlainCommand(const std::string &action, const std::string &requestEvent, const std::string &data,
    const KitHandlerMap &handlers)
{
    KitCommand command;
    if (action != requestEvent) {
        return command;
    }
    std::vector<std::string> parts = SplitCommandParts(data);
    if (parts.size() < COMMAND_PARTS) {
        return command;
    }
    auto handler = handlers.find(parts[0]);
    if (handler == handlers.end()) {
        command.kind = KitCommand::Kind::REJECTED;
        return command;
    }
    if (!ToIntStrict(parts[1], command.apiIndex) || !ToIntStrict(parts[2], command.caseIndex)) {
        command.kind = KitCommand::Kind::REJECTED;
        command.badIndex = true;
        return command;
    }
    command.kind = KitCommand::Kind::RUN;
    command.handler = &handler->second;
    return command;
}

KitCommand ParseTerminatingCommand(const std::string &action, const std::string &requestEvent,
    const std::string &data, const KitHandlerMap &handlers)
{
    KitCommand command;
    if (action != requestEvent) {
        return command;
    }
    std::vector<std::string> parts = SplitCommandParts(data);
    auto handler = handlers.find(parts[0]);
    if (handler != handlers.end() && parts.size() >= COMMAND_PARTS) {
        command.kind = KitCommand::Kind::RUN;
        command.handler = &handler->second;
        command.apiIndex = ToIntLenient(parts[1]);
        command.caseIndex = ToIntLenient(parts[2]);
    } else if (parts[0] == TERMINATE_COMMAND) {
        command.kind = KitCommand::Kind::TERMINATE;
    } else {
        command.kind = KitCommand::Kind::REJECTED;
    }
    return command;
}

}  // namespace AppExecFwk
}  // namespace QOVA
