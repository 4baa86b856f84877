/*
 * The tokeniser of strtok_s and wcstok_s. The including file defines
 * SEC_CHAR (the element type) and SEC_TOK (the function's name).
 */
#include "sec_internal.h"

static inline int SecIsDelimiter(SEC_CHAR ch, const SEC_CHAR *delimiters)
{
    for (; *delimiters != 0; ++delimiters) {
        if (*delimiters == ch) {
            return 1;
        }
    }
    return 0;
}

SEC_CHAR *SEC_TOK(SEC_CHAR *strToken, const SEC_CHAR *strDelimit, SEC_CHAR **context)
{
    if (strDelimit == NULL || context == NULL) {
        return NULL;
    }
    SEC_CHAR *pos = strToken != NULL ? strToken : *context;
    if (pos == NULL) {
        return NULL;
    }
    while (*pos != 0 && SecIsDelimiter(*pos, strDelimit)) {
        ++pos;
    }
    if (*pos == 0) {
        *context = pos;
        return NULL;
    }
    SEC_CHAR *token = pos;
    while (*pos != 0 && !SecIsDelimiter(*pos, strDelimit)) {
        ++pos;
    }
    if (*pos != 0) {
        *pos++ = 0;
    }
    *context = pos;
    return token;
}
