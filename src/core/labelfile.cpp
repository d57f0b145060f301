#include "labelfile.h"

#include "config.h"
#include "mergeitem.h"
#include "messages.h"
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

    const QList<QGraphicsItem *> selected = scene->selectedItems();
    scene->clearSelection();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    scene->render(&painter, QRectF(target), QRectF(0, 0, w, h), Qt::IgnoreAspectRatio);
    painter.end();
    for (QGraphicsItem *item : selected)
        item->setSelected(true);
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
    QImage preview;
    in >> preview;
    if (in.status() != QDataStream::Ok)
        return result(ReadFailure::Damaged);

    // The settings as they are, put back when the rest of the file does not read.
    Config *config = parts.config;
    const bool configModified = config->isModified();
    QByteArray settingsBefore;
    {
        QDataStream out(&settingsBefore, QIODevice::WriteOnly);
        out.setVersion(kelvane::StreamVersion);
        config->save(out);
    }

    // A section with a check is only read here; where it starts is kept to take it later.
    const auto readSection = [&](const Section &section, qint64 *start) {
        if (!section.load)
            return true;
        if (!section.check)
            return section.load(in, fileVersion);
        *start = device->pos();
        return section.check(in, fileVersion);
    };
    qint64 sequenceStart = -1;
    qint64 mergeStart = -1;
    bool ok = config->load(in, fileVersion) && readSection(parts.sequence, &sequenceStart)
              && readSection(parts.merge, &mergeStart);
    if (ok) {
        const bool snap = config->snapToGrid();
        config->setSnapToGrid(false);
        ok = parts.scene->loadReplacing(in, fileVersion);
        config->setSnapToGrid(snap);
    }
    if (!ok) {
        QDataStream back(settingsBefore);
        back.setVersion(kelvane::StreamVersion);
        config->load(back, kelvane::LabelFileVersion);
        if (configModified)
            config->markModified();
        return result(ReadFailure::Damaged);
    }

    // The file read whole: the checked sections are taken now, and the items bound to
    // merge keys show what the label's own sequence and table give them.
    const auto takeSection = [&](const Section &section, qint64 start) {
        if (start >= 0 && device->seek(start))
            section.load(in, fileVersion);
    };
    takeSection(parts.sequence, sequenceStart);
    takeSection(parts.merge, mergeStart);
    if (sequenceStart >= 0 || mergeStart >= 0) {
        const QList<QGraphicsItem *> items = parts.scene->canvasItems();
        for (QGraphicsItem *item : items) {
            if (MergeItem *merge = toMergeItem(item))
                merge->showKeyValue();
        }
    }
    return result(ReadFailure::None);
}

} // namespace LabelFile
