/*
 * Block copy, fill and string routines for one vector width, included by
 * sec_block.h once per width with SEC_BLOCK defined (16: SSE2, 32: AVX2,
 * 64: AVX-512). Every routine gets the width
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
#define SecZeros unsigned int
#define SEC_ZEROS(v) ((unsigned int)_mm_movemask_epi8(_mm_cmpeq_epi8((v), _mm_setzero_si128())))
#define SEC_FIRST(z) ((size_t)__builtin_ctz(z))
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
#define SecZeros unsigned int
#define SEC_ZEROS(v) ((unsigned int)_mm256_movemask_epi8(_mm256_cmpeq_epi8((v), _mm256_setzero_si256())))
#define SEC_FIRST(z) ((size_t)__builtin_ctz(z))
#elif SEC_BLOCK == 64
#define SecVec __m512i
#define SEC_TARGET SEC_WIDEST_TARGET
#define SEC_NAME(name) name##64
#define SEC_LOADU(p) _mm512_loadu_si512((const void *)(p))
#define SEC_LOAD(p) _mm512_load_si512((const void *)(p))
#define SEC_STOREU(p, v) _mm512_storeu_si512((void *)(p), (v))
#define SEC_STORE(p, v) _mm512_store_si512((void *)(p), (v))
#define SEC_SPLAT(c) _mm512_set1_epi8((char)(c))
#define SEC_MIN(a, b) _mm512_min_epu8((a), (b))
#define SecZeros unsigned long long
#define SEC_ZEROS(v) ((unsigned long long)_mm512_testn_epi8_mask((v), (v)))
#define SEC_FIRST(z) ((size_t)__builtin_ctzll(z))
#else
#error "SEC_BLOCK must be 16, 32 or 64"
#endif

#define SEC_W ((size_t)SEC_BLOCK)

#if SEC_BLOCK == 64
/*
 * Whether the block at p lies in one page. The masked loads and stores
 * keep to such blocks: a masked-off byte on another page that is not
 * present still costs the processor a slow excuse of the fault.
 */
#define SEC_IN_PAGE(p) (((uintptr_t)(p) & (SEC_PAGE_SIZE - 1)) <= SEC_PAGE_SIZE - SEC_W)
#endif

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

/* Copies n bytes, 1 to W - 1, every load before the first store. */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecCopyUnder)(unsigned char *d, const unsigned char *s, size_t n)
{
#if SEC_BLOCK == 64
    /* A masked load and store, which touch only the n bytes. */
    if (SEC_LIKELY(SEC_IN_PAGE(d) && SEC_IN_PAGE(s))) {
        __mmask64 k = _bzhi_u64(~0ULL, (unsigned)n);
        _mm512_mask_storeu_epi8(d, k, _mm512_maskz_loadu_epi8(k, s));
        return;
    }
#endif
    SecCopyShort(d, s, n);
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
    if (n < SEC_W) {
        SEC_NAME(SecCopyUnder)(d, s, n);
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
        if (SEC_LIKELY(SEC_IN_PAGE(d))) {
            _mm512_mask_storeu_epi8(d, _bzhi_u64(~0ULL, (unsigned)n), v);
        } else {
            SecFillShort(d, c, n);
        }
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

#if defined(SEC_STRING_BLOCKS)

/*
 * Copies the first n bytes of a string the search has passed, the blocks
 * it stored aside: [0, W) and [n - W, n) are all that can be missing.
 */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecCopyKnown)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n < SEC_W) {
        SEC_NAME(SecCopyUnder)(d, s, n);
        return;
    }
    SecVec a = SEC_LOADU(s);
    SecVec z = SEC_LOADU(s + n - SEC_W);
    SEC_STOREU(d, a);
    SEC_STOREU(d + n - SEC_W, z);
}

#if SEC_BLOCK == 64
/*
 * Stores the bytes of the block v, read from s - skip, that mask selects
 * (bit k: byte k; none below skip) to d - skip on: masked where that block
 * of d lies in one page, else copied again from s.
 */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecStoreFrom)(unsigned char *d, size_t skip, SecVec v,
                                                               __mmask64 mask, const unsigned char *s)
{
    uintptr_t at = (uintptr_t)d - skip;
    if (SEC_LIKELY(SEC_IN_PAGE(at))) {
        _mm512_mask_storeu_epi8((void *)at, mask, v);
    } else {
        SecCopyShort(d, s, SEC_W - (size_t)__builtin_clzll(mask) - skip);
    }
}

/*
 * A terminator found at offset o + first(z) of the block v stored for d:
 * with the 64-byte set the bytes of v up to it go to d + o (when it lies
 * before limit), so no block is read twice; the other sets leave the ends
 * to SecCopyKnown.
 */
