// Shared memory in the quillane library: the compact messages.
#include "shared_memory_cases.h"
