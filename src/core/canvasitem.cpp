/*
 * Holds what the label's items share: position, size, rotation, lock, colours and their record in
 * a file. Sizes are fractions that change by factors, and the position lives in the graphics item
 * in printer dots, turned into inches through printerDpi(). While a record is read, read() and
 * finishRead() lend the item the label's own terms and a budget, which replace the program's
 * configuration until they return. Edits from the dimension page and the fit commands meet in
 * applyDimState, which changes the item and adds one entry to the history.
 */
#include "canvasitem.h"

#include "config.h"
#include "history.h"
#include "mergeitem.h"
#include "messages.h"
#include "rounding.h"
#include "scene.h"
#include "streamtext.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDataStream>
#include <QPalette>

#include <chrono>
#include <cmath>

namespace {

// The stacking value for the next item: the first gets 1.0, the second 1.000001, so a newer item
// lies above an older one.
double s_zCounter = 1.0;
quint32 s_itemCounter = 0;
QColor s_foreground = Qt::black;
QColor s_background = Qt::white;
// While set, foregroundColor() and backgroundColor() answer black and white, and frameOption()
// drops the frame; the chosen colours stay stored for afterwards.
bool s_blackOnWhite = false;

// Movable, selectable, focusable, sends geometry changes.
constexpr QGraphicsItem::GraphicsItemFlags ItemFlags =
    QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
    | QGraphicsItem::ItemIsFocusable | QGraphicsItem::ItemSendsGeometryChanges;

// Sizes outside this band are refused by scale() and by the record reader.
constexpr double MinSize = 0.001;
constexpr double MaxSize = 1000.0;
// Positions further out than this (inches) only come from damaged files.
constexpr double MaxPosition = 1.0e6;
// Stacking values: each new item and each restack moves by a ten-thousandth at most, so
// values this far out only come from damaged files (the label's page lies below all).
constexpr double MaxStacking = 1.0e9;

bool inSizeBand(double v)
{
    // A NaN fails both comparisons and so is refused too.
    return v >= MinSize && v <= MaxSize;
}

double thousandths(double v)
{
    // 1.23456 becomes 1235 thousandths and so 1.235.
    return roundHalfUp(v * 1000.0) / 1000.0;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("CanvasItem", text);
}

// The item's own resolution rescale on load: text, symbols and pictures hold factors of
// a natural size in printer dots.
bool holdsDotFactors(int type)
{
    return type == ItemType::Text || type == ItemType::Symbol || type == ItemType::Pixmap;
}

} // namespace

CanvasItem::CanvasItem(QGraphicsItem *item)
    : m_itemNumber(s_itemCounter++), m_frameColor(Qt::blue), m_item(item)
{
    item->setCursor(Qt::PointingHandCursor);
    item->setZValue(s_zCounter);
    s_zCounter += 0.000001;
    item->setFlags(ItemFlags);
    item->setCacheMode(QGraphicsItem::NoCache);
}

CanvasItem::~CanvasItem() = default;

