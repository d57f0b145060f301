#include "preferences.h"

#ifdef KELVANE_REMOTE
#include "ui_preferences_remote.h"
#else
#include "ui_preferences.h"
#endif

#include "buttonpictures.h"
#include "config.h"
#include "csvtreemodel.h"
#include "folders.h"
#include "labelsizetext.h"
#include "numberfields.h"
#include "rounding.h"
#include "screen.h"
#include "settingskeys.h"

#include <QDate>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

constexpr char ProductName[] = "Kelvane";
constexpr char BrandName[] = "Korvel";
constexpr char RunningVersion[] = "2.1.3.30";
constexpr int AboutSpaces = 28;

// The label's sides, in inches, as the size fields take them.
constexpr double MinLabelSide = 0.2;
constexpr double MaxUserLabelWidth = 9.0;

// The print offsets in dots.
constexpr int MinOffsetH = 0;
constexpr int MaxOffsetH = 399;
constexpr int MinOffsetV = -100;
constexpr int MaxOffsetV = 100;
// The largest size a size field takes as it is typed, in either unit.
constexpr double MaxTypedSize = 999999.999;

// The label-type class of continuous stock, whose length the user sets.
constexpr int ContinuousClass = 2;

// Large screens: the height of the big buttons and the side of the square ones, and the
// dialog's sizes there and elsewhere (the narrow one without the offsets).
constexpr int LargeButtonSide = 90;
constexpr QSize LargeContinuousSize(580, 900);
constexpr QSize LargeFixedSize(875, 900);
constexpr int ContinuousWidth = 480;
constexpr int FixedWidth = 775;

const QString expandedItemsKey = QStringLiteral("config/ExpandedItems");
const QString selectedItemKey = QStringLiteral("config/SelectedItem");

QString settingsFile()
{
    return settingsDirectory() + QStringLiteral("/Tessel.ini");
}

// One press of an offset button: a step towards `limit` while the offset stays within
// the range.
void stepOffset(QLineEdit *field, int offset, int step, int limit)
{
    if (step > 0 ? offset + step <= limit : offset + step >= limit)
        offset += step;
    field->setText(QString::number(offset));
}

// An offset field's text taken into the offset in use, within its range; an emptied field
// leaves it as it is.
void takeOffset(const QString &text, int &offset, int low, int high)
{
    int v = offset;
    if (readWholeNumberField(text, &v))
        offset = std::clamp(v, low, high);
}

// Depth first: the texts of the expanded nodes below parent.
void collectExpanded(const QTreeView &view, const QModelIndex &parent, QStringList &texts)
{
    const QAbstractItemModel *model = view.model();
    const int rows = model->rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (view.isExpanded(index))
            texts << index.data(Qt::DisplayRole).toString();
        collectExpanded(view, index, texts);
    }
}

QModelIndex findText(const QAbstractItemModel *model, const QString &text)
{
    const QModelIndexList hits =
        model->match(model->index(0, 0), Qt::DisplayRole, text, 2, Qt::MatchRecursive);
    return hits.isEmpty() ? QModelIndex() : hits.first();
}

} // namespace

