/* The version query of the quillane variant. */
#include "bounds_checked.h"

#ifdef BOUNDS_CHECKED_QUILLANE_EXTRAS

#define BOUNDS_CHECKED_VERSION_TEXT "Qova Bounds Checked Library R0505"
#define BOUNDS_CHECKED_VERSION_NUMBER 0x0505

void getQvVeskVersion(char *verStr, int bufSize, unsigned short *verNumber)
{
    if (verStr != NULL && bufSize >= 1) {
        size_t i = 0;
        const char *text = BOUNDS_CHECKED_VERSION_TEXT;
        while (text[i] != '\0' && i + 1 < (size_t)bufSize) {
            verStr[i] = text[i];
            ++i;
        }
        verStr[text[i] == '\0' ? i : 0] = '\0';
    }
    if (verNumber != NULL) {
        *verNumber = BOUNDS_CHECKED_VERSION_NUMBER;
    }
}

#endif