#define SEC_FOUND(v, o, z)                                                              \
    do {                                                                                \
        size_t at_ = (o) + SEC_FIRST(z);                                                \
        if (d != NULL && at_ < limit) {                                                 \
            SEC_NAME(SecStoreFrom)(d + (o), 0, (v), (__mmask64)((z) ^ ((z) - 1)), s + (o)); \
        }                                                                               \
        return at_;                                                                     \
    } while (0)
#else
#define SEC_FOUND(v, o, z) return (o) + SEC_FIRST(z)
#endif

/*
 * The string search of SecCopyString and SecFindTerminator. Every block
 * read holds a byte the search may read: the first four are read unaligned
 * only when they lie in the page of the string's first byte; after them
 * the search reads aligned blocks (four read together share one aligned 4W
 * span), which never cross a page, and the copy reads the blocks whose
 * stores are aligned, four at a time, each time they would reach into a
 * page not yet known to be readable first searching the bytes before it in
 * aligned blocks. So no read can fault; bytes read past the terminator or
 * past limit are never looked at.
 *
 * With a non-null d every block found to hold neither the terminator nor
 * the byte at limit is stored at its place in d (with the 64-byte set the
 * string's first bytes and the terminator's block up to it as well).
 * Returns the terminator's offset (possibly limit or more), or limit when
 * the first limit bytes hold none.
 */
