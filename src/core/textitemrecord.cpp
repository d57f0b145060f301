// The text item's label-file record and its copies.

#include "messages.h"
#include "rounding.h"
#include "textitem.h"
#include "textitemchild.h"
#include "textitemprivate.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QPen>
#include <QScopeGuard>

#include <cmath>

namespace {

// File versions that changed the record.
constexpr int BoxSizeVersion = 2000018;      // box width and height
constexpr int AlignmentFlagsVersion = 2000020; // Qt flags instead of the menu's code
constexpr int AnchorVersion = 2000020;       // anchor (twice) and vertical
constexpr int MergeStringsVersion = 2000022; // key and text move to the merge record
constexpr int WorkingSizeVersion = 2000021;  // the fitted pixel size
constexpr int EditIndicesVersion = 2000023;  // selection anchor and caret

QString tr(const char *text)
{
    return QCoreApplication::translate("TextItem", text);
}

// A box side as stored: inches above 0, -1 automatic, or NaN (the canvas size); what no
// writer produces reads as automatic.
double usableBox(double inches)
{
    if (std::isnan(inches) || (std::isfinite(inches) && inches > 0.0 && inches <= 1000.0))
        return inches;
    return -1.0;
}

} // namespace

bool TextItem::load(QDataStream &in, int version)
{
    m_loading = true;
    auto loaded = qScopeGuard([this] { m_loading = false; }); // on every early return
    // The item is made anew in the terms of the label it is read into.
    m_dpiAtCreation = int(printerDpi().height());
    if (!MergeItem::load(in, version))
        return false;
    if (version < MinFileVersion || version > FileVersion) {
        showWarning(nullptr, tr("Warning"),
            tr("Invalid canvas file version (%1 != %2)").arg(version).arg(FileVersion));
        return false;
    }

    QFont font = m_child->baseFont();
    double w = -1.0;
    double h = -1.0;
    bool anchor = false;
    bool vertical = false;
    if (version >= BoxSizeVersion)
        in >> w >> h;
    if (version < MergeStringsVersion) {
        QString key;
        if (!readName(in, key))
            return false;
        setMergeKey(key);
    }
    qint32 lineWidth = 0, lineStyle = 0, pixelSize = 0;
    QString family;
    bool bold = false, italic = false, underline = false;
    in >> lineWidth >> lineStyle;
    if (!readName(in, family))
        return false;
    in >> pixelSize >> bold >> italic >> underline;
    if (version < MergeStringsVersion) {
        QString text;
        if (!readItemText(in, text))
            return false;
        setText(text);
    }
    qint32 alignment = 0;
    bool inverse = false, opaque = false;
    in >> alignment >> inverse >> opaque;
    if (version >= AnchorVersion)
        in >> anchor >> anchor >> vertical; // the anchor is written twice; the second holds
    qint32 workingSize = 0;
    if (version >= WorkingSizeVersion)
        in >> workingSize;
    qint32 selectionAnchor = -10, caret = -10;
    if (version >= EditIndicesVersion)
        in >> selectionAnchor >> caret;
    if (in.status() != QDataStream::Ok)
        return false;
    w = usableBox(w);
    h = usableBox(h);

    if (!family.isEmpty())
        font.setFamily(family);
    // A size of 0 or below (a damaged record) is the smallest size.
    font.setPixelSize(qBound(int(TextLayout::MinPixelSize), int(pixelSize), int(TextLayout::MaxPixelSize)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(underline);
    m_child->setFont(font);
    Qt::Alignment flags = version < AlignmentFlagsVersion
        ? alignmentFlags(alignment)
        : Qt::Alignment(alignment) & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    m_child->m_layout.setVertical(vertical);
    if (version >= WorkingSizeVersion)
        m_child->setPixelSize(workingSize);

    // An item saved while being edited (both indices 0 or more) is edited again: the edit
    // starts anew with the whole text selected, as activation does, so indices beyond the
    // text (a damaged record) never reach the editor. One negative index means not editing.
    const bool wasEditing = selectionAnchor >= 0 && caret >= 0;

    // Scale factors: the common record has rescaled them for a change of resolution; a
    // fixed axis is never scaled, and an automatic axis beside a fixed one keeps its
    // factor as it was.
    Fraction fw = width();
    Fraction fh = height();
    const bool fixedW = w > 0.0;
    const bool fixedH = h > 0.0;
    const QSizeF file = fileDpi();
    const QSizeF dpi = printerDpi();
    if (fixedW)
        fw = Fraction();
    if (fixedH)
        fh = Fraction();
    if (!fixedW && fixedH) {
        const int from = roundHalfUp(file.width()), to = roundHalfUp(dpi.width());
        if (from > 0 && to > 0 && from != to)
            fw = Fraction(quint64(from), quint64(to)) * fw;
    }
    if (!fixedH && fixedW) {
        const int from = roundHalfUp(file.height()), to = roundHalfUp(dpi.height());
        if (from > 0 && to > 0 && from != to)
            fh = Fraction(quint64(from), quint64(to)) * fh;
    }
    if ((std::isnan(w) || std::isnan(h)) && !fixedW && !fixedH)
        fw = fh = Fraction();
    setFactors(fw, fh);

    m_child->setScale(fw.value(), fh.value());
    setRotation(rotationAngle());
    setAppearance(flags, inverse, opaque);
    setBorder(lineWidth, lineStyle);
    setBoxSize(w, h);

    if (wasEditing) {
        setSelected(true);
        activate();
    } else {
        m_child->startEditing();
        m_child->stopEditing();
    }
    refresh();
    m_anchor = anchor; // after the layout, so that loading does not move the item
    m_loading = false;
    // Laid out, not drawn: the glyphs are drawn once the label shows them.
    return takeReadPicture(pictureMemory().bytes);
}

void TextItem::save(QDataStream &out) const
{
    MergeItem::save(out);
    const QFont &base = m_child->baseFont();
    out << m_boxWidth << m_boxHeight << qint32(pen().width()) << qint32(pen().style())
        << base.family() << qint32(base.pixelSize()) << (base.weight() > QFont::Normal)
        << (base.style() != QFont::StyleNormal) << base.underline()
        << qint32(m_child->alignment()) << m_inverse << m_opaque << m_anchor << m_anchor
        << m_child->isVertical() << qint32(m_child->pixelSize())
        << qint32(m_child->selectionAnchor()) << qint32(m_child->caret());
}

CanvasItem *TextItem::clone() const
{
    TextItem *copy = new TextItem;
    // The new item only leaves the editor; it has no edit to record.
    copy->m_child->stopEditing();
    copy->setPos(pos());
    copy->setZValue(zValue());
    copy->copyFrom(*this);
    copy->setMergeKey(mergeKey());
    copy->setText(text());
    copy->MergeItem::setSpecialText(specialText());
    copy->m_child->setFont(m_child->baseFont());
    copy->m_child->setPixelSize(m_child->pixelSize());
    copy->m_anchor = m_anchor;
    copy->m_child->m_layout.setVertical(m_child->isVertical());
    copy->setAppearance(m_child->alignment(), m_inverse, m_opaque);
    copy->setBorder(m_borderWidth, int(pen().style()));
    copy->setBoxSize(m_boxWidth, m_boxHeight);
    copy->m_child->setScale(m_child->scaleX(), m_child->scaleY());
    copy->refresh();
    // Laid out alike, the copy would draw this mask: it shares it until either is drawn
    // anew, so that copies of many texts cost neither the time nor the memory.
    copy->m_child->m_layout.shareMask(m_child->m_layout);
    return copy;
}
