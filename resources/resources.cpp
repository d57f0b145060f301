// The pictures are compiled in by qt_add_resources (see CMakeLists.txt); this file only
// gives the library a translation unit of its own.
namespace kelvane {
int resourcesLibraryAnchor = 0;
}
