#pragma once

#include <QByteArray>

#include <memory>

class QSvgRenderer;

// A parsed SVG document, shared by every symbol item drawn from the same bytes: copies of
// a symbol, and symbols of one file read again and again (a label file's records, a
// change of colours), hold one renderer and one copy of the file's bytes between them.
// It lives while an item holds it. GUI thread only.
class SymbolDocument
{
public:
    // The document drawn from svg (source: the bytes svg was recoloured from, or svg
    // itself): the one an item holds already, else one parsed now.
    static std::shared_ptr<SymbolDocument> of(const QByteArray &svg, const QByteArray &source);
    static std::shared_ptr<SymbolDocument> of(const QByteArray &svg) { return of(svg, svg); }
    ~SymbolDocument();

    SymbolDocument(const SymbolDocument &) = delete;
    SymbolDocument &operator=(const SymbolDocument &) = delete;

    QSvgRenderer *renderer() const { return m_renderer.get(); }
    bool isValid() const;
    // The bytes the document was drawn from, before any recolouring.
    const QByteArray &source() const { return m_source; }
    // What the document keeps in memory: its renderer's parse, as measured while it was
    // made (at least an estimate from its elements), and its bytes.
    qint64 memoryBytes() const { return m_memory; }
    // The key of its content: equal for documents of equal bytes, below 0 so that it
    // never equals a picture's cache key.
    qint64 key() const { return m_key; }

    // How many documents are held now.
    static int count();

private:
    SymbolDocument(const QByteArray &hash, const QByteArray &source);

    // The least a renderer takes for a document: every element is a node of a few hundred
    // bytes, whatever the allocator says.
    static qint64 estimatedParseBytes(const QByteArray &svg);

    QByteArray m_hash;
    QByteArray m_source;
    std::unique_ptr<QSvgRenderer> m_renderer;
    qint64 m_memory = 0;
    qint64 m_key = 0;
};
