/*
 * Block copy, fill and string routines for one vector width, included by
 * sec_block.h once per width with SEC_BLOCK defined (16: SSE2, 32: AVX2).
 * Every routine gets the width appended to its name (SecCopyBlocks16,
 * SecCopyBlocks32, ...) and is compiled for that width's instructions.
 * The contracts are in sec_block.h.
 */

#if SEC_BLOCK == 16
#define SecVec __m128i
#define SEC_TARGET
#define SEC_NAME(name) name##16
#define SEC_LOADU(p) _mm_loadu_si128((const __m128i *)(const void *)(p))
#define SEC_LOAD(p) _mm_load_si128((const __m128i *)(const void *)(p))
#define SEC_STOREU(p, v) _mm_storeu_si128((__m128i *)(void *)(p), (v))
#define SEC_STORE(p, v) _mm_store_si128((__m128i *)(void *)(p), (v))
#define SEC_SPLAT(c) _mm_set1_epi8((char)(c))
#define SEC_MIN(a, b) _mm_min_epu8((a), (b))
/* Bit k set: byte k of v is zero. */
#define SEC_ZEROS(v) ((unsigned int)_mm_movemask_epi8(_mm_cmpeq_epi8((v), _mm_setzero_si128())))
#elif SEC_BLOCK == 32
#define SecVec __m256i
#define SEC_TARGET SEC_WIDE_TARGET
#define SEC_NAME(name) name##32
#define SEC_LOADU(p) _mm256_loadu_si256((const __m256i *)(const void *)(p))
#define SEC_LOAD(p) _mm256_load_si256((const __m256i *)(const void *)(p))
#define SEC_STOREU(p, v) _mm256_storeu_si256((__m256i *)(void *)(p), (v))
#define SEC_STORE(p, v) _mm256_store_si256((__m256i *)(void *)(p), (v))
#define SEC_SPLAT(c) _mm256_set1_epi8((char)(c))
#define SEC_MIN(a, b) _mm256_min_epu8((a), (b))
#define SEC_ZEROS(v) ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi8((v), _mm256_setzero_si256())))
#else
#error "SEC_BLOCK must be 16 or 32"
#endif

#define SEC_W ((size_t)SEC_BLOCK)

/*
 * Copies n bytes (W to 8W) as pairs of blocks from both ends, every load
 * before the first store, so the ranges may overlap.
 */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecCopyEnds)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n <= 2 * SEC_W) {
        SecVec a = SEC_LOADU(s);
        SecVec z = SEC_LOADU(s + n - SEC_W);
        SEC_STOREU(d, a);
        SEC_STOREU(d + n - SEC_W, z);
    } else if (n <= 4 * SEC_W) {
        SecVec a = SEC_LOADU(s);
        SecVec b = SEC_LOADU(s + SEC_W);
        SecVec y = SEC_LOADU(s + n - 2 * SEC_W);
        SecVec z = SEC_LOADU(s + n - SEC_W);
        SEC_STOREU(d, a);
        SEC_STOREU(d + SEC_W, b);
        SEC_STOREU(d + n - 2 * SEC_W, y);
        SEC_STOREU(d + n - SEC_W, z);
    } else {
        SecVec a = SEC_LOADU(s);
        SecVec b = SEC_LOADU(s + SEC_W);
        SecVec c = SEC_LOADU(s + 2 * SEC_W);
        SecVec e = SEC_LOADU(s + 3 * SEC_W);
        SecVec w = SEC_LOADU(s + n - 4 * SEC_W);
        SecVec x = SEC_LOADU(s + n - 3 * SEC_W);
        SecVec y = SEC_LOADU(s + n - 2 * SEC_W);
        SecVec z = SEC_LOADU(s + n - SEC_W);
        SEC_STOREU(d, a);
        SEC_STOREU(d + SEC_W, b);
        SEC_STOREU(d + 2 * SEC_W, c);
        SEC_STOREU(d + 3 * SEC_W, e);
        SEC_STOREU(d + n - 4 * SEC_W, w);
        SEC_STOREU(d + n - 3 * SEC_W, x);
        SEC_STOREU(d + n - 2 * SEC_W, y);
        SEC_STOREU(d + n - SEC_W, z);
    }
}

