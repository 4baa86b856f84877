// How the form test tools report: log lines through the platform logger,
// without a level check, under the tools' label (type 3, domain 0xD001000,
// tag "AbilityManagerService") with the prefix
// "[<brief file>(<function>:<line>)]"; printed lines to standard output,
// one line each, flushed.
#ifndef QOVA_STTOOLS_FORM_TOOLS_LOG_H
#define QOVA_STTOOLS_FORM_TOOLS_LOG_H

#include <cstdio>
#include <string>

#include "app_log_wrapper.h"
#include "plume.h"

namespace QOVA {
namespace STtools {

inline constexpr PeloraDFX::PlumeLabel FORM_TOOLS_LOG_LABEL = {3, 0xD001000, "AbilityManagerService"};

inline void PrintLine(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace STtools
}  // namespace QOVA

#define FORM_TOOLS_LOG(method, fmt, ...)                                                                  \
    ::QOVA::PeloraDFX::Plume::method(::QOVA::STtools::FORM_TOOLS_LOG_LABEL,                              \
        "[%{public}s(%{public}s:%{public}d)]" fmt,                                                         \
        ::QOVA::AppExecFwk::AppLogWrapper::GetBriefFileName(__FILE__).c_str(), __FUNCTION__, __LINE__, \
        ##__VA_ARGS__)
#define FORM_TOOLS_LOGI(fmt, ...) FORM_TOOLS_LOG(Info, fmt, ##__VA_ARGS__)
#define FORM_TOOLS_LOGE(fmt, ...) FORM_TOOLS_LOG(Error, fmt, ##__VA_ARGS__)

#endif  // QOVA_STTOOLS_FORM_TOOLS_LOG_H
