/* memset_s and its two inline-fill variants. */
#include "sec_memory.h"

/* Binds the 16 block filler to the shared SecMemset body, which receives the sizes unchecked. */
static errno_t SecMemset16(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillBlocks16, 1);
}

static SEC_WIDE_TARGET errno_t SecMemset32(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillBlocks32, 1);
}

/* The three candidates need identical signatures, since one argument list is forwarded to
   whichever is used. */
SEC_PICKED(errno_t, memset_s, (void *dest, size_t destMax, int c, size_t count), (dest, destMax, c, count),
           SecMemset16, SecMemset32, SecMemset64);

/* The variants fill with the small-fill rule of their own. */
static SEC_ALWAYS_INLINE errno_t SecFillOpt(void *dest, int c, size_t count)
{
    /* Reports OK unconditionally, so a failure status has to come from SecMemset itself. */
    SecMemsetOpt(dest, c, count);
    return SEC_STATUS_OK;
}

errno_t memset_sOptAsm(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillOpt, 1);
}

errno_t memset_sOptTc(void *dest, size_t destMax, int c, size_t count)
{
    /* Same filler as memset_sOptAsm, with 0 as the last argument. */
    return SecMemset(dest, destMax, c, count, SecFillOpt, 0);
}
