/*
 * Lays out the starter labels: layouts() gives their names and sizes, and build() fills a scene
 * with the items that belong to a name. build() first puts size and orientation into the shared
 * Config, then takes the scene's background and colours from it, and last adds the items through a
 * Placer, which works in inches. The asset tag also sets up the sequence page, because its codes
 * and one of its texts take their content from there. Saving the result is left to the caller.
 */
#include "starterlayouts.h"

#include "barcodeitem.h"
#include "config.h"
#include "mergeitem.h"
#include "scene.h"
#include "seqmenu.h"
#include "shapeitem.h"
#include "symbolitem.h"
#include "textitem.h"

#include <QLineEdit>
#include <QSpinBox>

namespace starterlayouts {

namespace {

// Puts items on a scene at positions in inches.
class Placer
{
public:
    Placer(Scene &scene, const QString &shellFolder) : m_scene(scene), m_shell(shellFolder) {}

    TextItem *text(const QString &text, QPointF at, int points, bool bold = false, double width = -1,
                   int alignment = 0, bool vertical = false)
    {
        auto *item = new TextItem;
        TextState state;
        state.fontSize = points;
        state.bold = bold;
        state.width = width;
        state.alignment = alignment;
        state.vertical = vertical;
        item->applyState(&state, AllFields);
        item->setText(text);
        place(item, at);
        return item;
    }
    // A text bound to a merge key, or a special text with placeholders.
    TextItem *bound(const QString &key, const QString &special, QPointF at, int points, bool bold = false)
    {
        // The text starts empty because its content comes from the key or the special text. text()
        // has already put the item on the scene, so only the binding is left to do.
        TextItem *item = text(QString(), at, points, bold);
        item->setMergeKey(key);
        if (!special.isEmpty())
            item->setSpecialText(special);
        return item;
    }
    BarcodeItem *linear(int type, const QString &data, QPointF at, QSizeF inches, const QString &key = QString())
    {
        auto *item = new BarcodeItem;
        LinearState state;
        state.type = type;
        state.data = data;
        state.fontSize = 8;
        item->setLinearState(&state, AllFields);
        // Without a key the code shows the data given. The asset tag does the reverse and passes
        // empty data with a key.
        if (!key.isEmpty())
            item->setMergeKey(key);
        item->setSize(inches);
        place(item, at);
        return item;
    }
    BarcodeItem *twoD(int type, const QString &data, QPointF at, double side, const QString &key = QString())
    {
        auto *item = new BarcodeItem;
        TwoDState state;
        state.type = type;
        state.data = data;
        item->setTwoDState(&state, AllFields);
        if (!key.isEmpty())
            item->setMergeKey(key);
        // One side serves as width and height, so the area given to the code is square.
        item->setSize(QSizeF(side, side));
        place(item, at);
        return item;
    }
    ShapeItem *shape(const QString &outline, QPointF at, QSizeF inches, int lineWidth = 2)
    {
        auto *item = new ShapeItem;
        ShapeState state;
        state.shape = outline;
        state.lineWidth = lineWidth;
        item->setState(&state, AllFields);
        item->setSize(inches);
        place(item, at);
        return item;
    }
    SymbolItem *symbol(const QString &file, QPointF at, double scale)
    {
        auto *item = new SymbolItem;
        // The file is named relative to the shell folder's symbols, category first, as in
        // "Handling/Fragile.svg".
        item->setSymbolFile(m_shell + QStringLiteral("/symbols/") + file);
        // The same factor on both axes keeps the drawing's proportions.
        item->scale(Fraction(scale), Fraction(scale));
        place(item, at);
        return item;
    }

private:
    void place(QGraphicsItem *item, QPointF inches)
    {
        // The helpers all come through here, so an item is on the scene once its helper returns.
        // Its position goes through the canvas item's own setter in inches; QGraphicsItem's
        // setPos() would take scene units.
        m_scene.addCanvasItem(item);
        toCanvasItem(item)->setPosInches(inches);
    }

