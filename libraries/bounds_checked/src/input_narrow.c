/* The narrow input engine SecInputS, its reader and its float buffer. */
#define SEC_IN_WIDE 0
#include "input_engine.h"
