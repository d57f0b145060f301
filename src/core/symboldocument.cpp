#include "symboldocument.h"

#include "pngstream.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPicture>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>

int SymbolDocument::s_parses = 0;
int SymbolDocument::s_drawings = 0;

namespace {

// What the renderer keeps of a document, counted from its structure. Measured on Qt 6.4's
// renderer: from 240 bytes an element (gradient stops) to 1,700 (paths with many
// presentation attributes), and up to 4 bytes a character of path data. Counted high.
constexpr qint64 ElementBytes = 768;
constexpr qint64 AttributeBytes = 128;
constexpr qint64 CharacterBytes = 8;

// The characters of a base64 payload, with the white space that may break it into lines.
bool isBase64(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+'
               || u == '/' || u == '=' || u == ' ' || u == '\t' || u == '\n' || u == '\r';
    });
}

// The picture format whose header starts the bytes, among those the program measures; empty
// for any other (an SVG inside an SVG among them).
QByteArray pictureFormat(const QByteArray &head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("BM"))
        return "bmp";
    return QByteArray();
}

// The decoded size of the picture in a data: URI, as the renderer would decode it (the
// payload after the last "base64,"), measured from its header: only as much of the
// payload is decoded as the header needs. False for a URI whose picture does not measure,
// which the renderer would go on to open as a file name.
bool measureDataPicture(QStringView href, qint64 *bytes)
{
    const QStringView uri = href.trimmed();
    if (!uri.startsWith(u"data:"))
        return false;
    const qsizetype at = uri.lastIndexOf(u"base64,");
    if (at < 0)
        return false;
    const QStringView payload = uri.mid(at + 7);
    if (payload.isEmpty() || !isBase64(payload))
        return false;
    for (qsizetype characters = 1024;; characters *= 16) {
        const bool whole = characters >= payload.size();
        const QByteArray head = QByteArray::fromBase64(payload.left(characters).toLatin1());
        const QByteArray format = pictureFormat(head);
        if (!format.isEmpty()) {
            const kelvane::PictureRecord picture{head, format};
            const QSize size = picture.size();
            if (size.isValid() && !size.isEmpty()) {
                *bytes = picture.decodedBytes();
                return true;
            }
        }
        if (whole || (format.isEmpty() && head.size() >= 8))
            return false;
    }
}

// The name of an element or attribute without its prefix: the renderer reads the
// document without namespaces, and knows its elements by that name.
QStringView localName(QStringView qualified)
{
    return qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1);
}

// A reference as a message shows it: at most 160 characters, its middle left out.
QString shownReference(QStringView reference)
{
    constexpr qsizetype Most = 160;
    const QStringView trimmed = reference.trimmed();
    if (trimmed.size() <= Most)
        return trimmed.toString();
    return trimmed.left(Most / 2 - 2).toString() + QStringLiteral("...") + trimmed.right(Most / 2 - 1).toString();
}

// The style sheet a processing instruction names (its href pseudo-attribute), or the
// instruction's whole text.
QString styleSheetReference(QStringView data)
{
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*([\"'])(.*?)\\1"));
    const QRegularExpressionMatch match = href.match(data);
    return shownReference(match.hasMatch() ? match.capturedView(2) : data);
}

// The document without the elements of those ordinals (in the order their start tags
// come) and without processing instructions and its DTD (the reader has put in every
// entity's text already); what follows the root element is left out.
QByteArray rewritten(const QByteArray &svg, const QSet<qint64> &droppedElements)
{
    QByteArray out;
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QXmlStreamWriter writer(&out);
    qint64 ordinal = 0;
    int skipped = 0; // the depth inside an element left out
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (reader.hasError())
            break;
        if (skipped > 0) {
            if (token == QXmlStreamReader::StartElement) {
                ++skipped;
                ++ordinal;
            } else if (token == QXmlStreamReader::EndElement) {
                --skipped;
            }
            continue;
        }
        switch (token) {
        case QXmlStreamReader::StartElement:
            if (droppedElements.contains(ordinal++)) {
                skipped = 1;
                continue;
            }
            ++depth;
            writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::EndElement:
            writer.writeCurrentToken(reader);
            if (--depth == 0) {
                writer.writeEndDocument();
                return out;
            }
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid:
            break;
        default:
            writer.writeCurrentToken(reader);
            break;
        }
    }
    return out;
}

