#include "sec_internal.h"

errno_t memmove_s(void *dest, size_t destMax, const void *src, size_t count)
{
    int err = SecMemoryArgError(dest, destMax, src, count);
    if (err >= 0) {
        return err;
    }
    if (dest != src && count != 0) {
        if (count <= SEC_SHORT_COPY_MAX) {
            SecCopyShort(dest, src, count);  /* loads all before storing: overlap is fine */
        } else {
            memmove(dest, src, count);
        }
    }
    return SEC_STATUS_OK;
}
