// This bundle's own copy of the kit's test helper and of the event names,
// built from the kit service bundle's source.
#include "../../TalvernService/src/test_utils.cpp"
