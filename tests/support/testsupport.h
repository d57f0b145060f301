#pragma once

#include "mainwindowbridge.h"
#include "messages.h"
#include "streamversion.h"

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QIODevice>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;

namespace kelvane::test {

// Records every message box while it lives and answers each with a chosen button
// (QMessageBox::Ok, or the given answer for questions). Restores the real boxes after.
class MessageRecorder
{
public:
    explicit MessageRecorder(int answer = 0);
    ~MessageRecorder();

    const QList<MessageRecord> &records() const { return m_records; }
    int count() const { return int(m_records.size()); }
    QStringList texts() const;
    QStringList titles() const;
    bool contains(const QString &textPart) const;
    void clear() { m_records.clear(); }
    void setAnswer(int answer) { m_answer = answer; }

private:
    QList<MessageRecord> m_records;
    int m_answer;
};

// Makes a message box, file dialog or any other dialog run through execDialog (a prompt,
// a progress box, the printer's dialogs) that no hook answers fail the running test at
// once, with its title and text, and answers it as a cancel (No, Ok, no file, Rejected):
// nothing ever waits for a person. Every test process starts so; a test that expects one
// installs an answer (MessageRecorder, setFileDialogHook, setDialogHook) for that span.
void failOnUnexpectedBoxes();

// Lets the real boxes and dialogs show while it lives (for a test of the boxes
// themselves, which finds and closes them); then dialogs nobody expected fail again.
class RealBoxes
{
public:
    RealBoxes();
    ~RealBoxes();
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;
};

// Stands in for the main window: merge values from a table, and special text with the
// table's "%KEY%" placeholders replaced by them. Counts the merge lookups; with counting
// on, a lookup answers its own count instead, a new value at every call as a clock or a
// counter gives. A test registers it with setMainWindowInstance where it needs one.
class FakeMainWindow : public MainWindowBridge
{
public:
    QString mergeValue(const QString &key) override;
    QString expandSpecialText(const QString &text) override;
    QObject *bridgeObject() override { return nullptr; }

    QHash<QString, QString> values;
    bool counting = false;
    int lookups = 0;
};

// The stand-in registered as the main window while it lives.
class RegisteredMainWindow : public FakeMainWindow
{
public:
    RegisteredMainWindow() { setMainWindowInstance(this); }
    ~RegisteredMainWindow() { setMainWindowInstance(nullptr); }
    RegisteredMainWindow(const RegisteredMainWindow &) = delete;
    RegisteredMainWindow &operator=(const RegisteredMainWindow &) = delete;
};

// The child of parent with the given object name; a test without it cannot go on, so a
// missing one ends the test program with the name.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Chooses a combo entry as a click in the open list does: the box shows it, then sends
// activated and textActivated (even for the entry already shown).
void choose(QComboBox *box, int index);

// The repository's source folder and its test data (tests/fixtures).
QString sourceDir();
QString fixturesDir();
QString fixture(const QString &relativePath);

// Writes bytes to the file at path (its folders made, anything there replaced) and
// returns path; a test that cannot write its input stops the test program. readFile
// gives a file's bytes, empty when it cannot be read.
QString writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// A fresh empty folder below the test's private home, removed by the next call with the
// same name.
QString freshDir(const QString &name);

// The bytes that object.save(QDataStream &) writes at the label files' stream version:
// an item's record, the scene's item list, the settings section.
template<class T>
QByteArray savedBytes(T &object)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    object.save(out);
    return bytes;
}

} // namespace kelvane::test
