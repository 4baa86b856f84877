qova_add_fuzzer(operator_tree_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/operator_tree_fuzz.cpp ${QOVA_OPERATOR_TREE_TOOLS_SOURCES})
if(TARGET operator_tree_fuzz)
  target_include_directories(operator_tree_fuzz PRIVATE ${QOVA_OPERATOR_TREE_TOOLS_INCLUDE_DIR})
endif()
