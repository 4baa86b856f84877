# Declaring a bundle.
#
# qova_bundle(<deliverable>
#   BUNDLE <bundle name>
#   SOURCES <source> ...            in link order (the order of static initialisation)
#   ABILITIES <name:kind[:mode[:visibility]]> ...
#                                    kind: page, service or data;
#                                    mode: standard (default), singletop or singleton;
#                                    visibility: visible (default) or invisible
#   BOUNDS_CHECKED <full|noprivacy|quillane>
#   UTILITY <full|compact|quillane>
#   [LOG_TAG <tag>]                  default: the deliverable
#   [LOG_DOMAIN <hex>]               default: 0xD002200
#   [LINKS <platform library> ...]   beyond the ability runtime, want and ipc
#   [INCLUDES <dir> ...]
#   [DATA_URIS <ability>=<uri> ...]  the URI data calls reach a data or service ability by
#                                    (a data ability's default: dataability:///<bundle>.<ability>)
#   [FORMS <ability:module:form:dimensions> ...]
#                                    forms a provider service declares; dimensions a comma
#                                    list of 1 to 4 ("1,2,3,4")
#   [PERMISSIONS <name> ...]         permissions the bundle holds (a form host's
#                                    qova.permission.REQUIRE_FORM)
#   [SYSTEM_APP])                    the bundle is a system application
#
# Builds lib<deliverable>.so into the build tree's bundles directory, with its
# own whole copy of both base libraries bound to it (-Bsymbolic), linked
# against the stand-in platform's libraries only, and writes the manifest
# <deliverable>.bundle beside it: what the device installs from and what the
# driver and the command line find. Every declared deliverable is listed in
# the global property QOVA_BUNDLES.

set(QOVA_BUNDLE_OUTPUT_DIR ${CMAKE_BINARY_DIR}/bundles)
set(QOVA_BUNDLE_KINDS page service data)
set(QOVA_BUNDLE_LAUNCH_MODES standard singletop singleton)
set(QOVA_BUNDLE_VISIBILITIES visible invisible)

# The manifest attribute of an ability's fourth part (name:kind:mode:visibility):
# " invisible", or nothing for a visible one.
function(qova_bundle_visibility deliverable name parts out)
  set(attribute "")
  list(LENGTH parts count)
  if(count EQUAL 4)
    list(GET parts 3 visibility)
    if(NOT visibility IN_LIST QOVA_BUNDLE_VISIBILITIES)
      message(FATAL_ERROR "qova_bundle(${deliverable}): ability '${name}' has unknown visibility '${visibility}'")
    endif()
    if(visibility STREQUAL "invisible")
      set(attribute " invisible")
    endif()
  endif()
  set(${out} "${attribute}" PARENT_SCOPE)
endfunction()

