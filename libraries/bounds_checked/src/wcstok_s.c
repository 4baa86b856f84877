/* Builds the wchar_t tokeniser from the template that strtok_s uses. */
#define SEC_CHAR wchar_t
#define SEC_TOK wcstok_s
#include "sec_tok_template.h"
