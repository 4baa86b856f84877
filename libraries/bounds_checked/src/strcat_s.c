/* strcat_s and strncat_s. */
#define SEC_CHAR char
#define SEC_STRNLEN strnlen
#define SEC_CAT_OWN_ENTRY_POINTS 1
#include "sec_cat_template.h"
#include "sec_block.h"

/*
 * The append for src and dest at least destMax bytes apart: neither the
 * search for dest's terminator nor the append reaches src's first byte or
 * reads a byte it wrote, so only room and count can stop it. Searched and
 * copied in one pass; a source found too long may leave part of itself
 * after dest's old terminator before dest is cleared, as the one-by-one
 * append does.
 */
static SEC_ALWAYS_INLINE errno_t SecCatApart(char *strDest, size_t destMax, const char *strSrc, size_t count,
                                             SecSearchRoutine *search, SecStringRoutine *copy)
{
    size_t length = search(strDest, destMax);
    if (length == destMax) {
        strDest[0] = '\0';
        return SEC_STATUS_INVALID_CLEARED;
    }
    size_t room = destMax - length;
    if (count >= room) {
        /* Room runs out first: the element in the last position stops it. */
        return copy(strDest, strDest + length, strSrc, room, 0);
    }
    if (count == 0) {
        strDest[length] = '\0';
        return SEC_STATUS_OK;
    }
    return copy(strDest, strDest + length, strSrc, count, 1);
}

/* Both functions after their first checks; count is SEC_UNBOUNDED for strcat_s. */
static SEC_ALWAYS_INLINE errno_t SecStrcat(char *strDest, size_t destMax, const char *strSrc, size_t count,
                                           SecSearchRoutine *search, SecStringRoutine *copy)
{
    if (SEC_LIKELY(SecApart(strDest, strSrc, destMax))) {
        return SecCatApart(strDest, destMax, strSrc, count, search, copy);
    }
    return SecCat(strDest, destMax, strSrc, count);
}

static SEC_ALWAYS_INLINE errno_t SecStrcatChecked(char *strDest, size_t destMax, const char *strSrc,
                                                  SecSearchRoutine *search, SecStringRoutine *copy)
{
    int err = SecStringArgError(strDest, destMax, strSrc, 1);
    return err >= 0 ? err : SecStrcat(strDest, destMax, strSrc, SEC_UNBOUNDED, search, copy);
}

static SEC_ALWAYS_INLINE errno_t SecStrncatChecked(char *strDest, size_t destMax, const char *strSrc, size_t count,
                                                   SecSearchRoutine *search, SecStringRoutine *copy)
{
    int err = SecStringCountArgError(strDest, destMax, strSrc, count, 1);
    return err >= 0 ? err : SecStrcat(strDest, destMax, strSrc, count, search, copy);
}

static errno_t SecStrcat16(char *strDest, size_t destMax, const char *strSrc)
{
    return SecStrcatChecked(strDest, destMax, strSrc, SecFindTerminator16, SecCopyString16);
}

static SEC_WIDE_TARGET errno_t SecStrcat32(char *strDest, size_t destMax, const char *strSrc)
{
    return SecStrcatChecked(strDest, destMax, strSrc, SecFindTerminator32, SecCopyString32);
}

static errno_t SecStrncat16(char *strDest, size_t destMax, const char *strSrc, size_t count)
{
    return SecStrncatChecked(strDest, destMax, strSrc, count, SecFindTerminator16, SecCopyString16);
}

static SEC_WIDE_TARGET errno_t SecStrncat32(char *strDest, size_t destMax, const char *strSrc, size_t count)
{
    return SecStrncatChecked(strDest, destMax, strSrc, count, SecFindTerminator32, SecCopyString32);
}

/* 32-byte blocks where 64-byte ones exist too: with those the appends and cut copies measured slower. */
SEC_PICKED(errno_t, strcat_s, (char *strDest, size_t destMax, const char *strSrc), (strDest, destMax, strSrc),
           SecStrcat16, SecStrcat32, SecStrcat32);
SEC_PICKED(errno_t, strncat_s, (char *strDest, size_t destMax, const char *strSrc, size_t count),
           (strDest, destMax, strSrc, count), SecStrncat16, SecStrncat32, SecStrncat32);
