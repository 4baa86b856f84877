qova_add_fuzzer(want_parse_uri_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/want_parse_uri_fuzz.cpp LIBS qova_want)
