kelvane_bench(bench_fraction SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_fraction.cpp LIBS kelvane_base)