// Reads the fields in the order save() writes them. A false return can leave the item partly
// changed, for a text may fail after others were read, and the caller must not go on reading the
// stream.
bool CanvasItem::load(QDataStream &in, int version)
{
    if (version < MinFileVersion || version > FileVersion) {
        showWarning(nullptr, tr("Warning"),
                    tr("Invalid canvas file version (%1 != %2)").arg(version).arg(FileVersion));
        return false;
    }
    bool locked = false;
    double x = 0, y = 0, z = 0, rotation = 0;
    QString width, height;
    in >> locked >> x >> y >> z >> rotation;
    if (!kelvane::readText(in, width, Fraction::MaxTextLength)
        || !kelvane::readText(in, height, Fraction::MaxTextLength))
        return false;
    // Values no writer produces: the record is damaged.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(rotation)
        || std::abs(x) > MaxPosition * 1000 || std::abs(y) > MaxPosition * 1000 || std::abs(z) > MaxStacking) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // The oldest version gives the position in scene dots, later ones in inches.
    if (version == MinFileVersion)
        m_item->setPos(x, y);
    else
        setPosInches(QPointF(x, y));
    m_item->setZValue(z);
    m_rotation = rotation;

    Fraction w(width);
    Fraction h(height);
    // A size outside the band falls back to the default fraction; the record itself still loads.
    if (!inSizeBand(w.value()))
        w = Fraction();
    if (!inSizeBand(h.value()))
        h = Fraction();
    // Comes after the position is set: canvasItemChange answers a move of a locked item with its
    // old place.
    setLocked(locked);

    // A factor of a size in dots must grow with the resolution to cover the same inches: from a
    // file at 203 dpi to a printer at 300 dpi it is multiplied by 300/203. The two axes are
    // converted apart, as their resolutions may differ.
    if (holdsDotFactors(itemType())) {
        const QSizeF file = fileDpi();
        const QSizeF now = printerDpi();
        const int fx = roundHalfUp(file.width()), fy = roundHalfUp(file.height());
        const int cx = roundHalfUp(now.width()), cy = roundHalfUp(now.height());
        // No file resolution known (no settings section read): nothing to convert from.
        if (fx > 0 && cx > 0 && fx != cx)
            w = w * Fraction(quint64(cx), quint64(fx));
        if (fy > 0 && cy > 0 && fy != cy)
            h = h * Fraction(quint64(cy), quint64(fy));
    }
    m_width = w;
    m_height = h;
    return true;
}

bool ReadBudget::takeItem()
{
    // A refusal notes which bound was passed, so that the caller can tell too many items from too
    // much picture memory.
    if (m_itemsLeft <= 0) {
        m_passed = Passed::Items;
        return false;
    }
    --m_itemsLeft;
    return true;
}

bool ReadBudget::takePicture(qint64 bytes)
{
    // A refused picture takes nothing from what is left.
    if (bytes > m_left) {
        m_passed = Passed::Pictures;
        return false;
    }
    m_left -= bytes;
    return true;
}

bool ReadBudget::takeSharedPicture(qint64 sharedKey, qint64 bytes)
{
    // A key of 0 stands for memory shared with no other item. Otherwise the key is counted once:
    // two items with the same key and 5 MB of shared memory take 5 MB together, not 10.
    if (sharedKey == 0)
        return takePicture(bytes);
    if (m_shared.contains(sharedKey))
        return true;
    m_shared.insert(sharedKey);
    return takePicture(bytes);
}

bool CanvasItem::read(QDataStream &in, int version, const LabelTerms &terms, ReadBudget *budget)
{
    // Lent as members, so that printerDpi(), canvasSize(), fileDpi() and the take functions reach
    // them from any depth of the record's reader. Both belong to the caller and are cleared before
    // returning; a pointer left behind would keep the item on the terms of a finished read.
    m_readTerms = &terms;
    m_readBudget = budget;
    const bool ok = readRecord(in, version);
    m_readTerms = nullptr;
    m_readBudget = nullptr;
    return ok;
}

bool CanvasItem::finishRead(const LabelTerms &terms, ReadBudget *budget)
{
    // The terms and budget are lent again for the second step, since read() has cleared them.
    m_readTerms = &terms;
    m_readBudget = budget;
    const bool ok = finishLoad();
    m_readTerms = nullptr;
    m_readBudget = nullptr;
    return ok;
}

bool CanvasItem::takeReadPicture(qint64 bytes)
{
    // Without a budget nothing is refused.
    return !m_readBudget || m_readBudget->takePicture(bytes);
}

bool CanvasItem::takeReadPicture(const PictureMemory &memory)
{
    // The shared part is taken first; when it is refused, the item's own part is not taken.
    return !m_readBudget
           || (m_readBudget->takeSharedPicture(memory.sharedKey, memory.bytes) && m_readBudget->takePicture(memory.ownBytes));
}

bool CanvasItem::readItemText(QDataStream &in, QString &text)
{
    bool tooLong = false;
    if (kelvane::readText(in, text, MergeItem::MaxTextLength, &tooLong))
        return true;
    // A text over its limit is reported to the budget; one that is damaged or cut short shows in
    // the stream's status alone.
    if (tooLong && m_readBudget)
        m_readBudget->refuseText();
    return false;
}

