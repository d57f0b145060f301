# The table sources are compiled into the target (not linked from kelvane_tables) so
# that libFuzzer's coverage reaches the scanner and the model.
file(GLOB _tables_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/merge/tables/*.cpp")
kelvane_fuzz(fuzz_csv SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_csv.cpp ${_tables_sources}
  LIBS kelvane_base kelvane_platform kelvane_privatehome Qt6::Core Qt6::Gui
  INCLUDES "${CMAKE_SOURCE_DIR}/src/merge/tables"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/csv)
