/* Stand-in for the platform's shared-memory client library. Built twice: with
 * the entry point, and (STUB_WITHOUT_ENTRY) without it. The entry point hands
 * out a fresh memfd, or the number in ASHMEMD_STUB_RESULT when that is set. */
#define _GNU_SOURCE
#include <stdlib.h>
#include <sys/mman.h>

#ifdef STUB_WITHOUT_ENTRY
int openSomethingElse(void);
int openSomethingElse(void) { return -1; }
#else
int openAshmemdFd(void);
int openAshmemdFd(void)
{
    const char *result = getenv("ASHMEMD_STUB_RESULT");
    if (result != NULL && *result != '\0') {
        return atoi(result);
    }
    return memfd_create("ashmemd", MFD_CLOEXEC);
}
#endif
