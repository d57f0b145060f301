# The workbook readers (.xlsx and .xls): one source, built once for each kind. The reader
# sources are compiled into the targets so that libFuzzer's coverage reaches them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
set(_workbook_sources ${CMAKE_CURRENT_LIST_DIR}/fuzz_workbook.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet_xls.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet_xlsx.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/spreadsheet_xmlscan.cpp)
foreach(_kind xlsx xls)
  kelvane_fuzz(fuzz_${_kind} SOURCES ${_workbook_sources}
    LIBS Qt6::Core QuaZip::QuaZip PkgConfig::GSF)
  target_include_directories(fuzz_${_kind} PRIVATE "${CMAKE_SOURCE_DIR}/src/platform")
endforeach()
target_compile_definitions(fuzz_xls PRIVATE KELVANE_FUZZ_XLS)
