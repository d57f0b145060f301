# The print path against the reference raster harness, which is built here from the
# shared folder as it stands and run by bench_print in the same run.
add_executable(raster_harness "${KELVANE_SHARED_DIR}/perf/raster-harness.cpp")
target_link_libraries(raster_harness PRIVATE Qt6::Gui zint)
set_target_properties(raster_harness PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

# The private CUPS scheduler of the printing tests, for the run into a capture queue.
set(_cupsd_fixture "${CMAKE_SOURCE_DIR}/tests/printing/cupsd")
kelvane_bench(bench_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_print.cpp
  "${_cupsd_fixture}/privatecupsd.cpp"
  LIBS kelvane_printing kelvane_tables)
target_include_directories(bench_print PRIVATE "${_cupsd_fixture}")
target_compile_definitions(bench_print PRIVATE KELVANE_CUPSD_FIXTURE_DIR="${_cupsd_fixture}")
add_dependencies(bench_print raster_harness)