Preferences::Preferences(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::Preferences),
      sizeValidator(new DoubleValidator(0.0, MaxTypedSize, 3, this)),
      horizontalOffsetValidator(new WholeNumberValidator(MinOffsetH, MaxOffsetH, this)),
      verticalOffsetValidator(new WholeNumberValidator(MinOffsetV, MaxOffsetV, this))
{
    Config *config = Config::instance();
    ui->setupUi(this);

#ifndef KELVANE_REMOTE
    // The arrow lies over the right end of the label-type button.
    ui->gridLayout_7->removeWidget(ui->labelTypeArrow);
    ui->gridLayout_7->addWidget(ui->labelTypeArrow, 0, 1, Qt::AlignRight);
#endif

    if (config->isDesktop()) {
        setWindowFlags(Qt::WindowSystemMenuHint);
        ui->pageSetupButton->setEnabled(false);
    } else {
        setWindowFlags(Qt::FramelessWindowHint);
    }
    move(220, 20);
    ui->labelTypeButton->setEnabled(true);
    ui->labelTypeButton->setVisible(true);
    ui->labelTypeArrow->setEnabled(true);
    ui->labelTypeArrow->setVisible(true);

    auto *model = new CsvTreeModel;
#ifdef KELVANE_REMOTE
    // The older release shows its thirteen groups even when the table did not load.
    model->load(shellDirectory() + QStringLiteral("/LabelType.csv"));
    treeView.setCsvModel(model);
#else
    if (model->load(shellDirectory() + QStringLiteral("/LabelType.csv")))
        treeView.setCsvModel(model);
    else
        delete model;
#endif
    connect(&treeView, &TreeView::selectSignal, this, &Preferences::selectSlot);
    connect(&treeView, &TreeView::closeSignal, this, &Preferences::closeSlot);
    connect(&treeView, &TreeView::exitSignal, this, &Preferences::exitSlot);
    connect(&treeView, &TreeView::cancelSignal, this, &Preferences::leaveTreeSlot);

    // A finished size shows what the printer makes of it within the label's limits
    // (finishedSize); a finished offset the offset in use.
    ui->widthEdit->setValidator(sizeValidator);
    ui->lengthEdit->setValidator(sizeValidator);
    showInUseOnceFinished(ui->widthEdit, [this] { return finishedSize(ui->widthEdit); });
    showInUseOnceFinished(ui->lengthEdit, [this] { return finishedSize(ui->lengthEdit); });
    ui->horizontalOffset->setValidator(horizontalOffsetValidator);
    ui->verticalOffset->setValidator(verticalOffsetValidator);
    showInUseOnceFinished(ui->horizontalOffset, [this] { return QString::number(offsetH); });
    showInUseOnceFinished(ui->verticalOffset, [this] { return QString::number(offsetV); });

    applyTexts();
    ui->ribbonType->addItems(config->ribbonTypeTexts());

    if (kelvane::isLargeScreen()) {
        const QList<QWidget *> tall = {ui->cancelButton, ui->dynamicLengthButton, ui->labelTypeArrow,
                                       ui->labelTypeButton, ui->landscapeButton, ui->matchSupplyButton,
                                       ui->okButton, ui->pageSetupButton, ui->portraitButton,
                                       ui->snapToGridButton, ui->staticLengthButton, ui->userSelectButton,
                                       ui->ribbonType};
        for (QWidget *w : tall)
            w->setFixedHeight(LargeButtonSide);
        const QList<QWidget *> square = {ui->lengthDown, ui->lengthUp, ui->widthDown, ui->widthUp,
                                         ui->offsetDown, ui->offsetLeft, ui->offsetRight, ui->offsetUp};
        for (QWidget *w : square)
            w->setFixedSize(LargeButtonSide, LargeButtonSide);
        // The size fields give way to the 90-pixel buttons down to the room their
        // longest text needs ("1727.2" millimetres, "68.000" inches), not the form's 91
        // pixels, so that the labels beside them keep theirs.
        for (QLineEdit *edit : {ui->widthEdit, ui->lengthEdit}) {
            QStyleOptionFrame frame;
            frame.initFrom(edit);
            const QSize text(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")),
                             edit->minimumHeight());
            edit->setMinimumWidth(style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, edit).width());
        }
    }
    // A label is never cut (it showed "Lengtl" in the large layout): the fields give way.
    for (QLabel *label : {ui->widthLabel, ui->lengthLabel, ui->horizontalLabel, ui->verticalLabel})
        label->setMinimumWidth(label->sizeHint().width());
    // The label-type button's face is painted for the width its row gives it, again at
    // each change of that width (the dialog's size follows the stock's kind).
    ui->labelTypeButton->installEventFilter(this);

    leftIcon = QIcon(QStringLiteral(":/b/Left.png"));
    rightIcon = QIcon(QStringLiteral(":/b/Right.png"));
    upIcon = QIcon(QStringLiteral(":/b/Up.png"));
    downIcon = QIcon(QStringLiteral(":/b/Down.png"));
    ui->matchSupplyButton->setEnabled(config->canMatchSupply());

    restoreTreeState();
}

Preferences::~Preferences()
{
    delete ui;
}

// The texts that carry data rather than the form's own: the product, the running
// version and the year.
void Preferences::applyTexts()
{
    ui->title->setText(QLatin1String(ProductName) + tr(" Setup"));
    ui->about1->setText(QLatin1String(BrandName) + QString(AboutSpaces, QLatin1Char(' '))
                        + QLatin1String(RunningVersion));
    ui->about2->setText(tr("Copyright \u00a9 Korvel") + QLatin1Char(' ')
                        + QDate::currentDate().toString(QStringLiteral("yyyy")));
}