bool CanvasItem::readName(QDataStream &in, QString &name)
{
    return kelvane::readText(in, name, kelvane::MaxNameLength);
}

QSizeF CanvasItem::printerDpi() const
{
    // posInches() and setPosInches() convert with this value, so during a read a position is
    // placed at the label's resolution, not at the configured one.
    return m_readTerms ? m_readTerms->printerDpi : Config::instance()->printerDpi();
}

QSize CanvasItem::canvasSize() const
{
    return m_readTerms ? m_readTerms->canvasSize : Config::instance()->canvasSize();
}

QSizeF CanvasItem::fileDpi() const
{
    return m_readTerms ? m_readTerms->fileDpi : Config::instance()->fileDpi();
}

void CanvasItem::save(QDataStream &out) const
{
    // The position goes out in inches, the form load() expects from versions after the oldest. The
    // order must stay that of load(), and the version number is not written here.
    const QPointF p = posInches();
    out << isLocked() << p.x() << p.y() << m_item->zValue() << m_rotation << m_width.toString()
        << m_height.toString();
}

void CanvasItem::scale(Fraction sx, Fraction sy)
{
    // A factor of zero or less leaves its side alone. Both new sides must lie in the band or
    // neither is taken: doubling an item 600 wide gives 1200, past the limit of 1000, so its
    // height stays as well.
    const Fraction w = sx.value() > 0.0 ? m_width * sx : m_width;
    const Fraction h = sy.value() > 0.0 ? m_height * sy : m_height;
    if (inSizeBand(w.value()) && inSizeBand(h.value())) {
        m_width = w;
        m_height = h;
    }
}

void CanvasItem::setRotation(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    // Whole turns are cut off towards zero, then a negative rest gets one turn: 725 becomes 5, and
    // -90 becomes 270. The result lies from 0 up to but not including 360.
    const double n = std::trunc(degrees / 360.0);
    double r = degrees - 360.0 * n;
    if (r < 0.0)
        r += 360.0;
    if (r >= 360.0) // a tiny negative angle rounds up to a full turn
        r = 0.0;
    m_rotation = r;
}

QPointF CanvasItem::posInches() const
{
    const QSizeF dpi = printerDpi();
    const QPointF p = m_item->pos();
    return QPointF(p.x() / dpi.width(), p.y() / dpi.height());
}

void CanvasItem::setPosInches(const QPointF &inches)
{
    const QSizeF dpi = printerDpi();
    m_item->setPos(inches.x() * dpi.width(), inches.y() * dpi.height());
}

QSizeF CanvasItem::size() const
{
    return QSizeF(m_width.value(), m_height.value());
}

void CanvasItem::setSize(const QSizeF &inches)
{
    // Goes through factors, so the band check of scale() holds here too; a length that factorTo()
    // cannot use gives 0, which leaves that side as it is.
    scale(factorTo(inches.width(), m_width), factorTo(inches.height(), m_height));
}

void CanvasItem::updateColors()
{
}

CanvasItem::PictureMemory CanvasItem::scaledPictureMemory(Fraction, Fraction) const
{
    // The base answer: the factors make no difference to the memory. resizedPictureMemory() asks
    // here with the same factors setSize() would apply.
    return pictureMemory();
}

CanvasItem::PictureMemory CanvasItem::resizedPictureMemory(const QSizeF &inches) const
{
    return scaledPictureMemory(factorTo(inches.width(), m_width), factorTo(inches.height(), m_height));
}

CanvasItem::PictureMemory CanvasItem::pictureMemoryAt(const QSizeF &, const QSizeF &) const
{
    return pictureMemory();
}

CanvasItem::Refusal CanvasItem::scaleRefusal(Fraction, Fraction) const
{
    // The base answer is an empty refusal. resizeRefusal() asks here with factors from factorTo(),
    // so a check made before a resize sees the factors the resize will use.
    return {};
}

