kelvane_bench(bench_odbc SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_odbc.cpp LIBS sorbel kelvane_privatehome Qt6::Sql Qt6::Concurrent)
