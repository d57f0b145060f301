#include "testsupport.h"

#include "filedialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace kelvane::test {

MessageRecorder::MessageRecorder(int answer) : m_answer(answer)
{
    setMessageHook([this](const MessageRecord &record) {
        m_records.append(record);
        // A nonzero answer goes to every kind of box, not only to questions; 0 means that none was
        // chosen.
        if (m_answer != 0)
            return m_answer;
        return record.kind == MessageKind::Question ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
    });
}

MessageRecorder::~MessageRecorder()
{
    // The hook holds this recorder's address, so it must go before the recorder does.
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

namespace {

void failTest(const QString &what)
{
    const QByteArray text = what.toUtf8();
    // Inside a test function qFail records the failure and the hook goes on to answer the dialog;
    // outside one there is no test to fail, so the process aborts.
    if (QTest::currentTestFunction()) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
        return;
    }
    std::fprintf(stderr, "FAIL! outside a test function: %s\n", text.constData());
    std::abort();
}

// What a dialog asks, for the failure's message: a box's text, a prompt's label.
QString dialogText(const QDialog *dialog)
{
    QString text;
    if (const auto *box = qobject_cast<const QMessageBox *>(dialog))
        text = box->text();
    else if (const auto *prompt = qobject_cast<const QInputDialog *>(dialog))
        text = prompt->labelText();
    // The separator comes with the text: title "Name" and label "Key" give "Unexpected dialog
    // "Name": Key", and without a label the message ends after the title.
    return text.isEmpty() ? QString() : QStringLiteral(": ") + text;
}

} // namespace

void failOnUnexpectedBoxes()
{
    setFallbackMessageHook([](const MessageRecord &box) {
        failTest(QStringLiteral("Unexpected message box \"%1\": %2").arg(box.title, box.text));
        return int(box.kind == MessageKind::Question ? QMessageBox::No : QMessageBox::Ok);
    });
    setFallbackFileDialogHook([](const FileDialogRequest &dialog) {
        failTest(QStringLiteral("Unexpected file dialog \"%1\" at %2").arg(dialog.title, dialog.start));
        return QString();
    });
    setFallbackDialogHook([](QDialog *dialog) {
        failTest(QStringLiteral("Unexpected dialog \"%1\"%2").arg(dialog->windowTitle(), dialogText(dialog)));
        return int(QDialog::Rejected);
    });
}

RealBoxes::RealBoxes()
{
    setFallbackMessageHook({});
    setFallbackFileDialogHook({});
    setFallbackDialogHook({});
}

RealBoxes::~RealBoxes()
{
    failOnUnexpectedBoxes();
}

QString FakeMainWindow::mergeValue(const QString &key)
{
    ++lookups;
    // The count goes up first, so with counting on the first lookup answers "1", whatever the key.
    return counting ? QString::number(lookups) : values.value(key);
}

QString FakeMainWindow::expandSpecialText(const QString &text)
{
    QString expanded = text;
    // Values are put in one after another in the hash's arbitrary order, so a value that itself
    // holds a "%KEY%" may or may not be expanded. Unknown placeholders stay as they are.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        expanded.replace(QLatin1Char('%') + it.key() + QLatin1Char('%'), it.value());
    return expanded;
}

void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    // setCurrentIndex never sends these two signals, which Qt keeps for a person's choice.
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
    return QStringLiteral(KELVANE_SOURCE_DIR);
}

QString fixturesDir()
{
    return sourceDir() + QStringLiteral("/tests/fixtures");
}

QString fixture(const QString &relativePath)
{
    return fixturesDir() + QLatin1Char('/') + relativePath;
}

QString freshDir(const QString &name)
{
    const QString path = QDir::homePath() + QStringLiteral("/tmp/") + name;
    // The name must not be empty, or the whole "tmp" folder would go, with every other test folder
    // in it.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

} // namespace kelvane::test
