#pragma once

#include "graphicscanvasitem.h"
#include "canvasitem.h"
#include "symboldocument.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGraphicsSvgItem>
#include <QSizeF>
#include <QSize>
#include <QString>

#include <memory>

class QGraphicsRotation;
class QGraphicsScale;

// An SVG symbol from the symbol library, drawn recoloured to the label's ink and label
// colours, scaled and turned. Width and height are scale factors of the symbol's natural
// size. A label file keeps the symbol's path and the SVG file's bytes, so that a label
// opened on another machine can put a missing symbol file back into the library.
//
// The parsed document is shared (SymbolDocument): every copy of a symbol, and every item
// drawn from the same bytes, holds one between them, and it counts once with the label's
// pictures. So is its drawing in the view: the copies shown at one size draw one picture
// of the document, made once and drawn by each as a picture.
class SymbolItem : public GraphicsCanvasItem<QGraphicsSvgItem, CanvasItem>
{
    // Its messages are its own, not those of the SVG item it is made of.
    Q_DECLARE_TR_FUNCTIONS(SymbolItem)

public:
    SymbolItem();
    ~SymbolItem() override;

    // The largest SVG document a label file carries or gives back; symbols are a few
    // kilobytes.
    static constexpr qsizetype MaxSvgBytes = SymbolDocument::MaxSvgBytes;

    // Loads the SVG file, recoloured when the ink is not black. A missing file is tried
    // with "_" for every "-" in its name; then the copy of it that the item's label file
    // carried is drawn. A file that cannot be found or drawn costs a box and leaves the
    // item showing nothing new. The document is measured before it is parsed: admit (and
    // while a label file reads, its budget) is asked for what it would keep, and one
    // refused, or larger than a label's pictures may be, is never parsed (isRefused());
    // what it names outside itself is left out, with a box.
    void setSymbolFile(const QString &path, const SymbolDocument::Admit &admit = {});
    QString symbolFile() const { return m_svgPath; }
    // Whether the last document the item was given was refused before its parse: the item
    // keeps what it showed before (nothing, when it showed nothing).
    bool isRefused() const { return m_refused; }
    // A symbol whose file, and copy, could not be had or is no SVG drawing draws nothing:
    // it is not added, and a label that holds one does not print.
    bool mayFailToDraw() const override { return true; }
    QString drawProblem() const override;
    QString description() const override;
    // The whole document's size in inches at scale 1 (its SVG size taken as printer
    // dots); (-1, -1) before a file is loaded, never negative after.
    QSizeF naturalSize() const { return m_naturalSize; }

    void getState(SymbolState *state) const;
    void setState(const SymbolState *state);

    // Scales by the two factors, then turns about the scaled centre.
    void applyTransform();

    CanvasItem *clone() const override;
    bool load(QDataStream &in, int version) override;
    void save(QDataStream &out) const override;
    void scale(Fraction sx, Fraction sy) override;
    void setRotation(double degrees) override;
    QPointF localCenter() const override;
    QSizeF size() const override;
    void setSize(const QSizeF &inches) override;
    void updateColors() override;
    // The parsed document and the file's bytes, shared by every item drawn from them.
    PictureMemory pictureMemory() const override;
    ItemState itemState() const override;
    void applyItemState(const ItemState &state, unsigned mask) override;

    // A symbol file the label file carried and the library lacks is put back here, once
    // the whole file has read; taken back (removed) when the file is refused after all.
    bool commitRead() override;
    void revertRead() override;

    QRectF boundingRect() const override;
    int type() const override { return ItemType::Symbol; }
    // The view draws the drawing the item's document keeps at the item's size on screen,
    // shared with its copies; anything else (a page, a preview) draws the document itself.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The SVG text with black (#000000 and #010101) turned into the ink, white (#FFFFFF)
    // into the label colour, and the ink as the default fill and stroke of every svg
    // element that sets none of its own. Only attribute values in upper-case six-digit
    // form ="#RRGGBB" are recoloured.
    static QByteArray recolor(const QByteArray &svg, const QColor &ink, const QColor &label);