CanvasItem::Refusal CanvasItem::resizeRefusal(const QSizeF &inches) const
{
    return scaleRefusal(factorTo(inches.width(), m_width), factorTo(inches.height(), m_height));
}

QString CanvasItem::statusText() const
{
    const Config *config = Config::instance();
    const int units = config->units();
    const int decimals = Config::unitDecimals(units);
    QPointF p = posInches();
    QSizeF s = size();
    // Unit 1 is shown in millimetres: 2 inches read 50.8. The values are copies, and the item
    // itself stays in inches.
    if (units == 1) {
        p *= 25.4;
        s *= 25.4;
    }
    return QStringLiteral("x:%1 y:%2 w:%3 h:%4 %5%6")
        .arg(p.x(), 0, 'f', decimals)
        .arg(p.y(), 0, 'f', decimals)
        .arg(s.width(), 0, 'f', decimals)
        .arg(s.height(), 0, 'f', decimals)
        .arg(m_rotation, 0, 'f', 1)
        .arg(QChar(0x00B0));
}

bool CanvasItem::isEditing() const
{
    return false;
}

void CanvasItem::recordEditSoFar()
{
}

bool CanvasItem::usesSmartText() const
{
    return false;
}

bool CanvasItem::isScalableX() const
{
    return true;
}

bool CanvasItem::isScalableY() const
{
    return true;
}

ItemState CanvasItem::itemState() const
{
    return {};
}

void CanvasItem::applyItemState(const ItemState &, unsigned)
{
}

void CanvasItem::copyFrom(const CanvasItem &other)
{
    // Position, stacking and lock are not copied here.
    m_width = other.m_width;
    m_height = other.m_height;
    setRotation(other.m_rotation);
}

bool CanvasItem::isLocked() const
{
    // The lock has no field of its own: an item is locked when its movable flag is off, so setting
    // the flags as a whole also decides the lock.
    return !(m_item->flags() & QGraphicsItem::ItemIsMovable);
}

void CanvasItem::setLocked(bool locked)
{
    m_item->setFlag(QGraphicsItem::ItemIsMovable, !locked);
}

void CanvasItem::getDimState(DimState *state) const
{
    const QPointF p = posInches();
    const QSizeF s = size();
    state->locked = isLocked();
    state->degrees = m_rotation;
    state->x = p.x();
    state->y = p.y();
    state->width = s.width();
    state->height = s.height();
    state->showsLabel = false;
}

namespace {

// A record's values as the dimension page shows them: lengths in thousandths of an inch.
DimState shownDimState(DimState state)
{
    state.x = thousandths(state.x);
    state.y = thousandths(state.y);
    state.width = thousandths(state.width);
    state.height = thousandths(state.height);
    return state;
}

} // namespace

bool CanvasItem::dimStateSize(const DimState *s, unsigned mask, QSizeF *inches) const
{
    DimState old;
    getDimState(&old);
    // Compared as the page shows them, so that a value handed back untouched is no change: a width
    // of 1.23456 is shown as 1.235, and 1.235 coming back leaves the exact width alone.
    old = shownDimState(old);
    // Sizes above the page's largest, and sizes that are no sizes at all, are ignored.
    const auto takeSize = [](double v, double oldValue) {
        return v != oldValue && v <= DimState::MaxLength && isUsableSize(v);
    };
    // Starts from the exact size, so a side that is not changed keeps its full precision. The
    // result is written out even when the return value is false.
    QSizeF size = this->size();
    bool resize = false;
    if ((mask & DimState::WidthBit) && takeSize(s->width, old.width)) {
        size.setWidth(s->width);
        resize = true;
    }
    if ((mask & DimState::HeightBit) && takeSize(s->height, old.height)) {
        size.setHeight(s->height);
        resize = true;
    }
    *inches = size;
    return resize;
}

