// The form tools' tests: what a call printed to standard output, line by
// line, and the device journal's entries of one request.
#ifndef QOVA_STTOOLS_FORM_TOOLS_TEST_SUPPORT_H
#define QOVA_STTOOLS_FORM_TOOLS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_driver.h"

namespace QOVA {
namespace STtools {

using Lines = std::vector<std::string>;

template <typename Call>
Lines Printed(Call call)
{
    testing::internal::CaptureStdout();
    call();
    std::istringstream in(testing::internal::GetCapturedStdout());
    Lines lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<Platform::JournalEntry> Journaled(const Platform::TestDriver &driver, const std::string &request)
{
    std::vector<Platform::JournalEntry> entries;
    for (const auto &entry : driver.Journal()) {
        if (entry.request == request) {
            entries.push_back(entry);
        }
    }
    return entries;
}

}  // namespace STtools
}  // namespace QOVA

#endif  // QOVA_STTOOLS_FORM_TOOLS_TEST_SUPPORT_H