void Preferences::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ui->retranslateUi(this);
    // The form's texts come back; the data texts and the label-type face stay.
    applyTexts();
    paintLabelTypeFace();
}

// ---- Size fields ----

void Preferences::setWidthEnabled(bool enabled)
{
    ui->widthEdit->setEnabled(enabled);
    ui->widthUp->setEnabled(enabled);
    ui->widthDown->setEnabled(enabled);
}

void Preferences::setLengthEnabled(bool enabled)
{
    ui->lengthEdit->setEnabled(enabled);
    ui->lengthUp->setEnabled(enabled);
    ui->lengthDown->setEnabled(enabled);
}

// The width converts at the horizontal resolution and the length at the vertical one,
// whatever the orientation.
double Preferences::fieldDpi(const QLineEdit *field) const
{
    const Config *config = Config::instance();
    return field == ui->lengthEdit ? config->printerDpiY() : config->printerDpiX();
}

Preferences::WrittenSize &Preferences::writtenSize(const QLineEdit *field)
{
    return field == ui->lengthEdit ? lengthWritten : widthWritten;
}

void Preferences::setSizeText(QLineEdit *field, int dots)
{
    const QString text = labelsize::text(dots, fieldDpi(field), Config::instance()->units());
    field->setText(text);
    writtenSize(field) = {text, dots};
}

int Preferences::sizeDots(QLineEdit *field) const
{
    return labelsize::dots(field->text(), fieldDpi(field), Config::instance()->units());
}

// The dots a size field stands for (on OK, on leaving it): those it was last written from
// while its text is unchanged (a rounded text read back could be a dot off), else its
// text read anew.
int Preferences::confirmedSizeDots(QLineEdit *field) const
{
    const WrittenSize &written = field == ui->lengthEdit ? lengthWritten : widthWritten;
    return field->text() == written.text ? written.dots : sizeDots(field);
}

// A finished size entry: the dots it stands for (the label's in use when the field was
// emptied) within 0.2 inches and the label's limit, written as the printer makes them. A
// size other than the label type's own falls back to label type 0.
QString Preferences::finishedSize(QLineEdit *field)
{
    const Config *config = Config::instance();
    const bool length = field == ui->lengthEdit;
    const double maxInches = length ? config->maxLabelLength()
                                    : (config->isUserSelect() ? MaxUserLabelWidth : config->maxLabelWidth());
    const double dpi = fieldDpi(field);
    double typed = 0;
    const int d = readDecimalField(field->text(), &typed) ? confirmedSizeDots(field) : writtenSize(field).dots;
    const int dots = std::clamp(d, roundHalfUp(MinLabelSide * dpi), roundHalfUp(maxInches * dpi));
    setSizeText(field, dots);
    const int typeDots = length ? config->labelTypeLengthDots(currentLabelType)
                                : config->labelTypeWidthDots(currentLabelType);
    if (typeDots > 0 && dots != typeDots)
        setLabelType(0);
    return field->text();
}

bool Preferences::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == ui->labelTypeButton
        && static_cast<QResizeEvent *>(event)->oldSize().width() != ui->labelTypeButton->width())
        paintLabelTypeFace();
    return QDialog::eventFilter(watched, event);
}

void Preferences::stepSize(QLineEdit *field, bool down)
{
    const Config *config = Config::instance();
    const double maxInches = field == ui->lengthEdit ? config->maxLabelLength() : config->maxLabelWidth();
    const QString text = labelsize::stepped(field->text(), down, maxInches, config->units());
    if (!text.isEmpty())
        field->setText(text);
}

void Preferences::on_widthDown_clicked()
{
    stepSize(ui->widthEdit, true);
}

void Preferences::on_widthUp_clicked()
{
    stepSize(ui->widthEdit, false);
}

void Preferences::on_lengthDown_clicked()
{
    stepSize(ui->lengthEdit, true);
}

void Preferences::on_lengthUp_clicked()
{
    stepSize(ui->lengthEdit, false);
}

// ---- Offsets ----

void Preferences::on_offsetLeft_clicked()
{
    stepOffset(ui->horizontalOffset, offsetH, -1, MinOffsetH);
}