bool CanvasItem::applyDimState(const DimState *s, unsigned mask)
{
    DimState old;
    getDimState(&old);
    old = shownDimState(old);

    bool changed = false;
    // The lock comes before the move, so unlocking an item and moving it works in one call.
    if ((mask & DimState::LockedBit) && s->locked != old.locked) {
        setLocked(s->locked);
        changed = true;
    }
    if ((mask & DimState::DegreesBit) && s->degrees != old.degrees && std::isfinite(s->degrees)) {
        setRotation(s->degrees);
        changed = true;
    }

    // The exact position, not the rounded one in old: an axis that is not changed must not shift
    // to the nearest thousandth.
    QPointF p = posInches();
    bool move = false;
    if ((mask & DimState::XBit) && s->x != old.x && std::abs(s->x) <= MaxPosition) {
        p.setX(s->x);
        move = true;
    }
    if ((mask & DimState::YBit) && s->y != old.y && std::abs(s->y) <= MaxPosition) {
        p.setY(s->y);
        move = true;
    }
    if (move) {
        setPosInches(p);
        changed = true;
    }

    // The size is tested after lock, rotation and position were applied, and dimStateSize() reads
    // the item afresh; none of these touch the stored fractions.
    QSizeF size;
    if (dimStateSize(s, mask, &size)) {
        setSize(size);
        changed = true;
    }

    // One history entry covers the whole call, and it is given the old values in thousandths.
    if (changed)
        History::instance()->add(new OpDim(this, old));
    return changed;
}

void CanvasItem::center(double width, double height, bool force)
{
    const bool locked = isLocked();
    if (locked && !force)
        return;
    const Config *config = Config::instance();
    const QPointF c = localCenter();
    const QPointF pos = m_item->pos();
    // A width of zero or less leaves x as it is. Otherwise the item's local centre goes to the
    // middle: for a width of 100 and a centre at 70, x is 50 - 70 = -20, which the next step
    // raises to 0 if the length is dynamic and runs along x.
    double x = width > 0.0 ? width * 0.5 - c.x() : pos.x();
    if (x < 0.0 && config->dynamicLength() && !config->isWidthHorizontal())
        x = 0.0;
    double y = height > 0.0 ? height * 0.5 - c.y() : pos.y();
    if (y < 0.0 && config->dynamicLength() && config->isWidthHorizontal())
        y = 0.0;
    // A locked item would be handed back its old position by canvasItemChange, so the lock is
    // lifted for the move and then restored.
    if (locked)
        setLocked(false);
    m_item->setPos(x, y);
    if (locked)
        setLocked(true);
}

namespace {

// The rotation folded into [0, 90]: the outline of a rectangle looks the same at a, at
// 180 - a and at a + 180.
double foldedAngle(double degrees)
{
    // 300 loses a half turn to give 120 and is mirrored to 60; -30 goes through 330 and 150 to 30.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    if (a >= 180.0)
        a -= 180.0;
    if (a > 90.0)
        a = 180.0 - a;
    return a;
}

constexpr double DegToRad = M_PI / 180.0;

} // namespace

void CanvasItem::fitWidth(double inches)
{
    fitSide(Qt::Horizontal, inches);
}

void CanvasItem::fitHeight(double inches)
{
    fitSide(Qt::Vertical, inches);
}

// One rule for both axes, written for the label's width along x: "along" is the axis the
// length is measured on, "across" the other. A level item takes the length as its size
// along; an upright one (a quarter turn) as its size across, centred on the axis; any
// other angle scales both sides so that the turned outline spans the length.
void CanvasItem::fitSide(Qt::Orientation side, double length)
{
    DimState s;
    unsigned mask = 0;
    // fitState() works out the target without touching the item, and applyDimState() then applies
    // and records it like an edit on the page.
    if (fitState(side, length, &s, &mask))
        applyDimState(&s, mask);
}

