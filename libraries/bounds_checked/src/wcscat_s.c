/* wcscat_s and wcsncat_s. */
#define SEC_CHAR wchar_t
#define SEC_STRNLEN wcsnlen
#define SEC_CAT wcscat_s
#define SEC_NCAT wcsncat_s
#include "sec_cat_template.h"
