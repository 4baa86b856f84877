# Declaring a form-host bundle: what every host of the form tests shares.
#
# qova_form_host(<deliverable>
#   BUNDLE <bundle name>
#   SOURCES <source> ...      in link order; each a page ability's source
#   ABILITIES <name> ...      the pages, in the same order
#   [PERMISSIONS <name> ...] [SYSTEM_APP])
#
# A page bundle (standard launch mode: each start is a new instance) with the
# noprivacy bounds-checked functions, the full utility library, the hosts'
# log label (0xD002666, "Varnholt"), the form test tools linked in as its
# own copy, and the bundle's include directory.
include_guard(GLOBAL)

function(qova_form_host deliverable)
  cmake_parse_arguments(A "SYSTEM_APP" "BUNDLE" "SOURCES;ABILITIES;PERMISSIONS" ${ARGN})
  set(pages "")
  foreach(ability IN LISTS A_ABILITIES)
    list(APPEND pages ${ability}:page)
  endforeach()
  set(flags "")
  if(A_PERMISSIONS)
    list(APPEND flags PERMISSIONS ${A_PERMISSIONS})
  endif()
  if(A_SYSTEM_APP)
    list(APPEND flags SYSTEM_APP)
  endif()
  set(includes "")
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    set(includes INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  qova_bundle(${deliverable}
    BUNDLE ${A_BUNDLE}
    SOURCES ${A_SOURCES}
    ABILITIES ${pages}
    BOUNDS_CHECKED noprivacy
    UTILITY full
    LOG_TAG Varnholt
    LOG_DOMAIN 0xD002666
    LINKS qova_common_event form_test_tools
    ${includes}
    ${flags})
endfunction()