function(qova_bundle deliverable)
  cmake_parse_arguments(A "SYSTEM_APP" "BUNDLE;BOUNDS_CHECKED;UTILITY;LOG_TAG;LOG_DOMAIN"
    "SOURCES;ABILITIES;LINKS;INCLUDES;DATA_URIS;FORMS;PERMISSIONS" ${ARGN})
  string(REGEX REPLACE "^lib" "" deliverable "${deliverable}")
  foreach(required BUNDLE SOURCES ABILITIES BOUNDS_CHECKED UTILITY)
    if(NOT A_${required})
      message(FATAL_ERROR "qova_bundle(${deliverable}): ${required} is required")
    endif()
  endforeach()
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qova_bundle(${deliverable}): unexpected arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT A_LOG_TAG)
    set(A_LOG_TAG ${deliverable})
  endif()
  if(NOT A_LOG_DOMAIN)
    set(A_LOG_DOMAIN 0xD002200)
  endif()

  set(ability_lines "")
  set(ability_names "")
  set(service_names "")
  foreach(entry IN LISTS A_ABILITIES)
    string(REPLACE ":" ";" parts "${entry}")
    list(LENGTH parts count)
    if(count LESS 2 OR count GREATER 4)
      message(FATAL_ERROR "qova_bundle(${deliverable}): ability '${entry}' is not name:kind[:mode[:visibility]]")
    endif()
    list(GET parts 0 name)
    list(GET parts 1 kind)
    if(NOT kind IN_LIST QOVA_BUNDLE_KINDS)
      message(FATAL_ERROR "qova_bundle(${deliverable}): ability '${name}' has unknown kind '${kind}'")
    endif()
    set(mode standard)
    if(count GREATER 2)
      list(GET parts 2 mode)
      if(NOT mode IN_LIST QOVA_BUNDLE_LAUNCH_MODES)
        message(FATAL_ERROR "qova_bundle(${deliverable}): ability '${name}' has unknown launch mode '${mode}'")
      endif()
    endif()
    qova_bundle_visibility(${deliverable} "${name}" "${parts}" visibility_attribute)
    set(uri_attribute "")
    foreach(data_uri IN LISTS A_DATA_URIS)
      if(data_uri MATCHES "^${name}=(.+)$")
        if(kind STREQUAL "page")
          message(FATAL_ERROR "qova_bundle(${deliverable}): page '${name}' cannot have a URI")
        endif()
        set(uri_attribute " uri=${CMAKE_MATCH_1}")
      endif()
    endforeach()
    list(APPEND ability_names ${name})
    if(kind STREQUAL "service")
      list(APPEND service_names ${name})
    endif()
    string(APPEND ability_lines "ability ${name} ${kind} ${mode}${visibility_attribute}${uri_attribute}\n")
  endforeach()
  foreach(data_uri IN LISTS A_DATA_URIS)
    set(uri_ability "")
    if(data_uri MATCHES "^([^=]+)=[^ \t]+$")
      set(uri_ability ${CMAKE_MATCH_1})
    endif()
    if(NOT uri_ability IN_LIST ability_names)
      message(FATAL_ERROR "qova_bundle(${deliverable}): DATA_URIS entry '${data_uri}' is not <ability>=<uri> of a declared ability")
    endif()
  endforeach()

  # Forms: one manifest line each.
  set(form_lines "")
  foreach(form IN LISTS A_FORMS)
    if(NOT form MATCHES "^([^:]+):([^:]+):([^:]+):([1-4](,[1-4])*)$")
      message(FATAL_ERROR "qova_bundle(${deliverable}): form '${form}' is not ability:module:form:dimensions")
    endif()
    set(form_ability ${CMAKE_MATCH_1})
    string(REPLACE ":" ";" form_parts "${form}")
    if(NOT form_ability IN_LIST service_names)
      message(FATAL_ERROR "qova_bundle(${deliverable}): form '${form}' names no declared service")
    endif()
    list(JOIN form_parts " " form_line)
    string(APPEND form_lines "form ${form_line}\n")
  endforeach()

  # Permissions and the system-application flag.
  set(grant_lines "")
  foreach(permission IN LISTS A_PERMISSIONS)
    string(APPEND grant_lines "permission ${permission}\n")
  endforeach()
  if(A_SYSTEM_APP)
    string(APPEND grant_lines "system-app\n")
  endif()

  add_library(${deliverable} SHARED ${A_SOURCES})
  set_target_properties(${deliverable} PROPERTIES
    OUTPUT_NAME ${deliverable}
    LIBRARY_OUTPUT_DIRECTORY ${QOVA_BUNDLE_OUTPUT_DIR})
  qova_embed_base(${deliverable} BOUNDS_CHECKED ${A_BOUNDS_CHECKED} UTILITY ${A_UTILITY})
  target_link_libraries(${deliverable} PRIVATE qova_ability_runtime ${A_LINKS})
  target_include_directories(${deliverable} PRIVATE ${A_INCLUDES})
  target_compile_definitions(${deliverable} PRIVATE
    QOVA_APP_LOG_TAG="${A_LOG_TAG}" QOVA_APP_LOG_DOMAIN=${A_LOG_DOMAIN})
  # Inline and template statics stay the bundle's own (gcc would otherwise
  # make them one object shared by every library and every process's copy).
  target_compile_options(${deliverable} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

  file(GENERATE OUTPUT ${QOVA_BUNDLE_OUTPUT_DIR}/${deliverable}.bundle CONTENT
"# Written by the build (qova_bundle); read by the device.
deliverable ${deliverable}
bundle ${A_BUNDLE}
library $<TARGET_FILE:${deliverable}>
${ability_lines}${form_lines}${grant_lines}")
  set_property(GLOBAL APPEND PROPERTY QOVA_BUNDLES ${deliverable})
endfunction()

# Platform libraries carry the base libraries through qova_base without
# handing it on to what links them: bundles carry their own copy. Users get
# the headers and definitions.
function(qova_platform_uses_base target)
  target_link_libraries(${target} PRIVATE qova_base)
  target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:qova_base,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:qova_base,INTERFACE_COMPILE_DEFINITIONS>)
endfunction()
