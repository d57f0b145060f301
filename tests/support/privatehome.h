#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kelvane::test {

// A process's own machine: a new, empty home (HOME, the XDG folders with an empty folder
// for the machine-wide settings, Qt's standard-path test mode), a temporary folder of its
// own (TMPDIR: the single-instance sockets and lock files go there), and its own copy of
// the shipped shell folder, which the program uses in place of the real one. Whatever
// this machine holds in the touch screen's fixed shell folder stays out of sight, so the
// process runs as the desktop designer unless its settings say otherwise. Everything is
// removed when the object goes. A process that cannot have it stops at once.
//
// Every test program has one from before main(); fuzz targets and benchmarks make one
// before they touch the settings, the shell folder or the home.
class PrivateHome
{
public:
    explicit PrivateHome(const QString &root = QString());
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    QString home() const { return m_home.path(); }
    QString shellDirectory() const { return m_home.path() + QStringLiteral("/shell"); }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_temp;
};

// The shell folder of the process's private home.
QString privateShellDirectory();

} // namespace kelvane::test
