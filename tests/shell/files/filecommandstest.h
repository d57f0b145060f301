#pragma once

// The main window's file commands with every box and file dialog answered by a hook: the
// fixture of their test programs, one for each concern (save and open, damaged files,
// templates, the exit prompt), each test function on a new window and an empty folder.

#include "windowfixture.h"

#include <QByteArray>
#include <QDataStream>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <sys/resource.h>

// The bytes of a file, empty when it cannot be read.
QByteArray fileBytes(const QString &name);

// Runs work while files may grow to at most limit bytes, as on a disk that fills up.
void withFileSizeLimit(rlim_t limit, const std::function<void()> &work);

// The exit prompt's buttons as the hook saw them, and a click on the one named.
struct ExitBox
{
    ExitBox();
    ~ExitBox();
    ExitBox(const ExitBox &) = delete;
    ExitBox &operator=(const ExitBox &) = delete;

    QString click; // empty: the box is closed without a button
    int shown = 0;
    QString text;
    QStringList buttons;
    QString defaultButton;
};

inline const QString ExitWithout = QStringLiteral("Exit without saving changes");
inline const QString SaveAs = QStringLiteral("Save As");
inline const QString Overwrite = QStringLiteral("Overwrite existing file");

class FileCommandsTest : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    // A label saved under name with one shape on it; the window keeps it open.
    QString savedLabel(const QString &name);
    // A label file of that stream version: its preview, the window's settings, a sequence
    // section with that prefix, the window's merge section, then the item records.
    QByteArray labelFileOfVersion(int version, const std::function<void(QDataStream &)> &preview,
                                  const QString &prefix, const QByteArray &items) const;
    // True when closing the window now closes it without asking.
    bool closesWithoutPrompt();

    std::unique_ptr<MainWindow> m_window;
    kelvane::test::MessageRecorder m_boxes;
    QString m_folder;
};
