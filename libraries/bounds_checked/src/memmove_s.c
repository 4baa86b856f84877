#include "sec_internal.h"

/* The result of a call that did not take the moving path. */
SEC_COLD static errno_t SecMemmoveError(void *dest, size_t destMax, const void *src, size_t count)
{
    int err = SecMemoryArgError(dest, destMax, src, count);
    return err >= 0 ? err : SEC_STATUS_OK;  /* count 0: nothing to move */
}

errno_t memmove_s(void *dest, size_t destMax, const void *src, size_t count)
{
    if (SEC_LIKELY(count != 0 && destMax <= SEC_MAX_BYTES && dest != NULL && src != NULL && count <= destMax)) {
        if (dest == src) {
            return SEC_STATUS_OK;  /* nothing to move */
        }
        if (count <= SEC_SHORT_COPY_MAX) {
            SecCopyShort(dest, src, count);  /* loads all before storing: overlap is fine */
        } else {
            memmove(dest, src, count);
        }
        return SEC_STATUS_OK;
    }
    return SecMemmoveError(dest, destMax, src, count);
}
