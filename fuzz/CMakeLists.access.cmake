# The Access reader on arbitrary bytes. Seeds: the test databases in the shared fixtures,
#   build-fuzz/bin/fuzz_access -max_total_time=300 /tmp/access-corpus ../shared/fixtures/access
kelvane_fuzz(fuzz_access SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_access.cpp LIBS kelvane_platform Qt6::Core)
