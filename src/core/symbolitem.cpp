#include "symbolitem.h"

#include "config.h"
#include "folders.h"
#include "messages.h"
#include "rounding.h"
#include "scene.h"
#include "streamtext.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsRotation>
#include <QGraphicsScale>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QVector3D>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {

QByteArray colorAttribute(const QColor &c)
{
    return QString::asprintf("=\"#%02X%02X%02X\"", c.red(), c.green(), c.blue()).toLatin1();
}

QByteArray hexColor(const QColor &c)
{
    return QString::asprintf("#%02X%02X%02X", c.red(), c.green(), c.blue()).toLatin1();
}

// Whether the attributes of a start tag (the text between "<svg " and ">") set the
// named one already; a second one would make the document invalid.
bool hasAttribute(const QByteArray &attributes, const char *name)
{
    const QByteArray key(name);
    qsizetype from = 0;
    while ((from = attributes.indexOf(key, from)) >= 0) {
        const bool startsWord = from == 0 || QChar::isSpace(uchar(attributes[from - 1]));
        qsizetype i = from + key.size();
        while (i < attributes.size() && QChar::isSpace(uchar(attributes[i])))
            ++i;
        if (startsWord && i < attributes.size() && attributes[i] == '=')
            return true;
        from += key.size();
    }
    return false;
}

// The path with its folder and every folder of it that exists resolved through links,
// the missing rest appended as written: where a file at path would really land.
QString resolvedPath(const QString &cleanPath)
{
    QString existing = cleanPath;
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return QString();
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + rest;
}

// The frame of a selected item, as the Qt items draw theirs: a dashed line in the window
// text colour over a solid one in its opposite, one pixel wide, half a unit inside rect.
void drawSelectionFrame(QPainter *painter, const QRectF &rect, const QStyleOptionGraphicsItem &option)
{
    const QRectF unit = painter->transform().mapRect(QRectF(0, 0, 1, 1));
    if (qFuzzyIsNull(qMax(unit.width(), unit.height())))
        return;
    const QRectF shown = painter->transform().mapRect(rect);
    if (qMin(shown.width(), shown.height()) < 1.0)
        return;
    const QColor text = option.palette.windowText().color();
    const QColor under(text.red() > 127 ? 0 : 255, text.green() > 127 ? 0 : 255, text.blue() > 127 ? 0 : 255);
    const QRectF frame = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(under, 0, Qt::SolidLine));
    painter->drawRect(frame);
    painter->setPen(QPen(option.palette.windowText(), 0, Qt::DashLine));
    painter->drawRect(frame);
}

// The box that says what a symbol named outside its file, which was left out.
void tellDropped(const QString &name, const QStringList &dropped)
{
    constexpr int Shown = 3;
    QStringList distinct = dropped;
    distinct.removeDuplicates();
    QString list = distinct.mid(0, Shown).join(QStringLiteral(", "));
    if (distinct.size() > Shown)
        list += SymbolItem::tr(" and %1 more").arg(distinct.size() - Shown);
    showWarning(nullptr, SymbolItem::tr("SVG File Open"),
                SymbolItem::tr("The symbol '%1' names pictures or style sheets outside its file, which are not "
                               "read: it is drawn without %2.")
                    .arg(name, list));
}

} // namespace

SymbolItem::SymbolItem()
    : m_rotation(new QGraphicsRotation),
      m_scale(new QGraphicsScale)
{
    setTransformations({m_rotation, m_scale});
    setFocus(Qt::ActiveWindowFocusReason);
}

SymbolItem::~SymbolItem()
{
    releaseDrawing();
}

QByteArray SymbolItem::recolor(const QByteArray &svg, const QColor &ink, const QColor &label)
{
    static const QByteArray white = "=\"#FFFFFF\"";
    static const QByteArray parked = "=\"#XXXXXX\"";
    const QByteArray inkText = colorAttribute(ink);

    QByteArray out = svg;
    out.replace(white, parked);
    out.replace("=\"#010101\"", inkText);
    out.replace("=\"#000000\"", inkText);

    // Every svg element takes the ink as its default fill and stroke, unless it sets
    // its own (a repeated attribute would make the document unreadable).
    static const QByteArray svgTag = "<svg ";
    const QByteArray inkHex = hexColor(ink);
    qsizetype at = 0;
    while ((at = out.indexOf(svgTag, at)) >= 0) {
        const qsizetype attrStart = at + svgTag.size();
        qsizetype end = out.indexOf('>', attrStart);
        if (end < 0)
            end = out.size();
        const QByteArray attributes = out.mid(attrStart, end - attrStart);
        QByteArray defaults;
        if (!hasAttribute(attributes, "fill"))
            defaults += "fill=\"" + inkHex + "\" ";
        if (!hasAttribute(attributes, "stroke"))
            defaults += "stroke=\"" + inkHex + "\" ";
        out.insert(attrStart, defaults);
        at = attrStart + defaults.size();
    }

    out.replace(parked, colorAttribute(label));
    return out;
}

