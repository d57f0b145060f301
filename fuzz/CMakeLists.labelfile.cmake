# The whole label file through the reader the window uses, with the real sequence and
# merge pages; the document layer's sources are compiled in for coverage, as for the
# item list.
file(GLOB _labelfile_core_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/core/*.cpp")
# The readers of the pictures and texts in a label file's fields, for their coverage too.
list(APPEND _labelfile_core_sources "${CMAKE_SOURCE_DIR}/src/core/base/picturereader.cpp"
  "${CMAKE_SOURCE_DIR}/src/core/base/streamtext.cpp")
kelvane_fuzz(fuzz_labelfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_labelfile.cpp ${_labelfile_core_sources}
  LIBS kelvane_merge kelvane_core kelvane_privatehome
  INCLUDES "${CMAKE_SOURCE_DIR}/src/core" "${CMAKE_SOURCE_DIR}/tests/shell/files"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/labelfile)
