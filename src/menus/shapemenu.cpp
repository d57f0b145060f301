/*
 * Keeps one shape record in step with the page's controls and sends it out by signal. The
 * constructor fills the lists first, since the record's outline name comes from the first entry,
 * and ends in reset(), which goes through setState() to show the record. A user's choice then runs
 * the other way: a slot stores the value, applyChange() emits the record with the changed field's
 * bit, and the focus is handed back. Entry positions stand for record values, so the order in
 * which the lists are filled matters.
 */
#include "shapemenu.h"
#include "ui_shapemenu.h"

#include "buttonpictures.h"
#include "recordfield.h"

#include <QEvent>

namespace {

constexpr int SmallestLineWidth = 2;
constexpr int LargestLineWidth = 20;
// The width of a pen picture, in icons.
constexpr int LinePictureWidth = 3;

// The outline drawn about the picture's centre, a 1000-unit box filling 90 % of its width.
QIcon shapeIcon(const QPolygonF &outline, QSize size)
{
    // With icons 40 pixels wide the factor is 0.036, so 1000 units come out 36 pixels wide.
    const double scale = 0.0009 * size.width();
    const QRectF bounds = outline.boundingRect();
    // Half the size is the middle only when the outline's bounds start at (0, 0).
    const QPointF centre(bounds.width() / 2, bounds.height() / 2);
    QPolygonF points;
    points.reserve(outline.size());
    for (const QPointF &p : outline)
        points.append((p - centre) * scale);
    const QPen pen(QBrush(Qt::black, Qt::SolidPattern), 1, Qt::SolidLine, Qt::SquareCap,
                   Qt::SvgMiterJoin);
    return makePolylineIcon(size, pen, points);
}

} // namespace

ShapeMenu::ShapeMenu(QWidget *parent) : QWidget(parent), form(new Ui::ShapeMenu)
{
    form->setupUi(this);
    fillShapeList();
    // The entry's index is stored as the record's fill value, so these three stay in the order 0,
    // 1, 2.
    form->fill->addItem(tr("Transparent"));
    form->fill->addItem(tr("Opaque Label Color"));
    form->fill->addItem(tr("Opaque Ribbon Color"));
    fillLineLists();
    makeButtonPixmap(form->lock, QStringLiteral(":/b/Unlocked.png"),
                     QStringLiteral(":/b/Locked.png"));
    makeButtonPixmap(form->exit, QStringLiteral(":/b/close-program.png"), QString());
    connect(form->exit, &QPushButton::clicked, this, &ShapeMenu::shapeMenuExitSignal);

    m_state = ShapeState();
    m_state.shape = form->shape->itemText(0);
    reset();
}

ShapeMenu::~ShapeMenu()
{
    delete form;
}

void ShapeMenu::fillShapeList()
{
    ShapeLibrary &library = ShapeLibrary::instance();
    library.loadShapes();
    const QSize size = form->shape->iconSize();
    for (const QString &name : library.names()) {
        const ShapePolygon outline = library.polygon(name);
        form->shape->addItem(shapeIcon(*outline, size), name);
    }
}

void ShapeMenu::fillLineLists()
{
    // The pen pictures are three icons wide: long enough to show a dash-dot-dot pattern,
    // short enough to leave the style's name room beside them in every language.
    for (QComboBox *list : {form->lineWidth, form->lineStyle}) {
        const QSize size = list->iconSize();
        list->setIconSize(QSize(LinePictureWidth * size.width(), size.height()));
    }
    // Entry 0 is width 2 and entry 18 is width 20. The icon size has to be widened before this
    // loop, because the pictures are drawn at that size.
    for (int width = SmallestLineWidth; width <= LargestLineWidth; ++width) {
        form->lineWidth->addItem(makePenIcon(form->lineWidth->iconSize(), width, Qt::SolidLine),
                                 QString::number(width));
    }
    const QString styles[] = {tr("Solid"), tr("Dash"), tr("Dot"), tr("DashDot"),
                              tr("DashDotDot")};
    int style = Qt::SolidLine;
    // The names follow Qt::PenStyle from SolidLine (1) to DashDotDotLine (5), so the style is the
    // index plus 1.
    for (const QString &text : styles) {
        form->lineStyle->addItem(
            makePenIcon(form->lineStyle->iconSize(), 2, Qt::PenStyle(style++)), text);
    }
}

ShapePolygon ShapeMenu::shapePolygon(const QString &name)
{
    return ShapeLibrary::instance().polygon(name);
}

void ShapeMenu::setState(const ShapeState *state)
{
    // Checking the lock button below fires on_lock_toggled(); with the flag down, showing a record
    // does not apply it.
    m_apply = false;
    m_state = *state;
    form->lock->setChecked(m_state.lock);
    const int entry = form->shape->findText(m_state.shape,
                                            Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name the list lacks leaves the shown entry alone, while the record keeps the name.
    if (entry >= 0)
        form->shape->setCurrentIndex(entry);
    form->fill->setCurrentIndex(m_state.fill);
    // Width 5 selects entry 3; the slots add the same offsets back.
    form->lineWidth->setCurrentIndex(m_state.lineWidth - SmallestLineWidth);
    form->lineStyle->setCurrentIndex(m_state.lineStyle - 1);
    m_apply = true;
}

void ShapeMenu::reset()
{
    m_state.lock = false;
    const ShapeState record = m_state;
    setState(&record);
}

void ShapeMenu::applyChange(uint mask)
{
    if (m_apply)
        emit shapeApplySignal(&m_state, mask);
}

void ShapeMenu::choose(int &field, int value, uint bit)
{
    // field has to belong to m_state, because the signal carries that record and not the value
    // itself.
    if (storeIfChanged(field, value))
        applyChange(bit);
    emit restoreFocusSignal();
}

void ShapeMenu::on_shape_textActivated(const QString &name)
{
    if (storeIfChanged(m_state.shape, name))
        applyChange(ShapeState::ShapeBit);
    emit restoreFocusSignal();
}

void ShapeMenu::on_fill_activated(int index)
{
    choose(m_state.fill, index, ShapeState::FillBit);
}

void ShapeMenu::on_lineWidth_activated(int index)
{
    choose(m_state.lineWidth, index + SmallestLineWidth, ShapeState::LineWidthBit);
}

void ShapeMenu::on_lineStyle_activated(int index)
{
    choose(m_state.lineStyle, index + 1, ShapeState::LineStyleBit);
}

void ShapeMenu::on_lock_toggled(bool checked)
{
    // No comparison is needed, as toggled fires only when the checked state changes.
    m_state.lock = checked;
    applyChange(ShapeState::LockBit);
    emit restoreFocusSignal();
}

void ShapeMenu::on_add_clicked()
{
    emit shapeAddSignal(&m_state);
    emit restoreFocusSignal();
}

void ShapeMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
}