QString SymbolItem::readableFile(const QString &path) const
{
    if (m_outsideLibrary)
        return QString();
    if (QFileInfo::exists(path))
        return path;
    // Symbols once named with "-" are installed with "_"; only the file's own name
    // changes, and only when that file is there.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString alternative = path;
    alternative.replace(slash + 1, path.size() - slash - 1,
                        path.mid(slash + 1).replace(QLatin1Char('-'), QLatin1Char('_')));
    return alternative != path && QFileInfo::exists(alternative) ? alternative : QString();
}

void SymbolItem::setSymbolFile(const QString &path, const SymbolDocument::Admit &admit)
{
    m_refused = false;
    // The label file's copy stands for the file it came with only.
    if (path != m_svgPath) {
        m_embeddedSvg.clear();
        m_outsideLibrary = false;
    }
    const QString file = readableFile(path);
    if (file.isEmpty()) {
        m_svgPath = path;
        if (!m_embeddedSvg.isEmpty())
            showDocument(m_embeddedSvg, path, admit);
        else
            showCritical(nullptr, tr("SVG File Open"), tr("Could not open file '%1'").arg(path));
        return;
    }
    m_svgPath = file;

    showDocument(svgFileBytes(file), file, admit);
}

std::shared_ptr<SymbolDocument> SymbolItem::documentOf(const QByteArray &svg, const QByteArray &source,
                                                       const SymbolDocument::Admit &admit)
{
    return SymbolDocument::of(svg, source, [&](qint64 key, qint64 bytes) {
        return takeReadPicture(PictureMemory{bytes, key}) && (!admit || admit(key, bytes));
    });
}

QByteArray SymbolItem::inked(const QByteArray &svg) const
{
    const QColor ink = foregroundColor();
    return ink.rgba() == qRgba(0, 0, 0, 255) ? svg : recolor(svg, ink, backgroundColor());
}

void SymbolItem::showDocument(const QByteArray &svg, const QString &name, const SymbolDocument::Admit &admit)
{
    std::shared_ptr<SymbolDocument> document = documentOf(inked(svg), svg, admit);
    switch (document->refusal()) {
    case SymbolDocument::Refusal::NotAdmitted:
        // Whoever refused it has said so.
        m_refused = true;
        return;
    case SymbolDocument::Refusal::TooLarge: {
        m_refused = true;
        showWarning(nullptr, tr("Warning"),
                    tr("The pictures of a label take at most %1 MB: the symbol '%2' alone would take more.")
                        .arg(Scene::MaxPictureBytes >> 20)
                        .arg(name));
        return;
    }
    case SymbolDocument::Refusal::None:
        break;
    }
    if (!document->isValid())
        showCritical(nullptr, tr("SVG File Open"), tr("Could not load file '%1'.").arg(name));
    else if (!document->dropped().isEmpty())
        tellDropped(name, document->dropped());
    // The label file's copy of the bytes drawn is the document's: one for all copies.
    if (!m_embeddedSvg.isEmpty() && m_embeddedSvg == document->source())
        m_embeddedSvg = document->source();
    showDocument(std::move(document));
}

void SymbolItem::showDocument(std::shared_ptr<SymbolDocument> document)
{
    releaseDrawing();
    setSharedRenderer(document->renderer());
    m_document = std::move(document); // the one drawn before may go now
    setElementId(QString());
    const QRectF r = documentRect();
    const QSizeF dpi = printerDpi();
    m_naturalSize = QSizeF(r.width() / dpi.width(), r.height() / dpi.height());
    applyTransform();
}

void SymbolItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Pages and previews (no widget) draw the document itself, as they always have.
    if (!widget) {
        if (m_document && m_document->isValid())
            SymbolDocument::countDrawing();
        GraphicsCanvasItem::paint(painter, option, widget);
        return;
    }
    painter->save();
    const QImage drawing = sharedDrawing(*painter);
    if (!drawing.isNull()) {
        // Pixel for pixel, unless the item is turned.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, painter->worldTransform().type() > QTransform::TxScale);
        painter->drawImage(documentRect(), drawing);
    } else if (m_document && m_document->isValid()) {
        // Too large a drawing to keep: drawn at every paint.
        m_document->render(painter, documentRect());
    }
    if (option->state & QStyle::State_Selected)
        drawSelectionFrame(painter, boundingRect(), frameOption(option));
    painter->restore();
}

