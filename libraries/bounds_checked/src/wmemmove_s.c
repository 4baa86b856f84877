/*
 * Checks the sizes as element counts, then moves the data as bytes through memmove_s.
 */
#include "sec_internal.h"

errno_t wmemmove_s(wchar_t *dest, size_t destMax, const wchar_t *src, size_t count)
{
    int err = SecWideMemoryArgError(dest, destMax, count);
    if (err >= 0) {
        return err;
    }
    return memmove_s(dest, destMax * sizeof(wchar_t), src, count * sizeof(wchar_t));
}