void Preferences::on_offsetRight_clicked()
{
    stepOffset(ui->horizontalOffset, offsetH, +1, MaxOffsetH);
}

void Preferences::on_offsetDown_clicked()
{
    stepOffset(ui->verticalOffset, offsetV, +1, MaxOffsetV);
}

void Preferences::on_offsetUp_clicked()
{
    stepOffset(ui->verticalOffset, offsetV, -1, MinOffsetV);
}

void Preferences::on_horizontalOffset_textChanged(const QString &text)
{
    takeOffset(text, offsetH, MinOffsetH, MaxOffsetH);
}

void Preferences::on_verticalOffset_textChanged(const QString &text)
{
    takeOffset(text, offsetV, MinOffsetV, MaxOffsetV);
}

// ---- Orientation, length mode, supply ----

// The orientation buttons change only the dialog: the check marks, and the step
// buttons' arrows, which point along the canvas.
void Preferences::showOrientation(bool portrait)
{
    ui->portraitButton->setChecked(portrait);
    ui->landscapeButton->setChecked(!portrait);
    ui->widthDown->setIcon(portrait ? leftIcon : downIcon);
    ui->widthUp->setIcon(portrait ? rightIcon : upIcon);
    ui->lengthDown->setIcon(portrait ? downIcon : leftIcon);
    ui->lengthUp->setIcon(portrait ? upIcon : rightIcon);
}

void Preferences::on_portraitButton_clicked()
{
    showOrientation(true);
}

void Preferences::on_landscapeButton_clicked()
{
    showOrientation(false);
}

void Preferences::on_dynamicLengthButton_clicked()
{
    ui->dynamicLengthButton->setChecked(true);
    ui->staticLengthButton->setChecked(false);
    setLengthEnabled(false);
}

void Preferences::on_staticLengthButton_clicked()
{
    ui->staticLengthButton->setChecked(true);
    ui->dynamicLengthButton->setChecked(false);
    if (Config::instance()->labelTypeClass(currentLabelType) == ContinuousClass)
        setLengthEnabled(true);
}

void Preferences::on_userSelectButton_clicked()
{
    ui->userSelectButton->setChecked(true);
    ui->labelTypeButton->setEnabled(true);
    ui->labelTypeArrow->setVisible(true);
    if (ui->matchSupplyButton->isChecked()) {
        ui->matchSupplyButton->setChecked(false);
        setLabelType(savedUserLabelType >= 0 ? savedUserLabelType : Config::instance()->userLabelType());
    }
}

void Preferences::on_matchSupplyButton_clicked()
{
    ui->matchSupplyButton->setChecked(true);
    ui->labelTypeButton->setEnabled(false);
    ui->labelTypeArrow->setVisible(false);
    if (ui->userSelectButton->isChecked()) {
        ui->userSelectButton->setChecked(false);
        savedUserLabelType = currentLabelType;
        setLabelType(Config::instance()->supplyLabelType());
    }
}

// ---- Label type ----

void Preferences::selectSlot(int type)
{
    if (treeShown) {
        treeChoice = type;
        treeView.setWindowTitle(Config::instance()->labelTypeText(type));
        return;
    }
    setLabelType(type);
}

void Preferences::setLabelType(int type)
{
    currentLabelType = type;
    treeView.setWindowTitle(Config::instance()->labelTypeText(type));
    applyLabelType();
    // Painted once the dialog has its size for this kind of stock, laid out at once even
    // while it is hidden (the tree stands in for it). The older release's form places its
    // widgets itself.
    if (QLayout *laidOut = layout())
        laidOut->activate();
    paintLabelTypeFace();
}

void Preferences::paintLabelTypeFace()
{
    if (currentLabelType < 0)
        return;
    // The arrow button lies over the right end of the face.
    paintScaledButtonCaption(ui->labelTypeButton, Config::instance()->labelTypeText(currentLabelType), nullptr,
                             ui->labelTypeArrow->width());
}

