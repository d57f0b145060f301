#pragma once

#include "messages.h"
#include "streamversion.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <QList>
#include <QString>
#include <QStringList>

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

// The repository's source folder and the shared fixtures, from the test environment.
QString sourceDir();
QString fixturesDir();
QString fixture(const QString &relativePath);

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
