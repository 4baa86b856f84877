# Declares one bundle whose ABILITIES entry is given in ENTRY (cmake -DENTRY=...
# -P this file): qova_bundle stops at its checks, before anything is built.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/QovaBundle.cmake)
qova_bundle(DeclarationCheck
  BUNDLE com.qova.declaration.check
  SOURCES none.cpp
  ABILITIES ${ENTRY}
  BOUNDS_CHECKED full
  UTILITY full)
