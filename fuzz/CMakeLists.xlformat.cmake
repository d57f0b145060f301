# Spreadsheet number formatting: any value, format id and format code. The sources are
# compiled into the target so that libFuzzer's coverage reaches the interpreter.
kelvane_fuzz(fuzz_xlformat SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_xlformat.cpp
  ${CMAKE_SOURCE_DIR}/src/merge/tables/xlnumberformat.cpp
  ${CMAKE_SOURCE_DIR}/src/merge/tables/xlformatcode.cpp
  LIBS Qt6::Core
  INCLUDES "${CMAKE_SOURCE_DIR}/src/merge/tables"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/xlformat)
