/*
 * Block copy, fill and string routines for one vector width, included by
 * sec_block.h once per width with SEC_BLOCK defined (16: SSE2, 32: AVX2,
 * 64: AVX-512, copies and fills only). Every routine gets the width
 * appended to its name (SecCopyBlocks16, SecCopyBlocks32, ...) and is
 * compiled for that width's instructions. The contracts are in sec_block.h.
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
#elif SEC_BLOCK == 64
#define SecVec __m512i
#define SEC_TARGET SEC_WIDEST_TARGET
#define SEC_NAME(name) name##64
#define SEC_LOADU(p) _mm512_loadu_si512((const void *)(p))
#define SEC_LOAD(p) _mm512_load_si512((const void *)(p))
#define SEC_STOREU(p, v) _mm512_storeu_si512((void *)(p), (v))
#define SEC_STORE(p, v) _mm512_store_si512((void *)(p), (v))
#define SEC_SPLAT(c) _mm512_set1_epi8((char)(c))
#else
#error "SEC_BLOCK must be 16, 32 or 64"
#endif

#define SEC_W ((size_t)SEC_BLOCK)

/* Stores the first and last 2, 4 or 8 blocks of n bytes (2W, 4W, 8W at least). */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecStoreEnds2)(unsigned char *d, size_t n, SecVec a, SecVec z)
{
    SEC_STOREU(d, a);
    SEC_STOREU(d + n - SEC_W, z);
}

static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecStoreEnds4)(unsigned char *d, size_t n, SecVec a, SecVec b,
                                                                 SecVec y, SecVec z)
{
    SEC_STOREU(d, a);
    SEC_STOREU(d + SEC_W, b);
    SEC_STOREU(d + n - 2 * SEC_W, y);
    SEC_STOREU(d + n - SEC_W, z);
}

static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecStoreEnds8)(unsigned char *d, size_t n, SecVec a, SecVec b,
                                                                 SecVec c, SecVec e, SecVec w, SecVec x, SecVec y,
                                                                 SecVec z)
{
    SEC_NAME(SecStoreEnds4)(d, 4 * SEC_W, a, b, c, e);
    SEC_NAME(SecStoreEnds4)(d + n - 4 * SEC_W, 4 * SEC_W, w, x, y, z);
}

/*
 * Copies n bytes (W to 8W) as pairs of blocks from both ends, every load
 * before the first store, so the ranges may overlap; returns 0, copying
 * nothing, when n is above 8W.
 */
static SEC_TARGET SEC_ALWAYS_INLINE int SEC_NAME(SecCopyEnds)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n <= 2 * SEC_W) {
        SEC_NAME(SecStoreEnds2)(d, n, SEC_LOADU(s), SEC_LOADU(s + n - SEC_W));
    } else if (n <= 4 * SEC_W) {
        SEC_NAME(SecStoreEnds4)(d, n, SEC_LOADU(s), SEC_LOADU(s + SEC_W), SEC_LOADU(s + n - 2 * SEC_W),
                                SEC_LOADU(s + n - SEC_W));
    } else if (n <= 8 * SEC_W) {
        SEC_NAME(SecStoreEnds8)(d, n, SEC_LOADU(s), SEC_LOADU(s + SEC_W), SEC_LOADU(s + 2 * SEC_W),
                                SEC_LOADU(s + 3 * SEC_W), SEC_LOADU(s + n - 4 * SEC_W), SEC_LOADU(s + n - 3 * SEC_W),
                                SEC_LOADU(s + n - 2 * SEC_W), SEC_LOADU(s + n - SEC_W));
    } else {
        return 0;
    }
    return 1;
}

/*
 * Copies n bytes, above 8W, the ranges disjoint: four blocks at a time,
 * stored at aligned addresses; the first and last blocks unaligned.
 */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecCopyLoop)(unsigned char *d, const unsigned char *s, size_t n)
{
    SecVec head = SEC_LOADU(s);
    for (size_t i = SEC_W - ((uintptr_t)d & (SEC_W - 1)); i < n - 4 * SEC_W; i += 4 * SEC_W) {
        SecVec a = SEC_LOADU(s + i);
        SecVec b = SEC_LOADU(s + i + SEC_W);
        SecVec c = SEC_LOADU(s + i + 2 * SEC_W);
        SecVec e = SEC_LOADU(s + i + 3 * SEC_W);
        SEC_STORE(d + i, a);
        SEC_STORE(d + i + SEC_W, b);
        SEC_STORE(d + i + 2 * SEC_W, c);
        SEC_STORE(d + i + 3 * SEC_W, e);
    }
    SEC_STOREU(d, head);
    SEC_NAME(SecStoreEnds4)(d + n - 4 * SEC_W, 4 * SEC_W, SEC_LOADU(s + n - 4 * SEC_W), SEC_LOADU(s + n - 3 * SEC_W),
                            SEC_LOADU(s + n - 2 * SEC_W), SEC_LOADU(s + n - SEC_W));
}

