/* The version query of the quillane variant. */
#include "bounds_checked.h"

#ifdef BOUNDS_CHECKED_QUILLANE_EXTRAS

#define BOUNDS_CHECKED_VERSION_TEXT "Qova Bounds Checked Library R0505"
#define BOUNDS_CHECKED_VERSION_NUMBER 0x0505

void getQvVeskVersion(char *verStr, int bufSize, unsigned short *verNumber)
{
    if (verStr != NULL && bufSize >= 1) {
        /* The text needs 34 bytes with its terminator; a smaller buffer gets an empty string, not
           a shortened one. */
        if (strcpy_s(verStr, (size_t)bufSize, BOUNDS_CHECKED_VERSION_TEXT) != SEC_STATUS_OK) {
            verStr[0] = '\0';
        }
    }
    /* Filled in whether or not the text was wanted or fitted. */
    if (verNumber != NULL) {
        *verNumber = BOUNDS_CHECKED_VERSION_NUMBER;
    }
}

#endif
