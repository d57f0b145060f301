// Linked into every fuzz target: the allocations that system libraries make once and never
// release (the list of tests/lsan.supp), so that a target runs by hand with no
// LSAN_OPTIONS and still fails on a leak of our own.

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:FcInit\n"
           // libgsf leaks the directory entries of some damaged compound files.
           "leak:gsf_infile_msole_new\n";
}
