/*
 * Keeps a want agent's description exactly as given: the constructor moves its by-value arguments
 * into the members and checks nothing, so empty wants stay in the list.
 */
#include "want_agent_info.h"

namespace QOVA {
namespace Notification {
namespace WantAgent {

WantAgentInfo::WantAgentInfo(int requestCode, WantAgentConstant::OperationType operationType,
    WantAgentConstant::Flags flags, std::vector<std::shared_ptr<AAFwk::Want>> wants,
    std::shared_ptr<AAFwk::WantParams> extraInfo)
    : requestCode_(requestCode),
      operationType_(operationType),
      flags_(flags),
      wants_(std::move(wants)),
      extraInfo_(std::move(extraInfo))
{
}

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA
