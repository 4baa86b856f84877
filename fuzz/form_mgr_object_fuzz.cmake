qova_add_fuzzer(form_mgr_object_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/form_mgr_object_fuzz.cpp
  LIBS qova_device qova_ipc qova_want)
