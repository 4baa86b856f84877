/*
 * Copies, fills and string copies in vector blocks, for the calls that
 * passed their checks. Each routine exists for 16-byte blocks
 * (SecCopyBlocks16, ...: SSE2, which every x86-64 processor has), for
 * 32-byte blocks (SecCopyBlocks32, ...: AVX2) and for 64-byte blocks
 * (SecCopyBlocks64, ...: AVX-512, which moves and fills anything shorter
 * than a block with one masked load and store, and stores a string's last
 * block up to its terminator with a masked store). A
 * function built on them is written once, taking the routines as
 * arguments, compiled once for each width and exported as the one that
 * suits the processor (SEC_PICKED).
 * Where there are no such instructions every set is the short inline
 * copies and fills and the C library's memcpy, memmove, memset and strnlen.
 *
 * The string routines read whole blocks, so they may read bytes
 * past the terminator or past the limit, but never from a page the string
 * does not reach. A sanitizer would report those reads: under one the
 * string routines measure with strnlen and copy with memcpy instead.
 *
 * Not exported.
 */
#ifndef QOVA_BOUNDS_CHECKED_SEC_BLOCK_H
#define QOVA_BOUNDS_CHECKED_SEC_BLOCK_H

#include "sec_internal.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define SEC_BLOCKS 1
#if !defined(SEC_ACCESS_CHECKED)
#define SEC_STRING_BLOCKS 1
/* The exported functions are picked by the dynamic linker (not under a sanitizer, whose start-up comes later). */
#define SEC_PICK_AT_LOAD 1
#endif
#define SEC_WIDE_TARGET __attribute__((target("avx2")))
#define SEC_WIDEST_TARGET __attribute__((target("avx2,bmi2,avx512f,avx512bw,avx512vl")))
#else
#define SEC_WIDE_TARGET
#define SEC_WIDEST_TARGET
#endif

/* The smallest page: an aligned block of at most this size never crosses one. */
#define SEC_PAGE_SIZE 4096
/* Leading bytes of a string copy written only once they are known to fit (8 blocks of 16). */
#define SEC_STRING_HELD 128

/* Largest copy and fill done with SecCopyShort and SecFillShort. */
#define SEC_SHORT_INLINE_MAX 32
/* Largest copy and fill done in blocks; above them the C library's memcpy (memmove) and memset. */
#define SEC_BLOCK_COPY_MAX 2048
#define SEC_BLOCK_FILL_MAX 2048

/*
 * memcpy (n >= 1, the ranges disjoint), memmove (n >= 1) and memset
 * (n >= 0), returning 0. Up to 8 blocks every load comes before the first
 * store; above, the move loads and stores in blocks only when the ranges
 * are disjoint.
 */
typedef errno_t SecCopyRoutine(void *dest, const void *src, size_t n);
typedef errno_t SecFillRoutine(void *dest, int c, size_t n);
/*
 * Copies the string at src to dest (limit >= 1), src and dest being far
 * enough apart that nothing written is read. A terminator within the first
 * limit bytes: the string with it is copied, 0. None: with cut, the limit
 * bytes are copied and a terminator written after them (dest then holds
 * limit + 1 bytes), 0; without, clear[0] is set to the terminator and 162
 * returned, and from SEC_STRING_HELD bytes on dest may hold part of the
 * string.
 */
typedef errno_t SecStringRoutine(char *clear, char *dest, const char *src, size_t limit, int cut);
/* strnlen(str, limit). */
typedef size_t SecSearchRoutine(const char *str, size_t limit);

#if defined(SEC_BLOCKS)
#define SEC_BLOCK 16
#include "sec_block_template.h"
#undef SEC_BLOCK
#define SEC_BLOCK 32
#include "sec_block_template.h"
#undef SEC_BLOCK
#define SEC_BLOCK 64
#include "sec_block_template.h"
#undef SEC_BLOCK
#endif

