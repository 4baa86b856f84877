#include "kit_page_driver_test.h"