    // The path a label file stores: on a desktop PC a path inside an "Orlix" folder is
    // re-rooted below "C:/Orlix", as the symbol lies in the printer's fixed folder; any
    // other path, and every path on the printer, is stored as it is.
    static QString storedPath(const QString &localPath, bool desktop);

    // Whether bytes may travel in a label file as a symbol: an uncompressed SVG document
    // of at most MaxSvgBytes.
    static bool isSvgDocument(const QByteArray &bytes);
    // The bytes a symbol is drawn from, read from the file at path: only from a file (a
    // device or a pipe would never end), and only bytes that may be drawn (isDrawable);
    // else nothing, which draws as a document that could not be loaded.
    static QByteArray svgFileBytes(const QString &path);

    // Whether a label file may have a missing symbol file written at path: only an
    // ".svg" file inside the shell folder's symbols folder, reached without "..", and
    // not through a link that leads out of it.
    static bool isRecreatablePath(const QString &path);
    // Whether path lies in the shell folder's symbols folder: the only files a label
    // file's path leads the item to read.
    static bool isLibraryPath(const QString &path);

protected:
    // The record is read and measured; its documents are parsed in finishLoad().
    bool readRecord(QDataStream &in, int version) override;
    bool finishLoad() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QRectF documentRect() const;
    // The file setSymbolFile(path) reads: path, or the name with "_" for "-"; empty when
    // neither is there or the path may not be read.
    QString readableFile(const QString &path) const;
    // The bytes drawn for svg in the label's colours.
    QByteArray inked(const QByteArray &svg) const;
    // Draws an SVG document (recoloured when the ink is not black) and takes its size;
    // name is the file it stands for, in the box when it cannot be drawn.
    void showDocument(const QByteArray &svg, const QString &name, const SymbolDocument::Admit &admit = {});
    // The document of svg through SymbolDocument::of, admitted by the budget of the label
    // file being read (if any) and by admit.
    std::shared_ptr<SymbolDocument> documentOf(const QByteArray &svg, const QByteArray &source,
                                               const SymbolDocument::Admit &admit = {});
    // The drawing of the document at the size the painter draws it in, which the item
    // holds from then on; null when none may be kept.
    QImage sharedDrawing(const QPainter &painter);
    // Lets go of the drawing the item holds.
    void releaseDrawing();
    // Draws the document and takes its size.
    void showDocument(std::shared_ptr<SymbolDocument> document);
    // The SVG document at path that a label file may carry: the file's bytes when it is
    // named ".svg" and holds one, else nothing.
    QByteArray embeddableFile(const QString &path) const;
    // Whether the renderer may be given the bytes: at most MaxSvgBytes and not compressed,
    // which it would unpack without a bound.
    static bool isDrawable(const QByteArray &bytes);
    // Writes bytes to a missing symbol file, making its folder; false (with a warning)
    // when the label should stop loading. madeFolder takes the outermost folder made
    // (empty when none was).
    static bool recreateSymbolFile(const QString &path, const QByteArray &bytes, QString *madeFolder);

    QString m_svgPath;
    // While a label file reads: the missing symbol file its record carried, to be put
    // back once the file has read whole; then the file put back, until the read ends.
    QString m_missingFile;
    QByteArray m_missingBytes;
    QString m_putBack;
    QString m_putBackFolder;
    // The copy of the symbol that the label file carried, for m_svgPath: drawn while that
    // file is missing, and written back so that the label keeps it.
    QByteArray m_embeddedSvg;
    // The path came from a label file and lies outside the symbol library: what is there
    // is never read (the label names it, nobody chose it here); the label's copy is drawn.
    bool m_outsideLibrary = false;
    QSizeF m_naturalSize{-1, -1};
    // The document drawn, once a file is loaded; its renderer is the Qt base's.
    std::shared_ptr<SymbolDocument> m_document;
    // The size of the document's drawing the item holds; invalid when it holds none.
    QSize m_drawingPixels;
    bool m_refused = false;
    // Owned by the graphics item once set as its transformations.
    QGraphicsRotation *m_rotation;
    QGraphicsScale *m_scale;
};
