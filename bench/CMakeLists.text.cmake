kelvane_bench(bench_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_text.cpp LIBS kelvane_core kelvane_privatehome)
