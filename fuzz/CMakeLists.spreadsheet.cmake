# The workbook readers (.xlsx and .xls): one source, built once for each kind. The reader
# sources are compiled into the targets so that libFuzzer's coverage reaches them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
set(_workbook_sources ${CMAKE_CURRENT_LIST_DIR}/fuzz_workbook.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet_xls.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet_xlsx.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet_xmlscan.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sourcebounds.cpp)
kelvane_fuzz(fuzz_xlsx SOURCES ${_workbook_sources}
  LIBS Qt6::Core QuaZip::QuaZip PkgConfig::GSF
  INCLUDES "${CMAKE_SOURCE_DIR}/src/platform"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/xlsx)
kelvane_fuzz(fuzz_xls SOURCES ${_workbook_sources}
  LIBS Qt6::Core QuaZip::QuaZip PkgConfig::GSF
  INCLUDES "${CMAKE_SOURCE_DIR}/src/platform"
  DEFINES KELVANE_FUZZ_XLS
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/xls)
