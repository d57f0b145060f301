# The merge page's loads: a 1,000,000-row CSV up to its first rows on screen, and a
# 100,000 x 8 .xlsx opened and indexed (written by libxlsxwriter in a program of its own;
# python3-openpyxl in read-only mode reads the same file for comparison).
add_executable(bench_merge_writexlsx ${CMAKE_CURRENT_LIST_DIR}/bench_merge_writexlsx.cpp)
target_link_libraries(bench_merge_writexlsx PRIVATE xlsxwriter)
kelvane_bench(bench_merge SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_merge.cpp LIBS kelvane_merge kelvane_privatehome)
add_dependencies(bench_merge bench_merge_writexlsx)
