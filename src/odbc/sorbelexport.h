#pragma once

#include <QtCore/qglobal.h>

// Marks what the Sorbel shared library exports; everything else in it stays hidden.
#if defined(SORBEL_LIBRARY)
#define SORBEL_EXPORT Q_DECL_EXPORT
#else
#define SORBEL_EXPORT Q_DECL_IMPORT
#endif