bool CanvasItem::fitState(Qt::Orientation side, double length, DimState *state, unsigned *mask) const
{
    // The caller's state is filled even when the answer is false; the mask is set only with a true
    // one.
    DimState &s = *state;
    getDimState(&s);
    if (!isUsableSize(length) || !isUsableSize(s.width) || !isUsableSize(s.height))
        return false;
    const bool horizontal = side == Qt::Horizontal;
    // References into the state, so that one set of formulas serves both axes and writes straight
    // to the right fields.
    double &pos = horizontal ? s.x : s.y;
    double &across = horizontal ? s.y : s.x;
    double &size = horizontal ? s.width : s.height;
    double &other = horizontal ? s.height : s.width;
    const unsigned posBit = horizontal ? DimState::XBit : DimState::YBit;
    const unsigned acrossBit = horizontal ? DimState::YBit : DimState::XBit;
    const unsigned sizeBit = horizontal ? DimState::WidthBit : DimState::HeightBit;
    const unsigned otherBit = horizontal ? DimState::HeightBit : DimState::WidthBit;

    const double a = foldedAngle(s.degrees);
    // The angle is judged in tenths of a degree: 0.04 counts as level and 89.96 as upright.
    const int n = roundHalfUp(a * 10.0);
    if (n == 0) {
        size = length;
        pos = 0.0;
        *mask = posBit | sizeBit;
    } else if (n == 900) {
        // In an upright item the side that spans the length is the other one, so it is that side
        // which must be scalable.
        if (!(horizontal ? isScalableY() : isScalableX()))
            return false;
        // The position is that of the unturned rectangle, so the centre is what must come out
        // right. For 2 by 1 and a length of 3, pos is 0.5, across moves by -1 and the other side
        // becomes 3: the centre lies at 1.5 along and is unmoved across.
        pos = (length - size) * 0.5;
        across = across + (other - length) * 0.5;
        other = length;
        *mask = posBit | acrossBit | otherBit;
    } else {
        // The turned outline spans the diagonal times cos(alpha - a), where alpha is the angle of
        // the diagonal, and k brings that span to the length. For 4 by 3 turned by about 36.87
        // degrees, c1 is 0.8 and c2 is 1; a length of 10 gives k = 0.8 * 10 / 4 = 2, so 8 by 6,
        // and 8 * 0.8 + 6 * 0.6 is 10.
        const double alpha = std::atan(other / size);
        const double c1 = std::abs(std::cos(alpha));
        const double c2 = std::abs(std::cos(alpha - a * DegToRad));
        // A c2 near zero would make the quotient enormous, so the plain diagonal is fitted
        // instead.
        const double k = c2 < 0.001 ? length / std::sqrt(s.width * s.width + s.height * s.height)
                                    : std::abs(c1 * length / (c2 * size));
        // Both positions are worked out from the unscaled sides and so must come before the sides
        // are multiplied.
        pos = (length - size * k) * 0.5;
        across = across + (other - other * k) * 0.5;
        size *= k;
        other *= k;
        *mask = posBit | acrossBit | sizeBit | otherBit;
    }
    return true;
}

void CanvasItem::requestContextMenu(bool flag)
{
    if (auto *scene = qobject_cast<Scene *>(m_item->scene()))
        scene->emitContextMenu(m_item, flag);
}

