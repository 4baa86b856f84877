/* The wide input engine SecInputSW: wide format and 4-byte wide input characters. */
#define SEC_IN_WIDE 1
#include "input_engine.h"
