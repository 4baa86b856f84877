// Shared memory in the compact library: short messages, no boot-id step,
// CheckValid silent.
#include "shared_memory_cases.h"
