# Remote command lines against the interpreter and a stand-in window. The interpreter's
# own sources (commands, widget and item lookup, request lines) are compiled in, so that
# the fuzzer sees what they cover, as the label-file target does with the document layer.
set(_remote_interpreter_sources
  "${CMAKE_SOURCE_DIR}/src/remote/commandinterpreter.cpp"
  "${CMAKE_SOURCE_DIR}/src/remote/remotecontrols.cpp"
  "${CMAKE_SOURCE_DIR}/src/remote/remotelookup.cpp"
  "${CMAKE_SOURCE_DIR}/src/remote/requestline.cpp")
kelvane_fuzz(fuzz_remote SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_remote.cpp ${_remote_interpreter_sources}
  LIBS kelvane_remote kelvane_privatehome
  INCLUDES "${CMAKE_SOURCE_DIR}/src/remote" "${CMAKE_SOURCE_DIR}/tests/remote"
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/remote)
