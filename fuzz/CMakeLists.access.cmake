# Opening Access databases. fuzz_access: the program's side, the reader process's answer;
# fuzz_mdbfile: libmdb on the file as the reader process runs it. Seeds:
#   mkdir -p /tmp/access-answers && for f in tests/fixtures/access/*.mdb tests/fixtures/access/*.accdb; do
#     build-fuzz/bin/kelvane-mdbread "$f" > "/tmp/access-answers/$(basename "$f")"; done
#   build-fuzz/bin/fuzz_access -max_total_time=300 /tmp/access-corpus /tmp/access-answers
#   build-fuzz/bin/fuzz_mdbfile -max_total_time=300 -max_len=600000 /tmp/mdb-corpus tests/fixtures/access
# The sources are compiled into the targets so that libFuzzer's coverage reaches them.
kelvane_fuzz(fuzz_access SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_access.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/mdbtable.cpp ${CMAKE_SOURCE_DIR}/src/platform/mdbfile.cpp
  LIBS kelvane_platform Qt6::Core)
kelvane_fuzz(fuzz_mdbfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_mdbfile.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/mdbfile.cpp
  LIBS kelvane_platform Qt6::Core)