// The documents items hold, by the hash of the bytes they were drawn from. Never
// destroyed: the undo history, a static object, may let go of its items after every
// other static object is gone.
QHash<QByteArray, std::weak_ptr<SymbolDocument>> &documents()
{
    static auto *held = new QHash<QByteArray, std::weak_ptr<SymbolDocument>>;
    return *held;
}

quint64 sizeKey(const QSize &pixels)
{
    return (quint64(quint32(pixels.width())) << 32) | quint32(pixels.height());
}

} // namespace

SymbolDocument::Measure SymbolDocument::measure(const QByteArray &svg)
{
    Measure measure;
    if (!isDrawable(svg)) {
        measure.result = Measure::Result::NotDrawable;
        return measure;
    }
    // The renderer reads the document with this reader, without namespaces, entities put
    // in: what it reads is what is counted here.
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QSet<qint64> droppedElements;
    bool droppedInstruction = false;
    qint64 ordinal = 0;
    int depth = 0;
    bool rootEnded = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const qint64 element = ordinal++;
            const QXmlStreamAttributes attributes = reader.attributes();
            measure.parseBytes += ElementBytes + attributes.size() * AttributeBytes;
            const QStringView name = localName(reader.name());
            const bool image = name == u"image";
            if (name == u"path")
                ++measure.paths;
            bool drop = false;
            for (const QXmlStreamAttribute &attribute : attributes) {
                measure.parseBytes += (attribute.qualifiedName().size() + attribute.value().size()) * CharacterBytes;
                // The renderer decodes an image's picture from its reference while it parses:
                // one inside the document counts at its decoded size; a file or an address
                // is never read.
                if (!image || localName(attribute.qualifiedName()) != u"href"
                    || attribute.value().trimmed().isEmpty())
                    continue;
                qint64 pictureBytes = 0;
                if (measureDataPicture(attribute.value(), &pictureBytes)) {
                    measure.pictureBytes += pictureBytes;
                } else {
                    drop = true;
                    measure.dropped.append(shownReference(attribute.value()));
                }
            }
            if (drop)
                droppedElements.insert(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (--depth == 0)
                rootEnded = true;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::DTD:
            measure.parseBytes += reader.text().size() * CharacterBytes;
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // The renderer reads the style sheet such an instruction names, from any file.
            if (reader.processingInstructionTarget().compare(u"xml-stylesheet", Qt::CaseInsensitive) == 0) {
                droppedInstruction = true;
                measure.dropped.append(styleSheetReference(reader.processingInstructionData()));
            }
            break;
        default:
            break;
        }
        // However much its entities would bring in, the parse is counted no further than
        // the bound; the pictures, each read from its header, are counted whole.
        if (measure.parseBytes > MaxBytes) {
            measure.result = Measure::Result::TooLarge;
            return measure;
        }
    }
    if (measure.bytes() > MaxBytes) {
        measure.result = Measure::Result::TooLarge;
        return measure;
    }
    // What follows the root element is no part of the drawing.
    if (reader.hasError() && !rootEnded) {
        measure.result = Measure::Result::Damaged;
        return measure;
    }
    measure.svg = droppedElements.isEmpty() && !droppedInstruction ? svg : rewritten(svg, droppedElements);
    return measure;
}

bool SymbolDocument::isDrawable(const QByteArray &svg)
{
    return svg.size() <= MaxSvgBytes && !svg.startsWith("\x1f\x8b");
}

SymbolDocument::Refusal SymbolDocument::admits(const QByteArray &svg, const QByteArray &source, const Admit &admit)
{
    const QByteArray hash = QCryptographicHash::hash(svg, QCryptographicHash::Sha1);
    if (const auto found = documents().constFind(hash); found != documents().constEnd()) {
        if (std::shared_ptr<SymbolDocument> document = found->lock())
            return !admit || admit(document->key(), document->memoryBytes()) ? Refusal::None : Refusal::NotAdmitted;
    }
    const Measure measured = measure(svg);
    if (admit && !admit(keyOf(hash), measured.bytes() + source.size()))
        return Refusal::NotAdmitted;
    return measured.result == Measure::Result::TooLarge ? Refusal::TooLarge : Refusal::None;
}