static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecCopyBlocks)(void *dest, const void *src, size_t n)
{
    unsigned char *d = (unsigned char *)dest;
    const unsigned char *s = (const unsigned char *)src;
    if (n <= 8 * SEC_W) {
        SEC_NAME(SecCopyEnds)(d, s, n);
        return SEC_STATUS_OK;
    }
    /* Four blocks at a time, stored at aligned addresses; the first and last blocks unaligned. */
    SecVec head = SEC_LOADU(s);
    size_t i = SEC_W - ((uintptr_t)d & (SEC_W - 1));
    for (; i < n - 4 * SEC_W; i += 4 * SEC_W) {
        SecVec a = SEC_LOADU(s + i);
        SecVec b = SEC_LOADU(s + i + SEC_W);
        SecVec c = SEC_LOADU(s + i + 2 * SEC_W);
        SecVec e = SEC_LOADU(s + i + 3 * SEC_W);
        SEC_STORE(d + i, a);
        SEC_STORE(d + i + SEC_W, b);
        SEC_STORE(d + i + 2 * SEC_W, c);
        SEC_STORE(d + i + 3 * SEC_W, e);
    }
    SecVec w = SEC_LOADU(s + n - 4 * SEC_W);
    SecVec x = SEC_LOADU(s + n - 3 * SEC_W);
    SecVec y = SEC_LOADU(s + n - 2 * SEC_W);
    SecVec z = SEC_LOADU(s + n - SEC_W);
    SEC_STOREU(d, head);
    SEC_STOREU(d + n - 4 * SEC_W, w);
    SEC_STOREU(d + n - 3 * SEC_W, x);
    SEC_STOREU(d + n - 2 * SEC_W, y);
    SEC_STOREU(d + n - SEC_W, z);
    return SEC_STATUS_OK;
}

static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecFillBlocks)(void *dest, int c, size_t n)
{
    unsigned char *d = (unsigned char *)dest;
    SecVec v = SEC_SPLAT(c);
    if (n <= 2 * SEC_W) {
        SEC_STOREU(d, v);
        SEC_STOREU(d + n - SEC_W, v);
    } else if (n <= 4 * SEC_W) {
        SEC_STOREU(d, v);
        SEC_STOREU(d + SEC_W, v);
        SEC_STOREU(d + n - 2 * SEC_W, v);
        SEC_STOREU(d + n - SEC_W, v);
    } else {
        SEC_STOREU(d, v);
        for (size_t i = SEC_W - ((uintptr_t)d & (SEC_W - 1)); i < n - 4 * SEC_W; i += 4 * SEC_W) {
            SEC_STORE(d + i, v);
            SEC_STORE(d + i + SEC_W, v);
            SEC_STORE(d + i + 2 * SEC_W, v);
            SEC_STORE(d + i + 3 * SEC_W, v);
        }
        SEC_STOREU(d + n - 4 * SEC_W, v);
        SEC_STOREU(d + n - 3 * SEC_W, v);
        SEC_STOREU(d + n - 2 * SEC_W, v);
        SEC_STOREU(d + n - SEC_W, v);
    }
    return SEC_STATUS_OK;
}

#if defined(SEC_STRING_BLOCKS)

/*
 * Copies the first n bytes of a string the search has passed, the blocks
 * it stored aside: [0, W) and [n - W, n) are all that can be missing.
 */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecCopyKnown)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n < SEC_W) {
        SecCopyShort(d, s, n);
        return;
    }
    SecVec a = SEC_LOADU(s);
    SecVec z = SEC_LOADU(s + n - SEC_W);
    SEC_STOREU(d, a);
    SEC_STOREU(d + n - SEC_W, z);
}

/*
 * The string search of SecCopyString and SecFindTerminator. Every block
 * read is one that holds a byte the search may read: the first is read
 * unaligned only when it does not cross a page, every other block is
 * aligned (four blocks read together share one aligned 4W span), and an
 * aligned span never crosses a page. So no read can fault; bytes read past
 * the terminator or past limit are never looked at.
 *
 * With a non-null d every block found to hold neither the terminator nor
 * the byte at limit is stored at its place in d, [0, W) aside.
 * Returns the terminator's offset (possibly limit or more), or limit when
 * the first limit bytes hold none.
 */
