#include "labelfile.h"

#include "config.h"
#include "mergeitem.h"
#include "messages.h"
#include "picturereader.h"
#include "rounding.h"
#include "scene.h"
#include "streamversion.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileDevice>
#include <QGraphicsItem>
#include <QPainter>
#include <QSaveFile>

namespace LabelFile {

namespace {

constexpr int PreviewSide = 96;

// Finishes a written device: commit or close, and report what failed.
bool finish(QIODevice *device, bool streamOk, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (auto *saveFile = qobject_cast<QSaveFile *>(device)) {
        // Flushed here and checked: a write that the disk cut short (full, or over a
        // size limit) is not always reported by the commit itself.
        if (!streamOk || !saveFile->flush() || saveFile->error() != QFileDevice::NoError) {
            const QString reason = saveFile->errorString();
            saveFile->cancelWriting();
            saveFile->commit(); // closes the device and drops the new content
            return fail(reason);
        }
        if (!saveFile->commit())
            return fail(saveFile->errorString());
        return true;
    }
    auto *file = qobject_cast<QFileDevice *>(device);
    const bool flushed = !file || file->flush();
    const QString reason = device->errorString();
    device->close();
    if (!streamOk || !flushed || (file && file->error() != QFileDevice::NoError))
        return fail(reason);
    return true;
}

void versionWarning(qint32 found, int expected)
{
    showWarning(nullptr, QCoreApplication::translate("QObject", "Warning"),
                QCoreApplication::translate("QObject", "Invalid canvas file version (%1 != %2)")
                    .arg(QString::number(found), QString::number(expected)));
}

} // namespace

QImage thumbnail(Scene *scene, const QSize &canvas, const QSizeF &dpi)
{
    QImage image(PreviewSide, PreviewSide, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    const double w = canvas.width();
    const double h = canvas.height();
    if (w <= 0 || h <= 0 || dpi.width() <= 0 || dpi.height() <= 0)
        return image;

    // The label's sides in inches decide its shape; a band of grey stays on the short
    // side's two edges.
    const double widthInches = w / dpi.width();
    const double heightInches = h / dpi.height();
    QRect target(0, 0, PreviewSide, PreviewSide);
    if (heightInches < widthInches) {
        const int m = (roundHalfUp((1.0 - heightInches / widthInches) * PreviewSide * 0.5));
        target.adjust(0, m, 0, -m);
    } else if (widthInches < heightInches) {
        const int m = (roundHalfUp((1.0 - widthInches / heightInches) * PreviewSide * 0.5));
        target.adjust(m, 0, -m, 0);
    }

    // The label as it prints: the items as they stand, black on white.
    const Scene::OutputDrawing output(scene);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    scene->render(&painter, QRectF(target), QRectF(0, 0, w, h), Qt::IgnoreAspectRatio);
    return image;
}

bool write(QIODevice *device, const Parts &parts, const QImage &preview, QString *error)
{
    QDataStream out(device);
    out.setVersion(kelvane::StreamVersion);
    out << qint32(kelvane::StreamVersion) << qint32(kelvane::LabelFileVersion) << preview;
    parts.config->save(out);
    if (parts.sequence.save)
        parts.sequence.save(out);
    if (parts.merge.save)
        parts.merge.save(out);
    parts.scene->save(out);
    return finish(device, out.status() == QDataStream::Ok, error);
}

bool read(QIODevice *device, const Parts &parts, ReadFailure *failure)
{
    const auto result = [&](ReadFailure why) {
        device->close();
        if (failure)
            *failure = why;
        return why == ReadFailure::None;
    };

    QDataStream in(device);
    qint32 streamVersion = 0;
    qint32 fileVersion = 0;
    in >> streamVersion;
    if (in.status() == QDataStream::Ok) {
        if (streamVersion < kelvane::MinStreamVersion || streamVersion > MaxStreamVersion) {
            versionWarning(streamVersion, kelvane::StreamVersion);
            return result(ReadFailure::Version);
        }
        in.setVersion(streamVersion);
        in >> fileVersion;
    }
    if (in.status() != QDataStream::Ok || !kelvane::isKnownLabelFileVersion(fileVersion)) {
        versionWarning(fileVersion, kelvane::LabelFileVersion);
        return result(ReadFailure::Version);
    }
    // The preview is for the template page: passed over here, never decoded. One larger
    // than all the pictures a label may hold is held to their bound all the same.
    QSize previewSize;
    if (!kelvane::readPreview(in, nullptr, &previewSize))
        return result(ReadFailure::Damaged);
    if (kelvane::pictureBytes(previewSize) > Scene::MaxPictureBytes)
        return result(ReadFailure::TooLarge);

    // Every section is read whole before any is taken.
    Config::FileSection settings;
    if (!Config::readSection(in, fileVersion, settings))
        return result(ReadFailure::Damaged);
    const auto readSection = [&](const Section &section, Take *take) {
        if (!section.read)
            return true;
        *take = section.read(in, fileVersion);
        return bool(*take);
    };
    Take takeSequence;
    Take takeMerge;
    if (!readSection(parts.sequence, &takeSequence) || !readSection(parts.merge, &takeMerge))
        return result(ReadFailure::Damaged);

    // The items read in the terms of the file's settings, which nothing takes before the
    // last record has read: a box that an item raises meanwhile finds the label as it was.
    Config *config = parts.config;
    QList<QGraphicsItem *> items;
    ReadBudget::Passed passed = ReadBudget::Passed::Nothing;
    if (!Scene::readItems(in, fileVersion, config->sectionTerms(settings, fileVersion), &items, &passed)) {
        return result(passed == ReadBudget::Passed::Items        ? ReadFailure::TooManyItems
                      : passed == ReadBudget::Passed::Pictures   ? ReadFailure::TooLarge
                      : passed == ReadBudget::Passed::TextLength ? ReadFailure::TextTooLong
                                                                 : ReadFailure::Damaged);
    }

    // The file read whole: its settings and items take the label's place, what changed
    // is announced, the sections are taken, and the items bound to merge keys show what
    // the label's own sequence and table give them.
    config->takeSection(settings, fileVersion);
    parts.scene->replaceItems(items);
    config->announceTakenSection();
    if (takeSequence)
        takeSequence();
    if (takeMerge)
        takeMerge();
    if (takeSequence || takeMerge) {
        // Found anew: the merge page may have asked about its table in the meantime. The
        // values are shown when the label has room for them; if not, a box says why, and
        // the items keep the texts the file gave them.
        QList<QPair<MergeItem *, QString>> values;
        const QList<QGraphicsItem *> onScene = parts.scene->canvasItems();
        for (QGraphicsItem *item : onScene) {
            if (MergeItem *merge = toMergeItem(item))
                values.append({merge, merge->keyValue()});
        }
        if (parts.scene->hasRoomForTexts(values)) {
            for (const auto &[merge, value] : std::as_const(values)) {
                if (value != merge->text())
                    merge->setText(value);
            }
        }
    }
    return result(ReadFailure::None);
}

} // namespace LabelFile
