# Helpers shared by every folder of the build.

# kelvane_library(<name> <layer-deps...>)
# A static library from every .cpp/.h/.ui/.qrc in the calling folder (not below it).
function(kelvane_library name)
  file(GLOB _src CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.ui" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  list(FILTER _src INCLUDE REGEX "\\.(cpp|ui|qrc)$")
  if(_src)
    file(GLOB _all CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
      "${CMAKE_CURRENT_SOURCE_DIR}/*.ui" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    add_library(${name} STATIC ${_all})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    # Headers only, so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# kelvane_test(<name> SOURCES <files...> LIBS <libs...> [TIMEOUT <s>] [LABELS <l...>])
# A QtTest executable run by CTest offscreen. Each run of it gets a private machine of
# its own (kelvane_testhome: home below the build's testhome/ folder, temporary folder,
# shell folder), removed when it ends.
function(kelvane_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test kelvane_testhome kelvane_testsupport ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  kelvane_test_environment(_env)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}" ENVIRONMENT "${_env}")
endfunction()

# The environment every test process runs in: offscreen, in the C locale whatever the
# machine's language (number fields write and read the user's), its private home below
# the build's testhome/ folder, the sanitizers stopping at the first fault.
function(kelvane_test_environment out)
  set(${out} "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;KELVANE_TEST_ROOT=${CMAKE_BINARY_DIR}/testhome;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp" PARENT_SCOPE)
endfunction()

# kelvane_bench(<name> SOURCES <files...> LIBS <libs...>)
function(kelvane_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
endfunction()

# kelvane_fuzz(<name> SOURCES <files...> LIBS <libs...> SEEDS <folders or files...>
#              [INCLUDES <folders...>] [DEFINES <definitions...>])
# In the fuzz build (clang), the libFuzzer target <name>. In a build with the tests,
# <name>_replay: the same sources and checks with a plain main (fuzz/replay.cpp) that runs
# each seed once, as the test <name>_replay, so that every change runs every target's
# checks on its seeds.
function(kelvane_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;SEEDS;INCLUDES;DEFINES" ${ARGN})
  if(NOT F_SEEDS)
    message(FATAL_ERROR "The fuzz target ${name} names no seeds")
  endif()
  set(_targets)
  if(KELVANE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    list(APPEND _targets ${name})
  endif()
  if(KELVANE_TESTS)
    add_executable(${name}_replay ${F_SOURCES} "${CMAKE_SOURCE_DIR}/fuzz/replay.cpp")
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${F_SEEDS})
    kelvane_test_environment(_env)
    set_tests_properties(${name}_replay PROPERTIES TIMEOUT 120 LABELS fuzz ENVIRONMENT "${_env}")
    list(APPEND _targets ${name}_replay)
  endif()
  foreach(_t ${_targets})
    target_link_libraries(${_t} PRIVATE ${F_LIBS})
    target_include_directories(${_t} PRIVATE ${F_INCLUDES})
    target_compile_definitions(${_t} PRIVATE ${F_DEFINES})
    # The known leaks of the system libraries, as the target's own suppressions.
    target_sources(${_t} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/lsan_suppressions.cpp")
  endforeach()
endfunction()

# Adds every immediate subfolder of the calling folder that has a CMakeLists.txt.
function(kelvane_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _children)
  foreach(_c ${_children})
    if(IS_DIRECTORY "${_c}" AND EXISTS "${_c}/CMakeLists.txt")
      add_subdirectory("${_c}")
    endif()
  endforeach()
endfunction()

# Like kelvane_add_subfolders, recursing through folders without a CMakeLists.txt, and
# skipping the named ones.
function(kelvane_add_subfolders_except)
  file(GLOB_RECURSE _lists "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT _lists)
  foreach(_l ${_lists})
    get_filename_component(_d "${_l}" DIRECTORY)
    file(RELATIVE_PATH _rel "${CMAKE_CURRENT_SOURCE_DIR}" "${_d}")
    string(REGEX REPLACE "/.*" "" _top "${_rel}")
    if(NOT _top IN_LIST ARGN)
      add_subdirectory("${_d}")
    endif()
  endforeach()
endfunction()
