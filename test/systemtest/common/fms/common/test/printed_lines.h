// What a call of the form tools printed to standard output, line by line.
#ifndef QOVA_STTOOLS_PRINTED_LINES_H
#define QOVA_STTOOLS_PRINTED_LINES_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

}  // namespace STtools
}  // namespace QOVA

#endif  // QOVA_STTOOLS_PRINTED_LINES_H
