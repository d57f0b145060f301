kelvane_bench(bench_barcode SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_barcode.cpp LIBS kelvane_platform)
