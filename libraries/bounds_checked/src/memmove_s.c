/*
 * Builds memmove_s from the shared SecMemmove body, instantiated with block movers of different
 * sizes, and hands the resulting candidates to SEC_PICKED under one public signature.
 */
#include "sec_memory.h"

static errno_t SecMemmove16(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemmove(dest, destMax, src, count, SecMoveBlocks16);
}

static SEC_WIDE_TARGET errno_t SecMemmove32(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemmove(dest, destMax, src, count, SecMoveBlocks32);
}

SEC_PICKED(errno_t, memmove_s, (void *dest, size_t destMax, const void *src, size_t count),
           (dest, destMax, src, count), SecMemmove16, SecMemmove32, SecMemmove64);
