# Writing and reading a 200-item label file through the label-file code.
kelvane_bench(bench_labelfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_labelfile.cpp LIBS kelvane_merge kelvane_core kelvane_privatehome)
target_include_directories(bench_labelfile PRIVATE "${CMAKE_SOURCE_DIR}/tests/shell/files")
target_compile_definitions(bench_labelfile PRIVATE KELVANE_SHAPES_DIR="${CMAKE_SOURCE_DIR}/data/shell/shapes")