QImage SymbolItem::sharedDrawing(const QPainter &painter)
{
    if (!m_document || !m_document->isValid())
        return QImage();
    // The document's rectangle in device pixels, along the item's own axes: the same for
    // every copy of one size, however it is turned.
    const QRectF rect = documentRect();
    const QTransform t = painter.worldTransform();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QSize pixels(qMax(1, qRound(rect.width() * std::hypot(t.m11(), t.m12()) * ratio)),
                       qMax(1, qRound(rect.height() * std::hypot(t.m21(), t.m22()) * ratio)));
    if (pixels == m_drawingPixels)
        return m_document->drawing(pixels);
    releaseDrawing();
    // A new drawing counts with the label's pictures: it is kept only where they have room.
    const QImage drawing = m_document->holdDrawing(pixels, painter.renderHints(), [this] {
        const auto *label = qobject_cast<const Scene *>(scene());
        return Scene::MaxPictureBytes - Scene::pictureBytes(label ? label->canvasItems() : QList<QGraphicsItem *>{this});
    });
    if (!drawing.isNull())
        m_drawingPixels = pixels;
    return drawing;
}

void SymbolItem::releaseDrawing()
{
    if (m_document && m_drawingPixels.isValid())
        m_document->releaseDrawing(m_drawingPixels);
    m_drawingPixels = QSize();
}

QVariant SymbolItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // An item off the label (undo history, clipboard) draws nothing: it needs no drawing.
    if (change == ItemSceneHasChanged && !scene())
        releaseDrawing();
    return GraphicsCanvasItem::itemChange(change, value);
}

QRectF SymbolItem::documentRect() const
{
    // A document that did not load measures -1 x -1; it has no extent at all.
    const QRectF r = QGraphicsSvgItem::boundingRect();
    return r.isValid() ? r : QRectF();
}

void SymbolItem::getState(SymbolState *state) const
{
    state->lock = isLocked();
}

void SymbolItem::setState(const SymbolState *state)
{
    setLocked(state->lock);
}

ItemState SymbolItem::itemState() const
{
    SymbolState state;
    getState(&state);
    return state;
}

void SymbolItem::applyItemState(const ItemState &state, unsigned)
{
    if (const auto *s = std::get_if<SymbolState>(&state))
        setState(s);
}

void SymbolItem::applyTransform()
{
    const double sx = width().value(), sy = height().value();
    const QPointF c = documentRect().center();
    m_rotation->setOrigin(QVector3D(float(c.x() * sx), float(c.y() * sy), 0));
    m_rotation->setAngle(rotationAngle());
    m_scale->setXScale(sx);
    m_scale->setYScale(sy);
}

void SymbolItem::setRotation(double degrees)
{
    CanvasItem::setRotation(degrees);
    applyTransform();
}

void SymbolItem::scale(Fraction sx, Fraction sy)
{
    CanvasItem::scale(sx, sy);
    applyTransform();
}

QSizeF SymbolItem::size() const
{
    // An item whose file never loaded has no size, not the (-1, -1) of "no file yet".
    return QSizeF(std::max(0.0, m_naturalSize.width()) * width().value(),
                  std::max(0.0, m_naturalSize.height()) * height().value());
}

void SymbolItem::setSize(const QSizeF &inches)
{
    // Without a drawn document there is nothing to measure a factor against.
    if (!(m_naturalSize.width() > 0) || !(m_naturalSize.height() > 0))
        return;
    auto ratio = [](double want, double natural, double factor) {
        if (!std::isfinite(want) || !(factor > 0))
            return Fraction(0, 1);
        const int thousandths = std::max(0, roundHalfUp(want / natural / factor * 1000.0));
        return Fraction(quint64(thousandths), 1000);
    };
    scale(ratio(inches.width(), m_naturalSize.width(), width().value()),
          ratio(inches.height(), m_naturalSize.height(), height().value()));
}

void SymbolItem::updateColors()
{
    // An item that never named a file has nothing to reload; its load has already said
    // so, and a colour change should not say it again.
    if (!m_svgPath.isEmpty())
        setSymbolFile(m_svgPath);
}

