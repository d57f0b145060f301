# The scene's item list: every source of the label document layer is compiled into the
# target (the library only supplies what they in turn need), so that libFuzzer's coverage
# reaches each item kind's record reader.
file(GLOB _core_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/core/*.cpp")
# The readers of the pictures and texts in a label file's fields, for their coverage too.
list(APPEND _core_sources "${CMAKE_SOURCE_DIR}/src/core/base/picturereader.cpp"
  "${CMAKE_SOURCE_DIR}/src/core/base/streamtext.cpp")
kelvane_fuzz(fuzz_itemlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_itemlist.cpp ${_core_sources}
  LIBS kelvane_core kelvane_privatehome
  INCLUDES "${CMAKE_SOURCE_DIR}/src/core"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/itemlist)
