// The error-test page: the single-start step of the lifecycle pages without
// any common event. It subscribes to nothing and publishes nothing; the
// driver sees it only through the platform (its lifecycle steps, its
// requests, the pages it starts).
//
//  - OnStart reads "shouldReturn", "targetBundle" and "targetAbility" from
//    its want (before its log line), logs, calls the base;
//  - OnActive logs, calls the base, starts the two target strings whole
//    when both are set (handing on "shouldReturn" only) and asks for its own
//    end when its name occurs in "shouldReturn". The strings are never
//    cleared: every activation of the instance does it again;
//  - OnStop, OnInactive and OnBackground log and call the base. Init,
//    OnForeground and OnNewWant are the base's.
// Log lines: the row's tag (type 3, domain 0xD002200), the row's source
// name, "onStart"/"onStop" spelled with a lower-case "on".
//
// Each page class derives from ErrorTestPage<ROW>, ROW its constexpr
// ErrorTestPageDescription. Free of the common-event library.
#ifndef OSTREL_TOOLS_ERROR_TEST_PAGE_H
#define OSTREL_TOOLS_ERROR_TEST_PAGE_H

#include <string>

#include "ability.h"
#include "lifecycle_steps.h"
#include "page_log.h"
#include "page_registration.h"

namespace QOVA {
namespace AppExecFwk {

struct ErrorTestPageDescription {
    const char *name;    // class name = registered name, used in log texts
    const char *source;  // the page's brief source name, in the log prefix
    const char *tag;     // the bundle's log tag
};

template <const ErrorTestPageDescription &D>
class ErrorTestPage : public Ability {
public:
    ~ErrorTestPage() override = default;

    void OnStart(const AAFwk::Want &want) override
    {
        LifecycleSteps::ReadWantInfo(want, shouldReturn, targetBundle, targetAbility);
        LogStep(__FUNCTION__, __LINE__, "onStart");
        Ability::OnStart(want);
    }

    void OnStop() override
    {
        LogStep(__FUNCTION__, __LINE__, "onStop");
        Ability::OnStop();
    }

    void OnActive() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnActive");
        Ability::OnActive();
        LifecycleSteps::StartSingle(*this, shouldReturn, targetBundle, targetAbility);
        LifecycleSteps::TerminateIfNamed(*this, shouldReturn);
    }

    void OnInactive() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnInactive");
        Ability::OnInactive();
    }

    void OnBackground() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnBackground");
        Ability::OnBackground();
    }

protected:
    std::string shouldReturn;
    std::string targetBundle;
    std::string targetAbility;

private:
    static void LogStep(const char *function, int line, const char *callback)
    {
        constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD002200, D.tag};
        LogPageStep(LABEL, D.source, function, line, D.name, callback);
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_ERROR_TEST_PAGE_H
