/*
 * Prints the course of an installation and turns its verdict into a completion that a waiting
 * thread can meet. The waiting side must use the same event, message and code as the finishing
 * side, as these form the key.
 */
#include "install_tool_status_receiver.h"

#include "form_tools_log.h"
#include "system_test_form_util.h"

namespace QOVA {
namespace STtools {

InstallToolStatusReceiver::InstallToolStatusReceiver()
{
    PrintLine("create status receiver instance");
}

InstallToolStatusReceiver::~InstallToolStatusReceiver()
{
    PrintLine("destroy status receiver instance");
}

void InstallToolStatusReceiver::OnStatusNotify(const int progress)
{
    PrintLine("on status notify progress is " + std::to_string(progress));
}

void InstallToolStatusReceiver::OnFinished(const int32_t resultCode, const std::string &resultMsg)
{
    PrintLine("on finished result is " + std::to_string(resultCode) + " " + resultMsg);
    // The message serves as the event name: code 0 with "[SUCCESS]" completes "0[SUCCESS]", which
    // ends a wait for just that key.
    TestCompleted(event_, resultMsg, resultCode);
}

void InstallToolStatusReceiver::TestCompleted(FormEvent &event, const std::string &eventName, const int code)
{
    PrintLine("TestCompleted " + eventName);
    SystemTestFormUtil::Completed(event, eventName, code);
}

int InstallToolStatusReceiver::TestWaitCompleted(FormEvent &event, const std::string eventName, const int code,
    const int timeout)
{
    PrintLine("TestWaitCompleted " + eventName);
    return SystemTestFormUtil::WaitCompleted(event, eventName, code, timeout);
}

}  // namespace STtools
}  // namespace QOVA
