// InstallToolStatusReceiver: the form test tools' receiver of the bundle
// installer's verdict (bundle_installer_interface.h). OnFinished completes
// the key of the result code and message (code 0 and "[SUCCESS]" on
// success) on the receiver's own FormEvent, where the installing thread
// waits (TestWaitCompleted).
//
// Printed lines (standard output): "create status receiver instance" and
// "destroy status receiver instance" at construction and destruction,
// "on status notify progress is <n>", "on finished result is <code>
// <message>", "TestCompleted <name>", "TestWaitCompleted <name>".
//
// Ownership: reference counted; hold it in sptr. The installer calls it on
// its own thread while the installing thread waits.
#ifndef QOVA_STTOOLS_INSTALL_TOOL_STATUS_RECEIVER_H
#define QOVA_STTOOLS_INSTALL_TOOL_STATUS_RECEIVER_H

#include <cstdint>
#include <string>

#include "bundle_installer_interface.h"
#include "form_event.h"

namespace QOVA {
namespace STtools {

class InstallToolStatusReceiver : public AppExecFwk::StatusReceiverHost {
public:
    InstallToolStatusReceiver();
    ~InstallToolStatusReceiver() override;

    void OnStatusNotify(const int progress) override;
    void OnFinished(const int32_t resultCode, const std::string &resultMsg) override;

    static void TestCompleted(FormEvent &event, const std::string &eventName, const int code);
    static int TestWaitCompleted(FormEvent &event, const std::string eventName, const int code, const int timeout);

    FormEvent &GetEvent() { return event_; }

private:
    FormEvent event_;
};

}  // namespace STtools
}  // namespace QOVA

#endif  // QOVA_STTOOLS_INSTALL_TOOL_STATUS_RECEIVER_H
