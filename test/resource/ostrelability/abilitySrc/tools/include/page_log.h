// The log line of a lifecycle callback of a test page: information level,
// "[<source>(<function>):<line>] <name>::<callback>" with the page's own
// brief source name. Header only and free of the common-event library.
#ifndef OSTREL_TOOLS_PAGE_LOG_H
#define OSTREL_TOOLS_PAGE_LOG_H

#include "app_log_wrapper.h"

namespace QOVA {
namespace AppExecFwk {

inline void LogPageStep(const PeloraDFX::PlumeLabel &label, const char *source, const char *function, int line,
    const char *name, const char *callback)
{
    if (AppLogWrapper::JudgeLevel(AppLogLevel::INFO)) {
        PeloraDFX::Plume::Info(label, "[%{public}s(%{public}s):%{public}d] %{public}s::%{public}s", source, function,
            line, name, callback);
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_PAGE_LOG_H
