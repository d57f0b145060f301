#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace kelvane::test {

MessageRecorder::MessageRecorder(int answer) : m_answer(answer)
{
    setMessageHook([this](const MessageRecord &record) {
        m_records.append(record);
        if (m_answer != 0)
            return m_answer;
        return record.kind == MessageKind::Question ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHook({});
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const MessageRecord &r : m_records)
        out << r.text;
    return out;
}

QStringList MessageRecorder::titles() const
{
    QStringList out;
    for (const MessageRecord &r : m_records)
        out << r.title;
    return out;
}

bool MessageRecorder::contains(const QString &textPart) const
{
    for (const MessageRecord &r : m_records) {
        if (r.text.contains(textPart))
            return true;
    }
    return false;
}

QString FakeMainWindow::mergeValue(const QString &key)
{
    ++lookups;
    return counting ? QString::number(lookups) : values.value(key);
}

QString FakeMainWindow::expandSpecialText(const QString &text)
{
    QString expanded = text;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        expanded.replace(QLatin1Char('%') + it.key() + QLatin1Char('%'), it.value());
    return expanded;
}

void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(box->itemText(index));
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sourceDir()
{
    return qEnvironmentVariable("KELVANE_SOURCE_DIR");
}

QString fixturesDir()
{
    return qEnvironmentVariable("KELVANE_SHARED_DIR") + QStringLiteral("/fixtures");
}

QString fixture(const QString &relativePath)
{
    return fixturesDir() + QLatin1Char('/') + relativePath;
}

QString freshDir(const QString &name)
{
    const QString path = QDir::homePath() + QStringLiteral("/tmp/") + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

} // namespace kelvane::test