CanvasItem::PictureMemory SymbolItem::pictureMemory() const
{
    if (!m_document)
        return {};
    PictureMemory memory{m_document->memoryBytes(), m_document->key()};
    // A copy the label file carried of another version of the file is the item's own.
    if (m_embeddedSvg.constData() != m_document->source().constData())
        memory.ownBytes = m_embeddedSvg.size();
    return memory;
}

QString SymbolItem::drawProblem() const
{
    if (m_document && m_document->isValid())
        return QString();
    return tr("its file could not be opened or holds no SVG drawing");
}

QString SymbolItem::description() const
{
    return tr("Symbol \"%1\"").arg(QFileInfo(m_svgPath).completeBaseName());
}

QPointF SymbolItem::localCenter() const
{
    const QPointF c = documentRect().center();
    return QPointF(c.x() * width().value(), c.y() * height().value());
}

QRectF SymbolItem::boundingRect() const
{
    return selectionRect(documentRect());
}

CanvasItem *SymbolItem::clone() const
{
    auto *item = new SymbolItem;
    item->setPos(pos());
    item->setZValue(zValue());
    item->copyFrom(*this);
    item->m_svgPath = m_svgPath;
    item->m_embeddedSvg = m_embeddedSvg;
    item->m_outsideLibrary = m_outsideLibrary;
    // A copy shows what the item shows, without reading and parsing its file again.
    if (m_document)
        item->showDocument(m_document);
    else
        item->setSymbolFile(m_svgPath);
    return item;
}

QString SymbolItem::storedPath(const QString &localPath, bool desktop)
{
    // Only a path inside an "Orlix" folder has a place below the printer's: any other
    // one, put there, would point at nothing on the next load.
    const QString root = QStringLiteral("/Orlix/");
    const qsizetype last = localPath.lastIndexOf(root);
    if (!desktop || last < 0)
        return localPath;
    return QStringLiteral("C:/Orlix") + localPath.mid(last + root.size() - 1);
}

bool SymbolItem::isSvgDocument(const QByteArray &bytes)
{
    return !bytes.isEmpty() && isDrawable(bytes) && SymbolDocument::of(bytes)->isValid();
}

bool SymbolItem::isDrawable(const QByteArray &bytes)
{
    return SymbolDocument::isDrawable(bytes);
}

QByteArray SymbolItem::svgFileBytes(const QString &path)
{
    // A device or a pipe named by a label would never end: only files are read.
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > MaxSvgBytes || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.read(MaxSvgBytes + 1);
    return isDrawable(bytes) ? bytes : QByteArray();
}

QByteArray SymbolItem::embeddableFile(const QString &path) const
{
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QByteArray();
    const QByteArray bytes = svgFileBytes(path);
    // The bytes drawn need no second parse to be known for a document.
    if (m_document && m_document->isValid() && !bytes.isEmpty() && bytes == m_document->source())
        return m_document->source();
    return isSvgDocument(bytes) ? bytes : QByteArray();
}

void SymbolItem::save(QDataStream &out) const
{
    CanvasItem::save(out);
    // The item keeps its own path; the file gets the form the printers read, and the
    // SVG document this item was drawn from: its file's, or while that is missing, the
    // copy its own label file carried. Nothing else a label names travels with it.
    out << storedPath(m_svgPath, Config::instance()->isDesktop());
    const QByteArray bytes =
        !m_outsideLibrary && QFileInfo::exists(m_svgPath) ? embeddableFile(m_svgPath) : m_embeddedSvg;
    out << bytes;
}

bool SymbolItem::isLibraryPath(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QString root = QDir::cleanPath(shellDirectory() + QLatin1String("/symbols"));
    const QString clean = QDir::cleanPath(path);
    if (clean.startsWith(root + QLatin1Char('/')))
        return true;
    const QString resolvedRoot = resolvedPath(root);
    return !resolvedRoot.isEmpty() && clean.startsWith(resolvedRoot + QLatin1Char('/'));
}

