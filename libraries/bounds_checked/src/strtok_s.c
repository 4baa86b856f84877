/* Builds the char tokeniser by setting the shared template's two macros. */
#define SEC_CHAR char
#define SEC_TOK strtok_s
#include "sec_tok_template.h"
