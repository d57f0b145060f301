# The barcode library layer: any settings and data, encoded and drawn. Its sources are
# compiled into the target so that libFuzzer's coverage reaches the checks and drawing.
kelvane_fuzz(fuzz_barcodelib SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_barcodelib.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/barcodelib.cpp ${CMAKE_SOURCE_DIR}/src/platform/barcodedraw.cpp
  LIBS Qt6::Core Qt6::Gui zint
  INCLUDES "${CMAKE_SOURCE_DIR}/src/platform"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/barcodelib)