/* The copies above 8W, out of the callers' way: the loop, the C library above SEC_BLOCK_COPY_MAX. */
static SEC_TARGET SEC_OUT_OF_LINE errno_t SEC_NAME(SecCopyLong)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n <= SEC_BLOCK_COPY_MAX) {
        SEC_NAME(SecCopyLoop)(d, s, n);
    } else {
        memcpy(d, s, n);
    }
    return SEC_STATUS_OK;
}

static SEC_TARGET SEC_OUT_OF_LINE errno_t SEC_NAME(SecMoveLong)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n <= SEC_BLOCK_COPY_MAX && SecRangesDisjoint(d, s, n)) {
        SEC_NAME(SecCopyLoop)(d, s, n);
    } else {
        memmove(d, s, n);
    }
    return SEC_STATUS_OK;
}

/*
 * memcpy, or with overlap memmove: short and up to 8 blocks inline, longer
 * copies out of line (a tail call). Returns 0.
 */
static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecCopyAny)(void *dest, const void *src, size_t n, int overlap)
{
    unsigned char *d = (unsigned char *)dest;
    const unsigned char *s = (const unsigned char *)src;
#if SEC_BLOCK == 64
    /* Below one block: a masked load and store, which touch only the n bytes. */
    if (n < SEC_W) {
        __mmask64 k = _bzhi_u64(~0ULL, (unsigned)n);
        _mm512_mask_storeu_epi8(d, k, _mm512_maskz_loadu_epi8(k, s));
        return SEC_STATUS_OK;
    }
#else
    if (n <= SEC_SHORT_INLINE_MAX) {
        SecCopyShort(d, s, n);
        return SEC_STATUS_OK;
    }
#endif
    if (!SEC_NAME(SecCopyEnds)(d, s, n)) {
        return overlap ? SEC_NAME(SecMoveLong)(d, s, n) : SEC_NAME(SecCopyLong)(d, s, n);
    }
    return SEC_STATUS_OK;
}

static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecCopyBlocks)(void *dest, const void *src, size_t n)
{
    return SEC_NAME(SecCopyAny)(dest, src, n, 0);
}

static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecMoveBlocks)(void *dest, const void *src, size_t n)
{
    return SEC_NAME(SecCopyAny)(dest, src, n, 1);
}

/*
 * Fills n bytes, above 8W: the first and last four blocks unaligned,
 * aligned ones between; the C library above SEC_BLOCK_FILL_MAX.
 */
static SEC_TARGET SEC_OUT_OF_LINE errno_t SEC_NAME(SecFillLong)(unsigned char *d, int c, size_t n)
{
    if (n > SEC_BLOCK_FILL_MAX) {
        memset(d, c, n);
        return SEC_STATUS_OK;
    }
    SecVec v = SEC_SPLAT(c);
    SEC_STOREU(d, v);
    for (size_t i = SEC_W - ((uintptr_t)d & (SEC_W - 1)); i < n - 4 * SEC_W; i += 4 * SEC_W) {
        SEC_STORE(d + i, v);
        SEC_STORE(d + i + SEC_W, v);
        SEC_STORE(d + i + 2 * SEC_W, v);
        SEC_STORE(d + i + 3 * SEC_W, v);
    }
    SEC_NAME(SecStoreEnds4)(d + n - 4 * SEC_W, 4 * SEC_W, v, v, v, v);
    return SEC_STATUS_OK;
}