static SEC_TARGET SEC_ALWAYS_INLINE size_t SEC_NAME(SecScanString)(unsigned char *d, const unsigned char *s,
                                                                   size_t limit)
{
    uintptr_t start = (uintptr_t)s;
    const unsigned char *p = (const unsigned char *)(start & ~(uintptr_t)(SEC_W - 1)) + SEC_W;
    unsigned int zeros;
    size_t known;  /* bytes from s found to be non-zero */
    if ((start & (SEC_PAGE_SIZE - 1)) <= SEC_PAGE_SIZE - SEC_W) {
        zeros = SEC_ZEROS(SEC_LOADU(s));
        known = SEC_W;
    } else {
        size_t skip = start & (SEC_W - 1);
        zeros = SEC_ZEROS(SEC_LOAD(p - SEC_W)) >> skip;
        known = SEC_W - skip;
    }
    if (zeros != 0) {
        return (size_t)__builtin_ctz(zeros);
    }
    if (known >= limit) {
        return limit;
    }
    size_t o = (size_t)(p - s);  /* offset of the block at p; o <= known */

/* One block at p: returns at a terminator or at limit, else stores it and moves on. */
#define SEC_SCAN_ONE()                                      \
    do {                                                    \
        SecVec v_ = SEC_LOAD(p);                            \
        unsigned int z_ = SEC_ZEROS(v_);                    \
        if (z_ != 0) {                                      \
            return o + (size_t)__builtin_ctz(z_);           \
        }                                                   \
        if (o + SEC_W >= limit) {                           \
            return limit;                                   \
        }                                                   \
        if (d != NULL) {                                    \
            SEC_STOREU(d + o, v_);                          \
        }                                                   \
        p += SEC_W;                                         \
        o += SEC_W;                                         \
    } while (0)

    while (((uintptr_t)p & (4 * SEC_W - 1)) != 0) {
        SEC_SCAN_ONE();
    }
    while (o + 4 * SEC_W < limit) {
        SecVec a = SEC_LOAD(p);
        SecVec b = SEC_LOAD(p + SEC_W);
        SecVec c = SEC_LOAD(p + 2 * SEC_W);
        SecVec e = SEC_LOAD(p + 3 * SEC_W);
        if (SEC_ZEROS(SEC_MIN(SEC_MIN(a, b), SEC_MIN(c, e))) != 0) {
            break;
        }
        if (d != NULL) {
            SEC_STOREU(d + o, a);
            SEC_STOREU(d + o + SEC_W, b);
            SEC_STOREU(d + o + 2 * SEC_W, c);
            SEC_STOREU(d + o + 3 * SEC_W, e);
        }
        p += 4 * SEC_W;
        o += 4 * SEC_W;
    }
    for (;;) {
        SEC_SCAN_ONE();
    }
#undef SEC_SCAN_ONE
}

static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecCopyString)(char *clear, char *dest, const char *src, size_t limit, int cut)
{
    unsigned char *d = (unsigned char *)dest;
    const unsigned char *s = (const unsigned char *)src;
    size_t length = SEC_NAME(SecScanString)(d, s, limit);
    if (length < limit) {
        /* The blocks between the first and the last are in place already. */
        SEC_NAME(SecCopyKnown)(d, s, length + 1);
        return SEC_STATUS_OK;
    }
    if (cut) {
        SEC_NAME(SecCopyKnown)(d, s, limit);
        d[limit] = '\0';
        return SEC_STATUS_OK;
    }
    clear[0] = '\0';
    return SEC_STATUS_RANGE_CLEARED;
}

static SEC_TARGET SEC_ALWAYS_INLINE size_t SEC_NAME(SecFindTerminator)(const char *str, size_t limit)
{
    size_t length = SEC_NAME(SecScanString)(NULL, (const unsigned char *)str, limit);
    return length < limit ? length : limit;
}

#endif

#undef SecVec
#undef SEC_TARGET
#undef SEC_NAME
#undef SEC_LOADU
#undef SEC_LOAD
#undef SEC_STOREU
#undef SEC_STORE
#undef SEC_SPLAT
#undef SEC_MIN
#undef SEC_ZEROS
#undef SEC_W
