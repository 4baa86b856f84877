// The page flavour of BaseAbility (base_ability.h), built from the kit
// service bundle's source: this bundle compiles with QOVA_KIT_PAGE_FLAVOUR=1.
#include "../../TalvernService/src/base_ability.cpp"