/* memset: short and up to 8 blocks inline, longer fills out of line (a tail call). Returns 0. */
static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecFillBlocks)(void *dest, int c, size_t n)
{
    unsigned char *d = (unsigned char *)dest;
#if SEC_BLOCK == 64
    SecVec v = SEC_SPLAT(c);
    /* Below one block: a masked store of the n bytes. */
    if (n < SEC_W) {
        _mm512_mask_storeu_epi8(d, _bzhi_u64(~0ULL, (unsigned)n), v);
        return SEC_STATUS_OK;
    }
#else
    if (n <= SEC_SHORT_INLINE_MAX) {
        SecFillShort(d, c, n);
        return SEC_STATUS_OK;
    }
    SecVec v = SEC_SPLAT(c);
#endif
    if (n <= 2 * SEC_W) {
        SEC_NAME(SecStoreEnds2)(d, n, v, v);
    } else if (n <= 4 * SEC_W) {
        SEC_NAME(SecStoreEnds4)(d, n, v, v, v, v);
    } else if (n <= 8 * SEC_W) {
        SEC_NAME(SecStoreEnds8)(d, n, v, v, v, v, v, v, v, v);
    } else {
        return SEC_NAME(SecFillLong)(d, c, n);
    }
    return SEC_STATUS_OK;
}

#if defined(SEC_STRING_BLOCKS) && SEC_BLOCK != 64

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
 * read holds a byte the search may read: the first four are read unaligned
 * only when they lie in the page of the string's first byte; otherwise the
 * blocks are aligned (four read together share one aligned 4W span), and
 * an aligned span never crosses a page. So no read can fault; bytes read
 * past the terminator or past limit are never looked at.
 *
 * With a non-null d every block found to hold neither the terminator nor
 * the byte at limit is stored at its place in d.
 * Returns the terminator's offset (possibly limit or more), or limit when
 * the first limit bytes hold none.
 */
static SEC_TARGET SEC_ALWAYS_INLINE size_t SEC_NAME(SecScanString)(unsigned char *d, const unsigned char *s,
                                                                   size_t limit)
{
/* The block v holds bytes [o, o + W): return at a terminator or at limit, else store it. */
#define SEC_SCAN_STEP(v, o)                                 \
    do {                                                    \
        unsigned int z_ = SEC_ZEROS(v);                     \
        if (z_ != 0) {                                      \
            return (o) + (size_t)__builtin_ctz(z_);         \
        }                                                   \
        if ((o) + SEC_W >= limit) {                         \
            return limit;                                   \
        }                                                   \
        if (d != NULL) {                                    \
            SEC_STOREU(d + (o), v);                         \
        }                                                   \
    } while (0)

    uintptr_t start = (uintptr_t)s;
    const unsigned char *p;
    size_t o;
    if ((start & (SEC_PAGE_SIZE - 1)) <= SEC_PAGE_SIZE - 4 * SEC_W) {
        SEC_SCAN_STEP(SEC_LOADU(s), 0);
        SEC_SCAN_STEP(SEC_LOADU(s + SEC_W), SEC_W);
        SEC_SCAN_STEP(SEC_LOADU(s + 2 * SEC_W), 2 * SEC_W);
        SEC_SCAN_STEP(SEC_LOADU(s + 3 * SEC_W), 3 * SEC_W);
        /* On at the next aligned span; it may hold bytes already seen. */
        p = (const unsigned char *)((start + 4 * SEC_W) & ~(uintptr_t)(4 * SEC_W - 1));
        o = (size_t)(p - s);
    } else {
        /* Near the end of a page: the aligned block holding s, its bytes before s dropped. */
        size_t skip = start & (SEC_W - 1);
        p = s - skip;
        unsigned int zeros = SEC_ZEROS(SEC_LOAD(p)) >> skip;
        if (zeros != 0) {
            return (size_t)__builtin_ctz(zeros);
        }
        if (SEC_W - skip >= limit) {
            return limit;
        }
        p += SEC_W;
        o = SEC_W - skip;
        while (((uintptr_t)p & (4 * SEC_W - 1)) != 0) {
            SEC_SCAN_STEP(SEC_LOAD(p), o);
            p += SEC_W;
            o += SEC_W;
        }
    }
    /* Four aligned blocks at a time while they reach no further than limit. */
    while (o + 4 * SEC_W <= limit) {
        if (d == NULL && ((uintptr_t)p & (8 * SEC_W - 1)) == 0) {
            /*
             * Searching only, from an aligned 8W span on: eight blocks at
             * a time; the span that holds the terminator is left to the
             * four-block steps.
             */
            while (o + 8 * SEC_W <= limit) {
                SecVec m = SEC_MIN(SEC_MIN(SEC_MIN(SEC_LOAD(p), SEC_LOAD(p + SEC_W)),
                                           SEC_MIN(SEC_LOAD(p + 2 * SEC_W), SEC_LOAD(p + 3 * SEC_W))),
                                   SEC_MIN(SEC_MIN(SEC_LOAD(p + 4 * SEC_W), SEC_LOAD(p + 5 * SEC_W)),
                                           SEC_MIN(SEC_LOAD(p + 6 * SEC_W), SEC_LOAD(p + 7 * SEC_W))));
                if (SEC_UNLIKELY(SEC_ZEROS(m) != 0)) {
                    break;
                }
                if (o + 8 * SEC_W == limit) {
                    return limit;
                }
                p += 8 * SEC_W;
                o += 8 * SEC_W;
            }
            if (o + 4 * SEC_W > limit) {
                break;
            }
        }
        SecVec a = SEC_LOAD(p);
        SecVec b = SEC_LOAD(p + SEC_W);
        SecVec c = SEC_LOAD(p + 2 * SEC_W);
        SecVec e = SEC_LOAD(p + 3 * SEC_W);
        if (SEC_UNLIKELY(SEC_ZEROS(SEC_MIN(SEC_MIN(a, b), SEC_MIN(c, e))) != 0)) {
            /* The terminator is in one of them; the blocks before its own are stored. */
            unsigned int z = SEC_ZEROS(a);
            if (z != 0) {
                return o + (size_t)__builtin_ctz(z);
            }
            z = SEC_ZEROS(b);
            if (d != NULL) {
                SEC_STOREU(d + o, a);
            }
            if (z != 0) {
                return o + SEC_W + (size_t)__builtin_ctz(z);
            }
            z = SEC_ZEROS(c);
            if (d != NULL) {
                SEC_STOREU(d + o + SEC_W, b);
            }
            if (z != 0) {
                return o + 2 * SEC_W + (size_t)__builtin_ctz(z);
            }
            if (d != NULL) {
                SEC_STOREU(d + o + 2 * SEC_W, c);
            }
            return o + 3 * SEC_W + (size_t)__builtin_ctz(SEC_ZEROS(e));
        }
        if (d != NULL) {
            SEC_STOREU(d + o, a);
            SEC_STOREU(d + o + SEC_W, b);
            SEC_STOREU(d + o + 2 * SEC_W, c);
            SEC_STOREU(d + o + 3 * SEC_W, e);
        }
        if (o + 4 * SEC_W == limit) {
            return limit;
        }
        p += 4 * SEC_W;
        o += 4 * SEC_W;
    }
    /* The blocks left before limit. */
    for (;;) {
        SEC_SCAN_STEP(SEC_LOAD(p), o);
        p += SEC_W;
        o += SEC_W;
    }
#undef SEC_SCAN_STEP
}

