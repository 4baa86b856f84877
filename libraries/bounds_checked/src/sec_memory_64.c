/*
 * memcpy_s, memmove_s and memset_s for 64-byte blocks. A file of its own so
 * that it can be built to leave vector registers 0-15 alone: the upper
 * halves of registers 16-31 need no vzeroupper before returning to code
 * that uses SSE.
 */
#include "sec_memory.h"

#if defined(SEC_BLOCKS)
SEC_WIDEST_TARGET errno_t SecMemcpy64(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyBlocks64, 1);
}

SEC_WIDEST_TARGET errno_t SecMemmove64(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemmove(dest, destMax, src, count, SecMoveBlocks64);
}

SEC_WIDEST_TARGET errno_t SecMemset64(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillBlocks64, 1);
}
#endif
