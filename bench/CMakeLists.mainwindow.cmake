kelvane_bench(bench_mainwindow SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mainwindow.cpp LIBS kelvane_shell)
add_dependencies(bench_mainwindow shell_data)
