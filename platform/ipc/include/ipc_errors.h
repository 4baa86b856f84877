// Results of requests over remote objects (SendRequest, OnRemoteRequest).
#ifndef QOVA_PLATFORM_IPC_ERRORS_H
#define QOVA_PLATFORM_IPC_ERRORS_H

namespace QOVA {

constexpr int ERR_NONE = 0;
// The object has no request of that code.
constexpr int IPC_ERR_UNKNOWN_CODE = 0x290001;
// The request's data does not hold what the code needs: a wrong interface
// token, too few bytes.
constexpr int IPC_ERR_INVALID_DATA = 0x290002;

}  // namespace QOVA

#endif  // QOVA_PLATFORM_IPC_ERRORS_H
