// This bundle's own copy of the kit's test helper (test_utils.h), built from
// the kit bundle's source; it also builds this bundle's event names, as every
// source file of the bundle but base_ability does.
#include "kit_service_event_names.h"
#include "../../Talvern/src/test_utils.cpp"