void CanvasItem::stampSelectTime()
{
    using namespace std::chrono;
    // Milliseconds of a clock that is never set back, cut to 32 bits: the value wraps after about
    // 49.7 days, so it serves for comparing selections, not as a time of day.
    m_selectTime = quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CanvasItem::notifySelected(bool selected)
{
    // Stamped before the scene hears of it, so that whatever the scene sets off finds the new
    // time.
    if (selected)
        stampSelectTime();
    if (auto *scene = qobject_cast<Scene *>(m_item->scene())) {
        if (selected)
            scene->itemSelected();
        else
            scene->itemDeselected();
    }
}

QRectF CanvasItem::selectionRect(const QRectF &rect)
{
    return QRectF(rect.x() - 4, rect.y() - 4, rect.width() + 8, rect.height() + 8);
}

QPointF CanvasItem::snapToGrid(const QPointF &p)
{
    const Config *config = Config::instance();
    if (!config->snapToGrid())
        return p;
    const QSizeF g = config->gridStep();
    QPointF r = p;
    // A step of zero or one that is not finite leaves its axis unsnapped, which also keeps the
    // division defined. With a step of 10, 27 goes to 30 and 24 to 20.
    if (g.width() > 0.0 && std::isfinite(g.width()))
        r.setX(g.width() * roundHalfUp(p.x() / g.width()));
    if (g.height() > 0.0 && std::isfinite(g.height()))
        r.setY(g.height() * roundHalfUp(p.y() / g.height()));
    return r;
}

QColor CanvasItem::foregroundColor()
{
    return s_blackOnWhite ? QColor(Qt::black) : s_foreground;
}

QColor CanvasItem::backgroundColor()
{
    return s_blackOnWhite ? QColor(Qt::white) : s_background;
}

void CanvasItem::setForegroundColor(const QColor &color)
{
    s_foreground = color;
}

void CanvasItem::setBackgroundColor(const QColor &color)
{
    s_background = color;
}

bool CanvasItem::isGrayBackground()
{
    // Each channel must lie within 15 of 128. The stored background is tested, not the white that
    // black-on-white drawing puts in its place.
    const auto grey = [](int v) { return v >= 113 && v <= 143; };
    return grey(s_background.red()) && grey(s_background.green()) && grey(s_background.blue());
}

bool CanvasItem::blackOnWhite()
{
    return s_blackOnWhite;
}

void CanvasItem::setBlackOnWhite(bool on)
{
    s_blackOnWhite = on;
}

QVariant CanvasItem::canvasItemChange(QGraphicsItem::GraphicsItemChange change,
                                      const QVariant &value)
{
    switch (change) {
    case QGraphicsItem::ItemPositionChange:
        // Answering with the present position cancels the move, so code that has to move a locked
        // item must unlock it first, as center() does.
        if (isLocked())
            return m_item->pos();
        // A record places its item where the label had it.
        return m_readTerms ? value : snapToGrid(value.toPointF());
    case QGraphicsItem::ItemSelectedHasChanged:
        notifySelected(value.toBool());
        break;
    default:
        break;
    }
    return value;
}

QStyleOptionGraphicsItem CanvasItem::frameOption(const QStyleOptionGraphicsItem *option) const
{
    // The caller's option is const, so the changes go into a copy.
    QStyleOptionGraphicsItem copy(*option);
    // Drawn for output, an item has no frame, selected or not.
    if (s_blackOnWhite)
        copy.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    else if (m_item->isSelected()) {
        // Set in each colour group, so the frame keeps its colour in an inactive or disabled
        // window.
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            copy.palette.setBrush(QPalette::ColorGroup(g), QPalette::WindowText, m_frameColor);
    }
    return copy;
}

void CanvasItem::setWidthHeight(const Fraction &width, const Fraction &height)
{
    // Stored as given, without the band check that scale() makes.
    m_width = width;
    m_height = height;
}

bool CanvasItem::isUsableSize(double value)
{
    return std::isfinite(value) && value > 0.0;
}

Fraction CanvasItem::factorTo(double target, const Fraction &current)
{
    // The target itself in thousandths, not a factor in thousandths of the current value:
    // that would leave 1 inch at 0.999 after 3 inches (an undo, say).
    if (!isUsableSize(target) || !isUsableSize(current.value()))
        return Fraction(0, 1);
    // A target below half a thousandth rounds to 0 and gives the factor 0, which scale() reads as
    // no change. From 3 inches to 1 the factor is 1000/1000 divided by 3, exactly a third.
    const int r = roundHalfUp(target * 1000.0);
    if (r <= 0)
        return Fraction(0, 1);
    return Fraction(quint64(r), 1000) / current;
}

CanvasItem *toCanvasItem(QGraphicsItem *item)
{
    if (!item)
        return nullptr;
    const int t = item->type();
    // Relies on the order of the type numbers: a new kind of item must lie between Text and TwoD
    // to be found here. The child of a text lies in that range but is left out.
    if (t < ItemType::Text || t > ItemType::TwoD || t == ItemType::TextChild)
        return nullptr;
    return dynamic_cast<CanvasItem *>(item);
}

const CanvasItem *toCanvasItem(const QGraphicsItem *item)
{
    return toCanvasItem(const_cast<QGraphicsItem *>(item));
}
