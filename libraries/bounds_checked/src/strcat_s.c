/* strcat_s and strncat_s. */
#define SEC_CHAR char
#define SEC_STRNLEN strnlen
#define SEC_CAT strcat_s
#define SEC_NCAT strncat_s
#include "sec_cat_template.h"