void Preferences::applyLabelType()
{
    // The type's orientation is offered like every other field: the label turns on OK,
    // never while the dialog is only shown or cancelled.
    const Config *config = Config::instance();
    const int orientation = config->labelTypeOrientation(currentLabelType);
    showOrientation(orientation == 0 || orientation == 2);

    const int widthDots = config->labelTypeWidthDots(currentLabelType);
    if (widthDots > 0)
        setSizeText(ui->widthEdit, widthDots);
    const int lengthDots = config->labelTypeLengthDots(currentLabelType);
    if (lengthDots > 0)
        setSizeText(ui->lengthEdit, lengthDots);

    const bool large = kelvane::isLargeScreen();
    if (config->labelTypeClass(currentLabelType) == ContinuousClass) {
        ui->offsetGroup->setVisible(false);
        setFixedSize(large ? LargeContinuousSize : QSize(ContinuousWidth, height()));
        ui->dynamicLengthButton->setEnabled(true);
        setLengthEnabled(!ui->dynamicLengthButton->isChecked());
        setWidthEnabled(ui->userSelectButton->isChecked());
    } else {
        setFixedSize(large ? LargeFixedSize : QSize(FixedWidth, height()));
        ui->offsetGroup->setVisible(true);
        on_staticLengthButton_clicked();
        ui->dynamicLengthButton->setEnabled(false);
        setWidthEnabled(false);
        setLengthEnabled(false);
    }
}

// ---- The tree window ----

void Preferences::openTree()
{
    treeShown = true;
    treeOpened = true;
    treeChoice = -1;
    if (const QItemSelectionModel *selection = treeView.selectionModel())
        treeSelectionAtOpen = selection->selection();
    setVisible(false);
    treeView.fitOkButtonToHeader();
    treeView.setVisible(true);
}

void Preferences::on_labelTypeButton_clicked()
{
    openTree();
}

void Preferences::on_labelTypeArrow_clicked()
{
    openTree();
}

void Preferences::closeSlot()
{
    treeView.setVisible(false);
    if (treeChoice >= 0)
        setLabelType(treeChoice);
    treeChoice = -1;
    setVisible(true); // the show handler keeps the edits while treeShown is set
    treeShown = false;
}

void Preferences::exitSlot()
{
    // Showing the dialog blocks the tree that has just made way for it.
    if (!treeView.isVisible())
        return;
    treeView.setVisible(false);
    dropTreeChoice();
    treeShown = false;
    holdWhileShown();
}

void Preferences::leaveTreeSlot()
{
    treeView.setVisible(false);
    dropTreeChoice();
    setVisible(true);
    treeShown = false;
}

void Preferences::dropTreeChoice()
{
    // Selecting again reports to selectSlot, which only notes it while the tree stands.
    if (QItemSelectionModel *selection = treeView.selectionModel())
        selection->select(treeSelectionAtOpen, QItemSelectionModel::ClearAndSelect);
    treeChoice = -1;
    if (currentLabelType >= 0)
        treeView.setWindowTitle(Config::instance()->labelTypeText(currentLabelType));
}

void Preferences::holdWhileShown()
{
    if (isVisible() || treeShown) {
        if (!wait)
            wait.emplace(&treeView);
    } else {
        wait.reset();
    }
}

// ---- Show, OK, cancel, page setup ----

void Preferences::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    holdWhileShown();
    if (treeShown)
        return;
    const Config *config = Config::instance();
    if (config->isUserSelect())
        on_userSelectButton_clicked();
    else
        on_matchSupplyButton_clicked();
    if (config->isDesktop())
        ui->matchSupplyButton->setEnabled(config->supplyDetected());
    if (config->dynamicLength())
        on_dynamicLengthButton_clicked();
    else
        on_staticLengthButton_clicked();
    ui->snapToGridButton->setChecked(config->snapToGrid());
    setLabelType(config->labelType());
    ui->ribbonType->setCurrentIndex(config->ribbonType());
    offsetH = config->offsetH();
    offsetV = config->offsetV();
    ui->horizontalOffset->setText(QString::number(offsetH));
    ui->verticalOffset->setText(QString::number(offsetV));

    const QSize size = config->canvasSize();
    if (config->isWidthHorizontal()) {
        on_portraitButton_clicked();
        setSizeText(ui->widthEdit, size.width());
        setSizeText(ui->lengthEdit, size.height());
    } else {
        on_landscapeButton_clicked();
        setSizeText(ui->widthEdit, size.height());
        setSizeText(ui->lengthEdit, size.width());
    }
}

void Preferences::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    holdWhileShown();
}

