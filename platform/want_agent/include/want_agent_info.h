// The description of a want agent: what GetWantAgent makes one from. It holds
// the wants it is given (shared, not copied); the agent copies them.
#ifndef QOVA_PLATFORM_WANT_AGENT_INFO_H
#define QOVA_PLATFORM_WANT_AGENT_INFO_H

#include <memory>
#include <vector>

#include "want.h"
#include "want_agent_constant.h"
#include "want_params.h"

namespace QOVA {
namespace Notification {
namespace WantAgent {

class WantAgentInfo {
public:
    WantAgentInfo(int requestCode, WantAgentConstant::OperationType operationType, WantAgentConstant::Flags flags,
        std::vector<std::shared_ptr<AAFwk::Want>> wants, std::shared_ptr<AAFwk::WantParams> extraInfo);

    int GetRequestCode() const { return requestCode_; }
    WantAgentConstant::OperationType GetOperationType() const { return operationType_; }
    WantAgentConstant::Flags GetFlags() const { return flags_; }
    const std::vector<std::shared_ptr<AAFwk::Want>> &GetWants() const { return wants_; }
    // May be empty.
    const std::shared_ptr<AAFwk::WantParams> &GetExtraInfo() const { return extraInfo_; }

private:
    int requestCode_;
    WantAgentConstant::OperationType operationType_;
    WantAgentConstant::Flags flags_;
    std::vector<std::shared_ptr<AAFwk::Want>> wants_;
    std::shared_ptr<AAFwk::WantParams> extraInfo_;
};

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA

#endif  // QOVA_PLATFORM_WANT_AGENT_INFO_H
