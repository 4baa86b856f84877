// The numbers a want agent is described by.
#ifndef QOVA_PLATFORM_WANT_AGENT_CONSTANT_H
#define QOVA_PLATFORM_WANT_AGENT_CONSTANT_H

namespace QOVA {
namespace Notification {
namespace WantAgent {

class WantAgentConstant {
public:
    // What triggering the agent does. The stand-in carries out START_ABILITY
    // and START_SERVICE; it makes no agent of the others.
    enum class OperationType {
        UNKNOWN = 0,
        START_ABILITY = 1,
        START_SEVERAL_ABILITIES = 2,
        START_SERVICE = 3,
        PUBLISH_COMMON_EVENT = 4,
    };
    // How an agent relates to earlier ones of the same description. The
    // stand-in keeps no agents across calls: it only journals the value.
    enum class Flags {
        SINGLE_USE = 0,
        EXISTING_ONLY = 1,
        REPLACE_EXISTING = 2,
        UPDATE_EXISTING = 3,
        UNCHANGING = 4,
    };
};

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA

#endif  // QOVA_PLATFORM_WANT_AGENT_CONSTANT_H