    // Held by reference, so the scene must outlive the Placer.
    Scene &m_scene;
    QString m_shell;
};

} // namespace

// Sizes are width by height in inches. build() picks its branch by comparing these names exactly,
// and a name without a branch gives a label with no items and no error, so a new entry here needs
// a branch there. The template writer also uses the name as the file's name.
QList<Layout> layouts()
{
    return {
        {QStringLiteral("Address"), QSizeF(4.0, 2.0)},
        {QStringLiteral("Shipping"), QSizeF(4.0, 6.0)},
        {QStringLiteral("Product"), QSizeF(2.25, 1.25)},
        {QStringLiteral("Asset Tag"), QSizeF(2.0, 1.0)},
        {QStringLiteral("Fragile"), QSizeF(4.0, 3.0)},
        {QStringLiteral("Horizontal"), QSizeF(8.0, 1.5)},
        {QStringLiteral("Vertical"), QSizeF(1.5, 8.0)},
    };
}

void build(const Layout &layout, Scene &scene, SeqMenu &seq, const QString &shellFolder)
{
    // This is the program's one settings object, so what is set here stays set after the return. A
    // label has to be written before the next one is built, because the preview takes its canvas
    // size from the same object.
    Config *config = Config::instance();
    config->setUserSelect(true);
    config->setDynamicLength(false);
    config->setSnapToGrid(false);
    // A label runs through the printer along its longer side, so its width (across the
    // print head) is the shorter one: a layout taller than wide stands upright, with its
    // width along x; any other lies on its side.
    config->setOrientation(layout.inches.width() < layout.inches.height() ? 0 : 1);
    // Shipping, 4 by 6, has just been given orientation 0, and Address, 4 by 2, orientation 1,
    // which a square would get too. The size is passed as listed in both cases, with width and
    // height not swapped.
    config->setUserLabelSize(layout.inches);
    seq.reset();
    // The label's stock picture and colours, as the window shows them.
    scene.setBackgroundPixmap(config->updateBackground());
    scene.setColors(config->labelColor(), config->ribbonColor());

    Placer put(scene, shellFolder);
    const QString &name = layout.name;
    if (name == QLatin1String("Address")) {
        put.text(QStringLiteral("Name Surname"), {0.25, 0.2}, 16, true);
        put.text(QStringLiteral("Street and number"), {0.25, 0.65}, 12);
        put.text(QStringLiteral("Postcode City"), {0.25, 0.95}, 12);
        put.text(QStringLiteral("Country"), {0.25, 1.25}, 12);
        // The line starts at 0.25 and is 3.5 long, so it ends at 3.75 and leaves the same 0.25
        // margin on both sides of the 4 inch label.
        put.shape(QStringLiteral("HorizontalLine"), {0.25, 1.65}, {3.5, 0.05});
    } else if (name == QLatin1String("Shipping")) {
        put.text(QStringLiteral("FROM:"), {0.2, 0.15}, 11, true);
        put.text(QStringLiteral("Sender name\nStreet\nPostcode City"), {0.2, 0.4}, 11);
        put.shape(QStringLiteral("HorizontalLine"), {0.2, 1.15}, {3.6, 0.05}, 4);
        put.text(QStringLiteral("TO:"), {0.2, 1.3}, 14, true);
        put.text(QStringLiteral("Recipient name\nStreet and number\nPostcode City\nCountry"), {0.4, 1.65}, 20, true);
        put.shape(QStringLiteral("HorizontalLine"), {0.2, 3.25}, {3.6, 0.05}, 4);
        put.linear(20, QStringLiteral("1Z000000000000"), {0.3, 3.5}, {3.4, 1.1});
        // The right edge, 2.8 + 0.9 = 3.7, lines up with that of the barcode above, 0.3 + 3.4.
        put.twoD(58, QStringLiteral("https://example.com/track"), {2.8, 4.9}, 0.9);
        put.bound(MergeKeys::Special, QStringLiteral("Shipped %_DATES%"), {0.2, 5.3}, 12);
    } else if (name == QLatin1String("Product")) {
        put.text(QStringLiteral("Product name"), {0.1, 0.08}, 10, true);
        put.text(QStringLiteral("9.99"), {1.35, 0.08}, 14, true);
        put.linear(13, QStringLiteral("590123412345"), {0.15, 0.45}, {1.9, 0.7});
    } else if (name == QLatin1String("Asset Tag")) {
        put.text(QStringLiteral("PROPERTY OF"), {0.1, 0.06}, 7, true);
        put.text(QStringLiteral("Company name"), {0.1, 0.2}, 8);
        // The barcode, the square code and the small text share the sequence key, so one number
        // feeds all three. The barcode ends at 1.35 and the square code starts at 1.45; the text
        // sits at 0.82, just under the square code's lower edge at 0.8.
        put.linear(20, QString(), {0.1, 0.42}, {1.25, 0.5}, MergeKeys::Sequence);
        put.twoD(58, QString(), {1.45, 0.3}, 0.5, MergeKeys::Sequence);
        put.bound(MergeKeys::Sequence, QString(), {1.4, 0.82}, 6);
        // Numbers from A-0001 on.
        seq.findChild<QSpinBox *>(QStringLiteral("zeroPad"))->setValue(4);
        // The page's fields are found by object name. Renaming one there makes findChild() return
        // null here, which still compiles but fails when the layout is built. Start value 1 padded
        // to 4 digits gives 0001, and the prefix set next makes it A-0001.
        seq.findChild<QLineEdit *>(QStringLiteral("startVal"))->setText(QStringLiteral("1"));
        seq.showValues(QStringLiteral("A-"), QString());
        seq.setCurrent(1, true);
    } else if (name == QLatin1String("Fragile")) {
        put.symbol(QStringLiteral("Handling/Fragile.svg"), {0.7, 0.3}, 2.4);
        put.symbol(QStringLiteral("Handling/This Way Up.svg"), {2.3, 0.3}, 2.4);
        // A width of 3.6 from 0.2 ends at 3.8, so the text's box is centred on the 4 inch label.
        put.text(QStringLiteral("FRAGILE"), {0.2, 1.9}, 40, true, 3.6, 2);
        // The frame keeps 0.05 clear on each side: 0.05 + 3.9 = 3.95 of 4 across, and 0.05 + 2.9 =
        // 2.95 of 3 down.
        put.shape(QStringLiteral("Rectangle"), {0.05, 0.05}, {3.9, 2.9}, 6);
    } else if (name == QLatin1String("Horizontal")) {
        put.text(QStringLiteral("Your text here"), {0.25, 0.3}, 60, true);
    } else if (name == QLatin1String("Vertical")) {
        // The -1 and 0 repeat the defaults for width and alignment, only to reach the last
        // argument, which turns the text vertical.
        put.text(QStringLiteral("VERTICAL"), {0.3, 0.25}, 72, true, -1, 0, true);
    }
}

} // namespace starterlayouts
