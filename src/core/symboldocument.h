#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>

class QSvgRenderer;

// A parsed SVG document, shared by every symbol item drawn from the same bytes: copies of
// a symbol, and symbols of one file read again and again (a label file's records, a
// change of colours), hold one renderer and one copy of the file's bytes between them.
// It lives while an item holds it. GUI thread only.
//
// of() is the one door through which SVG bytes reach the renderer. It measures the bytes
// by their structure before anything parses them (measure()): a picture inside the
// document (an <image> with a data: URI) counts at its decoded size, read from its header;
// an <image> that names a file or an address, and a style sheet the document names, are
// taken out, since the renderer would read them from outside; and a document whose cost
// passes MaxBytes, or that the caller does not admit, is never parsed.
class SymbolDocument
{
public:
    // The largest SVG document drawn; symbols are a few kilobytes.
    static constexpr qsizetype MaxSvgBytes = 4 * 1024 * 1024;
    // The most one document may keep: as much as all the pictures of a label.
    static constexpr qint64 MaxBytes = qint64(512) << 20;
    // The largest drawing kept for items to share (a larger one is drawn at every paint):
    // 4,096 pixels square.
    static constexpr qint64 MaxDrawingBytes = qint64(64) << 20;

    // What SVG bytes would cost, read by their structure without parsing them.
    struct Measure
    {
        enum class Result {
            Ok,
            NotDrawable, // larger than MaxSvgBytes, or compressed (the renderer would unpack it)
            Damaged,     // not well-formed XML: the renderer would refuse it
            TooLarge,    // its cost passes MaxBytes (the scan stopped there)
        };
        Result result = Result::Ok;
        // What the renderer's parse keeps: its elements, attributes and texts.
        qint64 parseBytes = 0;
        // The decoded pictures inside it.
        qint64 pictureBytes = 0;
        // Its path elements.
        qint64 paths = 0;
        // The references taken out (an <image>'s file or address, a style sheet's).
        QStringList dropped;
        // The bytes to parse: the document itself, or a copy without what was taken out.
        QByteArray svg;

        qint64 bytes() const { return parseBytes + pictureBytes; }
    };
    static Measure measure(const QByteArray &svg);
    // Whether the renderer may be given the bytes at all: at most MaxSvgBytes and not
    // compressed, which it would unpack without a bound.
    static bool isDrawable(const QByteArray &svg);

    // Asked with a new document's key and the bytes it would keep, before it is parsed;
    // false refuses it.
    using Admit = std::function<bool(qint64 key, qint64 bytes)>;

    // The document drawn from svg (source: the bytes svg was recoloured from, or svg
    // itself): the one an item holds already, else one measured and parsed now. A
    // document refused (refusal()) is never parsed: it draws nothing. admit, when given,
    // is asked first for every document, also one held already or too large.
    static std::shared_ptr<SymbolDocument> of(const QByteArray &svg, const QByteArray &source,
                                              const Admit &admit = {});
    static std::shared_ptr<SymbolDocument> of(const QByteArray &svg) { return of(svg, svg); }
    enum class Refusal { None, NotAdmitted, TooLarge };
    // What of() would answer for these bytes, asking admit as it would, without parsing:
    // a reader measures a document first and draws it later.
    static Refusal admits(const QByteArray &svg, const QByteArray &source, const Admit &admit);
    ~SymbolDocument();

    SymbolDocument(const SymbolDocument &) = delete;
    SymbolDocument &operator=(const SymbolDocument &) = delete;

    Refusal refusal() const { return m_refusal; }

    QSvgRenderer *renderer() const { return m_renderer.get(); }
    bool isValid() const;
    // The bytes the document was drawn from, before any recolouring.
    const QByteArray &source() const { return m_source; }
    // What was taken out of it before the parse.
    const QStringList &dropped() const { return m_dropped; }
    // What the document keeps in memory: its parse and pictures as measured before the
    // parse, its bytes, and the drawings kept for its items.
    qint64 memoryBytes() const { return m_kept + m_source.size() + m_drawingBytes; }
    // What its parse and pictures take, as measured, or would take had it been parsed.
    qint64 measuredBytes() const { return m_measured; }
    // The key of its content: equal for documents of equal bytes, below 0 so that it
    // never equals a picture's cache key.
    qint64 key() const { return m_key; }

    // Draws the whole document into bounds, as the renderer does, and counts the drawing.
    // A document of paths without pictures is drawn from a recording of its drawing: Qt
    // keeps some 3 KB in each path it draws, which would grow a document of many small
    // paths several times over; the recording's paths go with it. (A page printed is
    // drawn by the renderer itself, dot for dot as before.)
    void render(QPainter *painter, const QRectF &bounds) const;

    // The whole document drawn into an image of that many pixels, shared by every item
    // that holds it: made at the first hold (when it takes at most MaxDrawingBytes, and at
    // most the bytes room() gives), dropped at the last release. Null when none is kept:
    // the item then draws the document itself.
    QImage holdDrawing(const QSize &pixels, QPainter::RenderHints hints, const std::function<qint64()> &room);
    void releaseDrawing(const QSize &pixels);
    // The drawing of that many pixels that items hold; null when none is kept.
    QImage drawing(const QSize &pixels) const;
    // The bytes a drawing of that many pixels takes.
    static qint64 drawingBytes(const QSize &pixels);
    // Counts one drawing of the document made outside holdDrawing (an item that draws
    // it itself).
    static void countDrawing() { ++s_drawings; }

    // How many documents are held now.
    static int count();
    // How many documents have been parsed, and drawn, since the program started.
    static int parses() { return s_parses; }
    static int drawings() { return s_drawings; }

private:
    SymbolDocument(const QByteArray &hash, const QByteArray &source);
    // The key of the document whose bytes have this hash.
    static qint64 keyOf(const QByteArray &hash);

    struct Drawing
    {
        QImage image;
        int holders = 0;
    };

    QByteArray m_hash;
    QByteArray m_source;
    std::unique_ptr<QSvgRenderer> m_renderer;
    Refusal m_refusal = Refusal::None;
    QStringList m_dropped;
    qint64 m_measured = 0;
    qint64 m_kept = 0; // m_measured once parsed
    bool m_recorded = false; // drawn from a recording (render())
    qint64 m_key = 0;
    QHash<quint64, Drawing> m_drawings; // by width and height
    qint64 m_drawingBytes = 0;

    static int s_parses;
    static int s_drawings;
};