#if !defined(SEC_STRING_BLOCKS)
static SEC_ALWAYS_INLINE errno_t SecCopyStringBytes(char *clear, char *dest, const char *src, size_t limit, int cut)
{
    size_t length = strnlen(src, limit);
    if (length < limit) {
        memcpy(dest, src, length + 1);
        return SEC_STATUS_OK;
    }
    if (cut) {
        memcpy(dest, src, limit);
        dest[limit] = '\0';
        return SEC_STATUS_OK;
    }
    clear[0] = '\0';
    return SEC_STATUS_RANGE_CLEARED;
}
#define SecCopyString16 SecCopyStringBytes
#define SecCopyString32 SecCopyStringBytes
#define SecCopyString64 SecCopyStringBytes
#define SecFindTerminator16 strnlen
#define SecFindTerminator32 strnlen
#define SecFindTerminator64 strnlen
#endif

#if !defined(SEC_BLOCKS)
/* Without blocks: short counts inline (every load before the first store), the C library above. */
static SEC_ALWAYS_INLINE errno_t SecCopyBlocksCall(void *dest, const void *src, size_t n)
{
    if (n <= SEC_SHORT_COPY_MAX) {
        SecCopyShort(dest, src, n);
    } else {
        memcpy(dest, src, n);
    }
    return SEC_STATUS_OK;
}
static SEC_ALWAYS_INLINE errno_t SecMoveBlocksCall(void *dest, const void *src, size_t n)
{
    if (n <= SEC_SHORT_COPY_MAX) {
        SecCopyShort(dest, src, n);
    } else {
        memmove(dest, src, n);
    }
    return SEC_STATUS_OK;
}
static SEC_ALWAYS_INLINE errno_t SecFillBlocksCall(void *dest, int c, size_t n)
{
    if (n <= SEC_SHORT_COPY_MAX) {
        SecFillShort(dest, c, n);
    } else {
        memset(dest, c, n);
    }
    return SEC_STATUS_OK;
}
#define SecCopyBlocks16 SecCopyBlocksCall
#define SecCopyBlocks32 SecCopyBlocksCall
#define SecMoveBlocks16 SecMoveBlocksCall
#define SecMoveBlocks32 SecMoveBlocksCall
#define SecFillBlocks16 SecFillBlocksCall
#define SecFillBlocks32 SecFillBlocksCall
#endif

/*
 * Defines the exported function name (result type, parameter list, the
 * parameter names as arguments) as narrow, wide or widest, the same
 * function compiled for 16-, 32- and 64-byte blocks: wide where the
 * processor has AVX2, widest where SEC_USE_WIDEST holds (functions without
 * a 64-byte form pass wide again). The dynamic linker picks once, when the
 * library is loaded; otherwise every call asks the processor description
 * the compiler's start-up code filled (narrow until then).
 */
#if defined(SEC_BLOCKS)
/* The instructions of SEC_WIDEST_TARGET. */
#define SEC_HAS_WIDEST()                                                                        \
    (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&                 \
     __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2"))
/*
 * 64-byte blocks where they are known to pay: on processors whose 512-bit
 * stores do not lower the clock for the code around them.
 */
#define SEC_USE_WIDEST() (SEC_HAS_WIDEST() && __builtin_cpu_is("amd"))
#endif

#if defined(SEC_PICK_AT_LOAD)
#define SEC_PICKED(type, name, params, args, narrow, wide, widest)                  \
    static type (*SecPick_##name(void)) params                                      \
    {                                                                               \
        __builtin_cpu_init();                                                       \
        return SEC_USE_WIDEST() ? widest : __builtin_cpu_supports("avx2") ? wide : narrow; \
    }                                                                               \
    type name params __attribute__((ifunc("SecPick_" #name)))
#elif defined(SEC_BLOCKS)
#define SEC_PICKED(type, name, params, args, narrow, wide, widest)                                   \
    type name params                                                                                 \
    {                                                                                                \
        return SEC_USE_WIDEST() ? widest args : __builtin_cpu_supports("avx2") ? wide args : narrow args; \
    }                                                                                                \
    type name params
#else
#define SEC_PICKED(type, name, params, args, narrow, wide, widest)    \
    type name params                                                  \
    {                                                                 \
        (void)wide;                                                   \
        return narrow args;                                           \
    }                                                                 \
    type name params
#endif

#endif
