# Every text the program can show has a finished translation in each language: lupdate
# runs over the sources into copies of the translation files, and any entry it leaves
# unfinished (a text added or changed since the file was last updated, or never
# translated) fails the test with its text.
#
# cmake -DLUPDATE=... -DSOURCES=<src> -DTS_DIR=<translations> -DWORK=<dir> -P complete.cmake
foreach(_v LUPDATE SOURCES TS_DIR WORK)
  if(NOT DEFINED ${_v})
    message(FATAL_ERROR "${_v} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB _files "${TS_DIR}/*.ts")
if(NOT _files)
  message(FATAL_ERROR "no translation files in ${TS_DIR}")
endif()
set(_copies)
foreach(_f IN LISTS _files)
  get_filename_component(_name "${_f}" NAME)
  configure_file("${_f}" "${WORK}/${_name}" COPYONLY)
  list(APPEND _copies "${WORK}/${_name}")
endforeach()

execute_process(COMMAND "${LUPDATE}" -silent -locations none -no-obsolete "${SOURCES}" -ts ${_copies}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${_rc}): ${_out}${_err}")
endif()

set(_missing 0)
foreach(_copy IN LISTS _copies)
  get_filename_component(_name "${_copy}" NAME)
  file(READ "${_copy}" _ts)
  # One message per match: its source and an unfinished translation.
  string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\"" _open "${_ts}")
  foreach(_m IN LISTS _open)
    string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" _text "${_m}")
    message(STATUS "${_name}: not translated: ${_text}")
    math(EXPR _missing "${_missing} + 1")
  endforeach()
endforeach()
if(_missing GREATER 0)
  message(FATAL_ERROR "${_missing} texts without a finished translation")
endif()
message(STATUS "every text translated in ${_copies}")
