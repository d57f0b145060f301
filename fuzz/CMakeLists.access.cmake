# Opening Access databases. fuzz_access: the program's side, the reader process's answer
# (seeds: its answers on the test databases, written by
#   for f in tests/fixtures/access/*.mdb tests/fixtures/access/*.accdb; do
#     build/bin/kelvane-mdbread "$f" > "fuzz/corpus/access/seed_$(basename "$f")"; done);
# fuzz_mdbfile: libmdb on the file as the reader process runs it (seeds: the test databases):
#   build-fuzz/bin/fuzz_access -max_total_time=300 new/ fuzz/corpus/access
#   build-fuzz/bin/fuzz_mdbfile -max_total_time=300 -max_len=600000 new/ tests/fixtures/access
# The sources are compiled into the targets so that libFuzzer's coverage reaches them.
kelvane_fuzz(fuzz_access SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_access.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/mdbtable.cpp ${CMAKE_SOURCE_DIR}/src/platform/mdbfile.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/mdbcells.cpp
  LIBS kelvane_platform Qt6::Core
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/corpus/access)
kelvane_fuzz(fuzz_mdbfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_mdbfile.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/mdbfile.cpp ${CMAKE_SOURCE_DIR}/src/platform/mdbcells.cpp
  LIBS kelvane_platform Qt6::Core
  SEEDS ${CMAKE_SOURCE_DIR}/tests/fixtures/access/ASampleDatabase.accdb
        ${CMAKE_SOURCE_DIR}/tests/fixtures/access/DateTestDatabase.mdb)
