/*
 * Drives a main window's save and close paths with nobody at the screen. init() gives each test
 * function an empty folder and a new window, which cleanup() drops. An ExitBox answers the exit
 * prompt for as long as it lives, and savedLabel() supplies the path a file dialog would ask for.
 * labelFileOfVersion() puts a label file together by hand, with its settings and merge sections
 * taken from the live objects.
 */
#include "filecommandstest.h"

#include "config.h"
#include "mergemenu.h"
#include "streamversion.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <csignal>

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void withFileSizeLimit(rlim_t limit, const std::function<void()> &work)
{
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // A write past the limit raises SIGXFSZ, which by default ends the process; ignored, the write
    // fails with an error that the code under test can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit goes down: with the hard limit untouched, the process may raise it again
    // afterwards without privileges.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    work();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

ExitBox::ExitBox()
{
    kelvane::setDialogHook([this](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box)
            return 0;
        ++shown;
        text = box->text();
        buttons.clear();
        QAbstractButton *chosen = nullptr;
        const QList<QAbstractButton *> all = box->buttons();
        for (QAbstractButton *button : all) {
            buttons.append(button->text());
            if (button->text() == click)
                chosen = button;
        }
        if (const QAbstractButton *def = box->defaultButton())
            defaultButton = def->text();
        if (chosen)
            chosen->click();
        return 0;
    });
}

ExitBox::~ExitBox()
{
    // The hook holds this object's address, so it must be gone before the object is.
    kelvane::setDialogHook({});
}

void FileCommandsTest::initTestCase()
{
    QVERIFY(writeDesktopSettings());
}

void FileCommandsTest::init()
{
    m_folder = kelvane::test::freshDir(QStringLiteral("labels"));
    m_window = windowfixture::makeWindow();
    m_boxes.clear();
    m_boxes.setAnswer(0);
}

void FileCommandsTest::cleanup()
{
    windowfixture::dropWindow(m_window);
}

QString FileCommandsTest::savedLabel(const QString &name)
{
    windowfixture::addShape(*m_window);
    windowfixture::FileDialogs dialogs;
    dialogs.answer = path(name);
    m_window->saveLabelSlot();
    return dialogs.answer;
}

bool FileCommandsTest::closesWithoutPrompt()
{
    ExitBox box;
    m_window->close();
    return box.shown == 0 && !m_window->isVisible();
}

QByteArray FileCommandsTest::labelFileOfVersion(int version, const std::function<void(QDataStream &)> &preview,
                                                const QString &prefix, const QByteArray &items) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Set before anything is written, since the version decides how Qt's types are encoded. The
    // items are copied in raw, so the caller must have encoded them for the same version.
    out.setVersion(version);
    out << qint32(version) << qint32(kelvane::LabelFileVersion);
    preview(out);
    Config::instance()->save(out);
    out << qint32(1) << qint32(999) << qint32(1) << qint32(3) << prefix << QStringLiteral("-B") << qint32(7);
    m_window->findChild<MergeMenu *>()->save(out);
    out.writeRawData(items.constData(), int(items.size()));
    return bytes;
}