bool SymbolItem::isRecreatablePath(const QString &path)
{
    if (!QDir::isAbsolutePath(path) || !path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return false;
    if (path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return false;
    const QFileInfo target(path);
    if (target.isSymLink())
        return false;
    const QString root = resolvedPath(QDir::cleanPath(shellDirectory() + QLatin1String("/symbols")));
    const QString resolved = resolvedPath(QDir::cleanPath(path));
    return !root.isEmpty() && !resolved.isEmpty() && resolved.startsWith(root + QLatin1Char('/'));
}

bool SymbolItem::recreateSymbolFile(const QString &path, const QByteArray &bytes, QString *madeFolder)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The outermost folder that is missing now: what a refused file takes back.
    QString missing;
    for (QString at = folder; !at.isEmpty() && !QFileInfo::exists(at); at = QFileInfo(at).absolutePath()) {
        missing = at;
        if (at == QFileInfo(at).absolutePath())
            break;
    }
    if (!QDir().mkpath(folder)) {
        showWarning(nullptr, tr("Warning"), tr("Could not create directory \"%1\"").arg(folder));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        showWarning(nullptr, tr("Warning"), tr("Could not create file \"%1\"").arg(path));
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        file.remove();
        showWarning(nullptr, tr("Warning"), tr("Could not create file \"%1\"").arg(path));
        return false;
    }
    *madeFolder = missing;
    return true;
}

bool SymbolItem::load(QDataStream &in, int version)
{
    if (!readRecord(in, version) || !finishLoad() || !commitRead())
        return false;
    m_putBack.clear();
    m_putBackFolder.clear();
    return true;
}

bool SymbolItem::readRecord(QDataStream &in, int version)
{
    m_missingFile.clear();
    m_missingBytes.clear();
    m_putBack.clear();
    if (!CanvasItem::load(in, version))
        return false;
    QString path;
    if (!readName(in, path))
        return false;
    // A document longer than a symbol may be is none this program embedded.
    QByteArray bytes;
    if (version >= 2000023 && !kelvane::readBytes(in, bytes, MaxSvgBytes))
        return false;
    relocateStoredPath(path);
    m_svgPath = path;
    m_embeddedSvg = bytes;
    m_outsideLibrary = !isLibraryPath(path);
    // Measured now and parsed only once every record of the file has read (finishLoad):
    // the label's copy, and the document the item will draw, each taken from the read's
    // budget; one that would pass it ends the read here.
    const auto admitted = [this](const QByteArray &svg, const QByteArray &source) {
        return svg.isEmpty()
               || SymbolDocument::admits(svg, source, [this](qint64 key, qint64 taken) {
                      return takeReadPicture(PictureMemory{taken, key});
                  }) == SymbolDocument::Refusal::None;
    };
    const QString file = readableFile(path);
    const QByteArray drawn = file.isEmpty() ? bytes : svgFileBytes(file);
    return admitted(bytes, bytes) && admitted(inked(drawn), drawn);
}

bool SymbolItem::finishLoad()
{
    const QByteArray bytes = std::exchange(m_embeddedSvg, QByteArray());
    // Parsed once: the file put back, or drawn with black ink, draws the same document.
    const std::shared_ptr<SymbolDocument> copy = !bytes.isEmpty() ? documentOf(bytes, bytes) : nullptr;
    if (copy && copy->refusal() != SymbolDocument::Refusal::None)
        return false;
    const bool valid = copy && copy->isValid();
    // A missing file is put back only once the whole label file has read; until then,
    // and where it cannot be put back (it lies outside the symbol library), the label's
    // copy is drawn.
    if (valid && !QFileInfo::exists(m_svgPath) && isRecreatablePath(m_svgPath)) {
        m_missingFile = m_svgPath;
        m_missingBytes = bytes;
    }
    m_embeddedSvg = valid ? bytes : QByteArray();
    setSymbolFile(m_svgPath);
    // A document the label holds already, or one of its records drew, counts once.
    return !m_refused && takeReadPicture(pictureMemory());
}

bool SymbolItem::commitRead()
{
    const QString path = std::exchange(m_missingFile, QString());
    const QByteArray bytes = std::exchange(m_missingBytes, QByteArray());
    // Another record of the file may have put the same one back.
    if (path.isEmpty() || QFileInfo::exists(path))
        return true;
    if (!recreateSymbolFile(path, bytes, &m_putBackFolder))
        return false;
    m_putBack = path;
    return true;
}

void SymbolItem::revertRead()
{
    if (m_putBack.isEmpty())
        return;
    const QString path = std::exchange(m_putBack, QString());
    const QString made = std::exchange(m_putBackFolder, QString());
    QFile::remove(path);
    // The folders made for it, from the innermost out, while they are empty.
    if (made.isEmpty())
        return;
    for (QString folder = QFileInfo(path).absolutePath(); folder.startsWith(made);
         folder = QFileInfo(folder).absolutePath()) {
        if (!QDir().rmdir(folder) || folder == made)
            break;
    }
}
