// Shared memory in the full library: messages with function names and
// values, and the boot-id step when opening the device.
#include "shared_memory_cases.h"
