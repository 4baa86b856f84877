/* wctomb and mbtowc of the quillane variant: the restartable forms, each call from the initial state. */
#undef _FORTIFY_SOURCE
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "bounds_checked.h"

#ifdef BOUNDS_CHECKED_QUILLANE_EXTRAS

int wctomb(char *s, wchar_t wc)
{
    mbstate_t state;
    memset(&state, 0, sizeof(state));
    return (int)wcrtomb(s, wc, &state);
}

int mbtowc(wchar_t *pwc, const char *s, size_t n)
{
    mbstate_t state;
    memset(&state, 0, sizeof(state));
    return (int)mbrtowc(pwc, s, n, &state);
}

#endif