/* Copies n bytes, 1 to SEC_STRING_HELD, that the source is known to hold. */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecCopyHeld)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n <= SEC_SHORT_INLINE_MAX) {
        SecCopyShort(d, s, n);
    } else {
        (void)SEC_NAME(SecCopyEnds)(d, s, n);
    }
}

/*
 * The first SEC_STRING_HELD bytes are searched before anything is written,
 * so a source found too long within them leaves dest as it was; past them
 * the rest is searched and copied in one pass.
 */
static SEC_TARGET SEC_ALWAYS_INLINE errno_t SEC_NAME(SecCopyString)(char *clear, char *dest, const char *src,
                                                                    size_t limit, int cut)
{
    unsigned char *d = (unsigned char *)dest;
    const unsigned char *s = (const unsigned char *)src;
    size_t head = limit < SEC_STRING_HELD ? limit : SEC_STRING_HELD;
    size_t length = SEC_NAME(SecScanString)(NULL, s, head);
    if (length < head) {
        SEC_NAME(SecCopyHeld)(d, s, length + 1);
        return SEC_STATUS_OK;
    }
    if (head < limit) {
        SEC_NAME(SecCopyHeld)(d, s, SEC_STRING_HELD);
        d += SEC_STRING_HELD;
        s += SEC_STRING_HELD;
        size_t rest = limit - SEC_STRING_HELD;
        length = SEC_NAME(SecScanString)(d, s, rest);
        if (length < rest) {
            /* The blocks between the first and the last are in place already. */
            SEC_NAME(SecCopyKnown)(d, s, length + 1);
            return SEC_STATUS_OK;
        }
        if (cut) {
            SEC_NAME(SecCopyKnown)(d, s, rest);
            d[rest] = '\0';
            return SEC_STATUS_OK;
        }
    } else if (cut) {
        SEC_NAME(SecCopyHeld)(d, s, limit);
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
