# Binary workbooks of millions of shared strings opened (the file written with the
# tests' BIFF8 writer).
kelvane_bench(bench_xls SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_xls.cpp LIBS kelvane_platform kelvane_privatehome)
target_include_directories(bench_xls PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/spreadsheet)