static SEC_TARGET SEC_ALWAYS_INLINE size_t SEC_NAME(SecScanString)(unsigned char *d, const unsigned char *s,
                                                                   size_t limit)
{
/* The block v holds bytes [o, o + W): return at a terminator or at limit, else store it. */
#define SEC_SCAN_STEP(v, o)                                 \
    do {                                                    \
        SecVec v_ = (v);                                    \
        SecZeros z_ = SEC_ZEROS(v_);                        \
        if (z_ != 0) {                                      \
            SEC_FOUND(v_, o, z_);                           \
        }                                                   \
        if ((o) + SEC_W >= limit) {                         \
            return limit;                                   \
        }                                                   \
        if (d != NULL) {                                    \
            SEC_STOREU(d + (o), v_);                        \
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
        /* On at the next aligned span (it may hold bytes already seen), or for the copy after the four. */
        p = (const unsigned char *)((start + 4 * SEC_W) & ~(uintptr_t)(4 * SEC_W - 1));
        o = SEC_BLOCK == 64 && d != NULL ? 4 * SEC_W : (size_t)(p - s);
    } else {
        /* Near the end of a page: the aligned block holding s, its bytes before s dropped. */
        size_t skip = start & (SEC_W - 1);
        p = s - skip;
        SecVec v = SEC_LOAD(p);
        SecZeros zeros = SEC_ZEROS(v) >> skip;
        if (zeros != 0) {
#if SEC_BLOCK == 64
            if (d != NULL && SEC_FIRST(zeros) < limit) {
                SEC_NAME(SecStoreFrom)(d, skip, v, (__mmask64)(zeros ^ (zeros - 1)) << skip, s);
            }
#endif
            return SEC_FIRST(zeros);
        }
        if (SEC_W - skip >= limit) {
            return limit;
        }
#if SEC_BLOCK == 64
        if (d != NULL) {
            SEC_NAME(SecStoreFrom)(d, skip, v, (__mmask64)(~0ULL << skip), s);
        }
#endif
        p += SEC_W;
        o = SEC_W - skip;
        /* To an aligned span, with at least two blocks seen for the copy to step back into. */
        while (((uintptr_t)p & (4 * SEC_W - 1)) != 0 || (SEC_BLOCK == 64 && d != NULL && o < 2 * SEC_W)) {
            SEC_SCAN_STEP(SEC_LOAD(p), o);
            p += SEC_W;
            o += SEC_W;
        }
    }
#if SEC_BLOCK == 64
    if (d != NULL) {
        /*
         * Copying: back to the offset whose block in d is aligned (the
         * bytes from it on have been seen) and on in four blocks read
         * unaligned and stored aligned. readable ends the page of the
         * first byte not yet searched, which the string reaches.
         */
        uintptr_t readable = ((start + o) | (SEC_PAGE_SIZE - 1)) + 1;
        /* o is at least 2W: the step back leaves more than a block, and the blocks below stay in s. */
        o -= (uintptr_t)(d + o) & (SEC_W - 1);
        while (o + 4 * SEC_W <= limit) {
            const unsigned char *q = s + o;
            if (SEC_UNLIKELY((uintptr_t)q + 4 * SEC_W > readable)) {
                /* The bytes up to the next page in aligned blocks: a terminator among them ends it here. */
                for (p = (const unsigned char *)((uintptr_t)q & ~(uintptr_t)(SEC_W - 1)); (uintptr_t)p < readable;
                     p += SEC_W) {
                    SEC_SCAN_STEP(SEC_LOAD(p), (size_t)(p - s));
                }
                readable += SEC_PAGE_SIZE;
            }
            SecVec a = SEC_LOADU(q);
            SecVec b = SEC_LOADU(q + SEC_W);
            SecVec c = SEC_LOADU(q + 2 * SEC_W);
            SecVec e = SEC_LOADU(q + 3 * SEC_W);
            if (SEC_UNLIKELY(SEC_ZEROS(SEC_MIN(SEC_MIN(a, b), SEC_MIN(c, e))) != 0)) {
                /* The terminator is in one of them, before limit; the blocks before its own are stored. */
                SecZeros z = SEC_ZEROS(a);
                if (z != 0) {
                    SEC_FOUND(a, o, z);
                }
                SEC_STORE(d + o, a);
                z = SEC_ZEROS(b);
                if (z != 0) {
                    SEC_FOUND(b, o + SEC_W, z);
                }
                SEC_STORE(d + o + SEC_W, b);
                z = SEC_ZEROS(c);
                if (z != 0) {
                    SEC_FOUND(c, o + 2 * SEC_W, z);
                }
                SEC_STORE(d + o + 2 * SEC_W, c);
                z = SEC_ZEROS(e);
                SEC_FOUND(e, o + 3 * SEC_W, z);
            }
            SEC_STORE(d + o, a);
            SEC_STORE(d + o + SEC_W, b);
            SEC_STORE(d + o + 2 * SEC_W, c);
            SEC_STORE(d + o + 3 * SEC_W, e);
            if (o + 4 * SEC_W == limit) {
                return limit;
            }
            o += 4 * SEC_W;
        }
        /* The blocks left before limit, aligned in s. */
        p = (const unsigned char *)((start + o) & ~(uintptr_t)(SEC_W - 1));
        o = (size_t)(p - s);
    } else
#endif
    {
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
                SecZeros z = SEC_ZEROS(a);
                if (z != 0) {
                    return o + SEC_FIRST(z);
                }
                z = SEC_ZEROS(b);
                if (d != NULL) {
                    SEC_STOREU(d + o, a);
                }
                if (z != 0) {
                    return o + SEC_W + SEC_FIRST(z);
                }
                z = SEC_ZEROS(c);
                if (d != NULL) {
                    SEC_STOREU(d + o + SEC_W, b);
                }
                if (z != 0) {
                    return o + 2 * SEC_W + SEC_FIRST(z);
                }
                if (d != NULL) {
                    SEC_STOREU(d + o + 2 * SEC_W, c);
                }
                return o + 3 * SEC_W + SEC_FIRST(SEC_ZEROS(e));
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
    }
    /* The blocks left before limit. */
    for (;;) {
        SEC_SCAN_STEP(SEC_LOAD(p), o);
        p += SEC_W;
        o += SEC_W;
    }
#undef SEC_SCAN_STEP
}

#undef SEC_FOUND

#if SEC_BLOCK != 64
/* Copies n bytes, 1 to SEC_STRING_HELD, that the source is known to hold. */
static SEC_TARGET SEC_ALWAYS_INLINE void SEC_NAME(SecCopyHeld)(unsigned char *d, const unsigned char *s, size_t n)
{
    if (n <= SEC_SHORT_INLINE_MAX) {
        SecCopyShort(d, s, n);
    } else {
        (void)SEC_NAME(SecCopyEnds)(d, s, n);
    }
}
#endif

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
#if SEC_BLOCK == 64
    /*
     * The first bytes in 32-byte blocks, found and stored with fixed-size
     * moves: a 64-byte block's mask of zeros takes longer to reach the
     * moves, and most strings end in the first bytes.
     */
#define SEC_HEAD(name) name##32
#else
#define SEC_HEAD(name) SEC_NAME(name)
#endif
    size_t length = SEC_HEAD(SecScanString)(NULL, s, head);
    if (length < head) {
        SEC_HEAD(SecCopyHeld)(d, s, length + 1);
        return SEC_STATUS_OK;
    }
    if (head < limit) {
        SEC_HEAD(SecCopyHeld)(d, s, SEC_STRING_HELD);
        d += SEC_STRING_HELD;
        s += SEC_STRING_HELD;
        size_t rest = limit - SEC_STRING_HELD;
        length = SEC_NAME(SecScanString)(d, s, rest);
        if (length < rest) {
#if SEC_BLOCK != 64
            /* The blocks between the first and the last are in place already. */
            SEC_NAME(SecCopyKnown)(d, s, length + 1);
#endif
            return SEC_STATUS_OK;
        }
        if (cut) {
            SEC_NAME(SecCopyKnown)(d, s, rest);
            d[rest] = '\0';
            return SEC_STATUS_OK;
        }
    } else if (cut) {
        SEC_HEAD(SecCopyHeld)(d, s, limit);
        d[limit] = '\0';
        return SEC_STATUS_OK;
    }
    clear[0] = '\0';
    return SEC_STATUS_RANGE_CLEARED;
#undef SEC_HEAD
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
#undef SecZeros
#undef SEC_FIRST
#undef SEC_W
#undef SEC_IN_PAGE