qint64 SymbolDocument::keyOf(const QByteArray &hash)
{
    quint64 bits = 0;
    std::memcpy(&bits, hash.constData(), sizeof bits);
    return qint64(bits | (quint64(1) << 63));
}

std::shared_ptr<SymbolDocument> SymbolDocument::of(const QByteArray &svg, const QByteArray &source,
                                                   const Admit &admit)
{
    const QByteArray hash = QCryptographicHash::hash(svg, QCryptographicHash::Sha1);
    auto &held = documents();
    if (const auto found = held.constFind(hash); found != held.constEnd()) {
        if (std::shared_ptr<SymbolDocument> document = found->lock()) {
            if (!admit || admit(document->key(), document->memoryBytes()))
                return document;
            std::shared_ptr<SymbolDocument> refused(new SymbolDocument(hash, source));
            refused->m_measured = document->m_measured;
            refused->m_refusal = Refusal::NotAdmitted;
            return refused;
        }
    }
    const Measure measured = measure(svg);
    std::shared_ptr<SymbolDocument> document(new SymbolDocument(hash, source));
    document->m_measured = measured.bytes();
    document->m_dropped = measured.dropped;
    // Refused documents are never kept for others: another caller may admit them.
    if (admit && !admit(document->m_key, document->m_measured + source.size())) {
        document->m_refusal = Refusal::NotAdmitted;
        return document;
    }
    if (measured.result == Measure::Result::TooLarge) {
        document->m_refusal = Refusal::TooLarge;
        return document;
    }
    // A document that is not drawable or not well-formed keeps an empty renderer, which
    // draws nothing, as the renderer would have after failing to read it.
    if (measured.result == Measure::Result::Ok) {
        ++s_parses;
        document->m_renderer->load(measured.svg);
        document->m_kept = document->m_measured;
        // Pictures would be encoded into the recording and decoded from it at every drawing.
        document->m_recorded = measured.paths > 0 && measured.pictureBytes == 0;
    }
    held.insert(hash, document);
    return document;
}

SymbolDocument::SymbolDocument(const QByteArray &hash, const QByteArray &source)
    : m_hash(hash), m_source(source), m_renderer(std::make_unique<QSvgRenderer>()), m_key(keyOf(hash))
{
}

SymbolDocument::~SymbolDocument()
{
    // A newer document of the same bytes may hold the place already.
    auto &held = documents();
    const auto found = held.constFind(m_hash);
    if (found != held.constEnd() && found->expired())
        held.erase(found);
}

bool SymbolDocument::isValid() const
{
    return m_refusal == Refusal::None && m_renderer && m_renderer->isValid();
}

qint64 SymbolDocument::drawingBytes(const QSize &pixels)
{
    return pixels.isValid() ? qint64(pixels.width()) * pixels.height() * 4 : 0;
}

QImage SymbolDocument::holdDrawing(const QSize &pixels, QPainter::RenderHints hints,
                                   const std::function<qint64()> &room)
{
    const quint64 key = sizeKey(pixels);
    if (const auto found = m_drawings.find(key); found != m_drawings.end()) {
        ++found->holders;
        return found->image;
    }
    const qint64 bytes = drawingBytes(pixels);
    if (!isValid() || pixels.isEmpty() || bytes > MaxDrawingBytes || (room && bytes > room()))
        return QImage();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(hints);
        render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    m_drawings.insert(key, Drawing{image, 1});
    m_drawingBytes += bytes;
    return image;
}

void SymbolDocument::render(QPainter *painter, const QRectF &bounds) const
{
    ++s_drawings;
    if (!m_recorded) {
        m_renderer->render(painter, bounds);
        return;
    }
    QPicture recording;
    {
        QPainter recorder(&recording);
        m_renderer->render(&recorder, bounds);
    }
    recording.play(painter);
}

void SymbolDocument::releaseDrawing(const QSize &pixels)
{
    const auto found = m_drawings.find(sizeKey(pixels));
    if (found == m_drawings.end() || --found->holders > 0)
        return;
    m_drawingBytes -= drawingBytes(pixels);
    m_drawings.erase(found);
}

QImage SymbolDocument::drawing(const QSize &pixels) const
{
    return m_drawings.value(sizeKey(pixels)).image;
}

int SymbolDocument::count()
{
    const auto &held = documents();
    return int(std::count_if(held.cbegin(), held.cend(), [](const auto &document) { return !document.expired(); }));
}
