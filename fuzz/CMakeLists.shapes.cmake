# Shape files: the reader is compiled into the target so that libFuzzer's coverage
# reaches it. Seeds: the shipped shapes.
kelvane_fuzz(fuzz_shapefile SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_shapefile.cpp
  ${CMAKE_SOURCE_DIR}/src/core/shapelibrary.cpp LIBS kelvane_base Qt6::Core Qt6::Gui Qt6::Widgets
  INCLUDES "${CMAKE_SOURCE_DIR}/src/core"
  SEEDS ${CMAKE_SOURCE_DIR}/data/shell/shapes)