// Dynamic length goes off first and on last, so that nothing in between recomputes the
// length.
void Preferences::on_okButton_clicked()
{
    finishNumberEntry();
    Config *config = Config::instance();
    setVisible(false);

    const bool oldDynamic = config->dynamicLength();
    const bool newDynamic = ui->dynamicLengthButton->isChecked();
    if (oldDynamic != newDynamic && !newDynamic)
        config->setDynamicLength(false);

    const bool manual = ui->userSelectButton->isChecked();
    config->setUserSelect(manual);
    const QSize old = config->userCanvasSize();

    bool fit = false;
    // Portrait keeps a label that leaves the printer top edge first (2) as it is.
    const int orientation = !ui->portraitButton->isChecked() ? 1 : config->isWidthHorizontal() ? config->orientation() : 0;
    if (orientation != config->orientation()) {
        config->setOrientation(orientation);
        fit = true;
    }

    const int wd = confirmedSizeDots(ui->widthEdit);
    const int ld = newDynamic ? -1 : confirmedSizeDots(ui->lengthEdit);
    const bool horizontal = config->isWidthHorizontal();
    QSize size = old;
    if (manual) {
        if (wd > 0)
            (horizontal ? size.rwidth() : size.rheight()) = wd;
        if (ld > 0)
            (horizontal ? size.rheight() : size.rwidth()) = ld;
    } else if (ld > 0 && config->labelTypeClass(config->labelType()) == ContinuousClass) {
        (horizontal ? size.rheight() : size.rwidth()) = ld;
    }
    if (size != old) {
        config->setUserCanvasSize(size);
        fit = fit || manual;
    }
    if (manual)
        config->setUserLabelType(currentLabelType);

    config->setRibbonType(ui->ribbonType->currentIndex());
    config->setSnapToGrid(ui->snapToGridButton->isChecked());
    config->setOffsetH(offsetH);
    config->setOffsetV(offsetV);

    if (oldDynamic != newDynamic && newDynamic) {
        config->setDynamicLength(true);
        fit = true;
    }
    if (treeOpened) {
        saveTreeState();
        treeOpened = false;
    }
    if (fit)
        emit zoomFitSignal();
}

void Preferences::on_cancelButton_clicked()
{
    treeOpened = false;
    setVisible(false);
}

// Escape and the title bar's close button cancel too.
void Preferences::reject()
{
    on_cancelButton_clicked();
}

// Applies the setup, lets the main window run the printer's page setup (which may
// change the label size) and shows the dialog again, reloaded.
void Preferences::on_pageSetupButton_clicked()
{
    on_okButton_clicked();
    emit pageSetupDialogSignal();
    setVisible(true);
}

// ---- Tree state in the settings file ----

// Which nodes are expanded (depth first) and which line is selected, by their texts.
// Nothing to store without a tree, or when the file cannot be written.
void Preferences::saveTreeState()
{
    if (!treeView.model())
        return;
    QStringList expanded;
    collectExpanded(treeView, QModelIndex(), expanded);

    IniSettings settings(settingsFile());
    if (!settings.settings().isWritable())
        return;
    settings.setValue(expandedItemsKey, expanded);
    const QModelIndexList selected = treeView.selectedIndexList();
    if (!selected.isEmpty()) {
        const QModelIndex last = selected.last();
        settings.setValue(selectedItemKey, QStringList{last.data(Qt::DisplayRole).toString(),
                                                       last.parent().data(Qt::DisplayRole).toString()});
    }
}

// Expands the stored nodes and selects the stored line, which makes it the dialog's
// label type.
void Preferences::restoreTreeState()
{
    const QAbstractItemModel *model = treeView.model();
    if (!model)
        return;
    const IniSettings settings(settingsFile());
    const QStringList expanded = settings.value(expandedItemsKey).toStringList();
    const QStringList selected = settings.value(selectedItemKey).toStringList();

    for (const QString &text : expanded) {
        const QModelIndex hit = findText(model, text);
        if (hit.isValid())
            treeView.expand(hit);
    }
    if (selected.isEmpty())
        return;
    const QModelIndex parent = findText(model, selected.last());
    if (!parent.isValid())
        return;
    const int rows = model->rowCount(parent);
    for (int i = 0; i < rows; ++i) {
        // The name column identifies the line.
        if (model->index(i, 2, parent).data(Qt::DisplayRole).toString() == selected.first()) {
            treeView.selectionModel()->select(QItemSelection(model->index(i, 0, parent), model->index(i, 2, parent)),
                                              QItemSelectionModel::Select);
            break;
        }
    }
}
