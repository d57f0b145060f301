# Remote command lines against the interpreter and a stand-in window.
kelvane_fuzz(fuzz_remote SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_remote.cpp LIBS kelvane_remote kelvane_privatehome
  INCLUDES "${CMAKE_SOURCE_DIR}/tests/remote"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/remote)
