# The print path, side by side with the reference raster harness when KELVANE_SHARED_DIR
# holds it: built here from that folder as it stands, and run by bench_print in the same
# run. Without it bench_print gives its own figures only.
set(_harness "${KELVANE_SHARED_DIR}/perf/raster-harness.cpp")
if(KELVANE_SHARED_DIR AND EXISTS "${_harness}")
  add_executable(raster_harness "${_harness}")
  target_link_libraries(raster_harness PRIVATE Qt6::Gui zint)
  set_target_properties(raster_harness PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
else()
  message(STATUS "bench_print: no reference raster harness in KELVANE_SHARED_DIR (${KELVANE_SHARED_DIR}); "
                 "it runs without the side-by-side figures")
endif()

# The private CUPS scheduler of the printing tests, for the run into a capture queue.
set(_cupsd_fixture "${CMAKE_SOURCE_DIR}/tests/printing/cupsd")
kelvane_bench(bench_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_print.cpp
  "${_cupsd_fixture}/privatecupsd.cpp"
  LIBS kelvane_printing kelvane_tables kelvane_privatehome)
target_include_directories(bench_print PRIVATE "${_cupsd_fixture}")
target_compile_definitions(bench_print PRIVATE KELVANE_CUPSD_FIXTURE_DIR="${_cupsd_fixture}")
if(TARGET raster_harness)
  add_dependencies(bench_print raster_harness)
endif()
