// Anchor so the object libraries have a source until the first module lands.
#include "utility/utility_variant.h"
