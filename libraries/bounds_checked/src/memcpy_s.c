/* memcpy_s and its two inline-copy variants. */
#include "sec_memory.h"

/* The checks and the copy live in SecMemcpy; this wrapper fixes the block copier it is given. */
static errno_t SecMemcpy16(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyBlocks16, 1);
}

static SEC_WIDE_TARGET errno_t SecMemcpy32(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyBlocks32, 1);
}

/* The parameter list and the bare argument names must keep the same order, as the second forwards
   the first. */
SEC_PICKED(errno_t, memcpy_s, (void *dest, size_t destMax, const void *src, size_t count),
           (dest, destMax, src, count), SecMemcpy16, SecMemcpy32, SecMemcpy64);

/* The variants copy with the small-copy rule of their own. */
static SEC_ALWAYS_INLINE errno_t SecCopyOpt(void *dest, const void *src, size_t count)
{
    /* SecMemcpyOpt yields no status here, so OK is returned to fit the copier slot of SecMemcpy. */
    SecMemcpyOpt(dest, src, count);
    return SEC_STATUS_OK;
}

errno_t memcpy_sOptAsm(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyOpt, 1);
}

errno_t memcpy_sOptTc(void *dest, size_t destMax, const void *src, size_t count)
{
    /* Differs from memcpy_sOptAsm in the last argument alone. */
    return SecMemcpy(dest, destMax, src, count, SecCopyOpt, 0);
}
