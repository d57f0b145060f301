kelvane_bench(bench_csv SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_csv.cpp LIBS kelvane_tables kelvane_privatehome)
