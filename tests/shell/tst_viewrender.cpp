// Renders a label view with its two rulers and a few menu buttons under the program's
// style into PNG files in the test's build folder (for people to look at), and checks
// that the rulers' numbers stand where the view shows the same inch or millimetre.
// Registered twice: at 100% and, with QT_SCALE_FACTOR=1.5, at 150%.
#include "buttonpictures.h"
#include "config.h"
#include "displayview.h"
#include "ruler.h"
#include "scene.h"
#include "screen.h"
#include "touchscreenstyle.h"
#include "unitsbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The sample is drawn on a 4 x 2 inch label in inches, placed at the printer's dots.
// Returns the item that the rulers mark as the selection.
QGraphicsItem *addSampleLabel(Scene &scene, QSizeF dpi)
{
    Config *config = Config::instance();
    const QSize canvas = config->canvasSize();
    scene.setSceneRect(0, 0, canvas.width(), canvas.height());
    scene.setBackgroundPixmap(config->updateBackground());
    const auto at = [dpi](double x, double y) { return QPointF(x * dpi.width(), y * dpi.height()); };
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(int(0.34 * dpi.height()));
    title.setBold(true);
    scene.addSimpleText(QStringLiteral("FRAGILE"), title)->setPos(at(0.2, 0.12));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(int(0.16 * dpi.height()));
    scene.addSimpleText(QStringLiteral("Handle with care - this side up"), small)->setPos(at(0.2, 0.58));
    // Bars of a barcode, then the human-readable line under it.
    const int widths[] = {4, 2, 2, 4, 6, 2, 2, 2, 4, 4, 2, 6, 2, 2, 4, 2, 6, 4, 2, 2, 4, 2, 2, 6};
    double x = 0.2;
    for (int i = 0; i < int(std::size(widths)); ++i) {
        if (i % 2 == 0)
            scene.addRect(QRectF(at(x, 1.0), at(x + widths[i] * 0.0125, 1.58)), QPen(Qt::NoPen), Qt::black);
        x += widths[i] * 0.0125;
    }
    scene.addSimpleText(QStringLiteral("0 12345 67890 5"), small)->setPos(at(0.2, 1.62));
    QGraphicsItem *selected =
        scene.addEllipse(QRectF(at(2.75, 0.95), at(3.65, 1.85)), QPen(Qt::black, 0.04 * dpi.width()), Qt::NoBrush);
    scene.addRect(QRectF(at(2.95, 1.15), at(3.45, 1.65)), QPen(Qt::black, 0.03 * dpi.width()), QColor(255, 200, 0));
    // Above the label stock's picture, as label items stand.
    for (QGraphicsItem *item : scene.items()) {
        if (item != scene.backgroundPixmapItem())
            item->setZValue(1.0);
    }
    return selected;
}

// The view, its rulers, the units button and a few menu buttons, wired as the main
// window wires them.
struct Window
{
    QSizeF dpi = Config::instance()->printerDpi();
    Scene scene; // outlives the view, which hands it back when it goes
    QWidget top;
    DisplayView *view = new DisplayView;
    Ruler *horizontal = new Ruler(Qt::Horizontal, Ruler::Inches);
    Ruler *vertical = new Ruler(Qt::Vertical, Ruler::Inches);
    UnitsButton *units = new UnitsButton;
    QGraphicsItem *selected = nullptr;

    Window()
    {
        selected = addSampleLabel(scene, dpi);
        view->setScene(&scene);
        view->setBackgroundBrush(QColor(0x9a, 0xa4, 0xae));
        horizontal->setThickness(20);
        vertical->setThickness(20);
        units->setUnits(0);

        auto *strip = new QHBoxLayout;
        strip->setSpacing(0);
        for (const char *picture : {"new", "openFile", "save", "print", "copy", "cut", "paste", "undo",
                                    "delete", "rotate", "zoom-in", "zoom-out", "fit-zoom"}) {
            auto *button = new QPushButton;
            button->setFixedSize(50, 50);
            makeButtonPixmap(button, QStringLiteral(":/b/%1.png").arg(QLatin1String(picture)), QString());
            strip->addWidget(button);
        }
        strip->addStretch();
        auto *exit = new QPushButton;
        exit->setFixedSize(50, 50);
        makeButtonPixmap(exit, QStringLiteral(":/b/close-program.png"), QString());
        strip->addWidget(exit);

        // The object menu's buttons, made as that page makes them: on large screens from
        // the large pictures through makeButtonPixmap, then captioned.
        const bool large = kelvane::isLargeScreen();
        auto *side = new QVBoxLayout;
        for (const auto &[picture, caption] :
             {qMakePair("text", "Text"), qMakePair("linear-barcode", "Linear"), qMakePair("2D-barcode", "2D Bars"),
              qMakePair("shapes", "Shapes"), qMakePair("merge", "Merge")}) {
            auto *button = new QPushButton;
            const QString path = QStringLiteral(":/b/%1.png").arg(QLatin1String(picture));
            if (large) {
                button->resize(400, 90);
                makeButtonPixmap(button, path, QString());
            } else {
                button->setFixedSize(200, 50);
                button->setIcon(QIcon(path));
                button->setIconSize(QSize(90, 50));
            }
            const QIcon icon = button->icon();
            paintScaledButtonCaption(button, QString::fromLatin1(caption), &icon, 0);
            side->addWidget(button);
        }
        auto *lock = new QPushButton;
        lock->setCheckable(true);
        lock->setChecked(true);
        lock->setFixedSize(50, 50);
        makeButtonPixmap(lock, QStringLiteral(":/b/Unlocked.png"), QStringLiteral(":/b/Locked.png"));
        auto *bold = new QPushButton; // checked, with no picture of its own for that
        bold->setCheckable(true);
        bold->setChecked(true);
        bold->setFixedSize(50, 50);
        makeButtonPixmap(bold, QStringLiteral(":/b/Bold.png"), QString());
        auto *fonts = new QComboBox;
        fonts->addItems({QStringLiteral("Arial"), QStringLiteral("Courier New")});
        auto *row = new QHBoxLayout;
        row->addWidget(lock);
        row->addWidget(bold);
        row->addWidget(fonts, 1);
        side->addLayout(row);
        side->addStretch();

        auto *grid = new QGridLayout(&top);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        grid->setRowStretch(3, 10);
        grid->setColumnStretch(2, 10);
        grid->setColumnMinimumWidth(0, large ? 400 : 220);
        grid->addLayout(strip, 0, 0, 1, -1);
        grid->addLayout(side, 1, 0, -1, 1);
        grid->addWidget(units, 1, 1);
        grid->addWidget(horizontal, 1, 2, 1, -1);
        grid->addWidget(vertical, 2, 1, -1, 1);
        grid->addWidget(view, 2, 2, -1, -1);

        const QSize canvas = Config::instance()->canvasSize();
        horizontal->setDocumentSize(canvas.width() / dpi.width());
        vertical->setDocumentSize(canvas.height() / dpi.height());
        QObject::connect(view, &DisplayView::zoomSignal, view, [this](double zoom) {
            const double factor = horizontal->unitsType() == Ruler::Millimeters ? 25.4 : 1.0;
            horizontal->setSize(view->width() / dpi.width() / zoom * factor);
            vertical->setSize(view->height() / dpi.height() / zoom * factor);
        });
        // The rulers follow the label's origin and mark the selected item's edges,
        // measured from that origin.
        const auto follow = [this] {
            const QPoint origin = view->mapFromScene(QPointF(0, 0));
            horizontal->translateRuler(origin);
            vertical->translateRuler(origin);
            const QRectF r = selected->sceneBoundingRect();
            const QPoint a = view->mapFromScene(r.topLeft()) - origin;
            const QPoint b = view->mapFromScene(r.bottomRight()) - origin;
            horizontal->setSelectionStart(a);
            horizontal->setSelectionEnd(b);
            vertical->setSelectionStart(a);
            vertical->setSelectionEnd(b);
        };
        QObject::connect(view, &DisplayView::zoomSignal, view, follow);
        view->viewport()->installEventFilter(vertical);
        view->viewport()->installEventFilter(horizontal);
        QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, view, follow);
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, follow);
        top.resize(large ? QSize(1500, 860) : QSize(1000, 560));
    }

    void setMillimetres(bool on)
    {
        units->setUnits(on ? 1 : 0);
        units->setChecked(on);
        horizontal->setUnitsType(on ? Ruler::Millimeters : Ruler::Inches);
        vertical->setUnitsType(on ? Ruler::Millimeters : Ruler::Inches);
    }

    // Each tick and number on each ruler against the view's own mapping of that many
    // units, and the selection markers against the selected item's edges.
    void checkRulers()
    {
        QCoreApplication::processEvents();
        QCOMPARE(horizontal->mapTo(&top, QPoint(0, 0)).x(), view->viewport()->mapTo(&top, QPoint(0, 0)).x());
        QCOMPARE(vertical->mapTo(&top, QPoint(0, 0)).y(), view->viewport()->mapTo(&top, QPoint(0, 0)).y());
        const double perUnit = horizontal->unitsType() == Ruler::Millimeters ? 1 / 25.4 : 1.0;
        const QSizeF dotsPerUnit = dpi * perUnit;
        checkRuler(horizontal, dotsPerUnit.width(), [this](double dots) {
            return view->mapFromScene(QPointF(dots, 0)).x();
        });
        checkRuler(vertical, dotsPerUnit.height(), [this](double dots) {
            return view->mapFromScene(QPointF(0, dots)).y();
        });
        const QRectF r = selected->sceneBoundingRect();
        const QPoint start = view->mapFromScene(r.topLeft());
        const QPoint end = view->mapFromScene(r.bottomRight());
        QVERIFY(qAbs(horizontal->selectionStart() + horizontal->zeroPosition() - start.x()) <= 1);
        QVERIFY(qAbs(horizontal->selectionEnd() + horizontal->zeroPosition() - end.x()) <= 1);
        QVERIFY(qAbs(vertical->selectionStart() + vertical->zeroPosition() - start.y()) <= 1);
        QVERIFY(qAbs(vertical->selectionEnd() + vertical->zeroPosition() - end.y()) <= 1);
    }

    // view(dots) is the viewport pixel, along the ruler, of that many dots from the origin.
    template<typename Map>
    void checkRuler(const Ruler *ruler, double dotsPerUnit, Map view)
    {
        const int length = ruler->orientation() == Qt::Horizontal ? ruler->width() : ruler->height();
        const auto numbers = ruler->numberPositions();
        const QList<int> ticks = ruler->tickPositions();
        QVERIFY2(!numbers.isEmpty() && ticks.size() > numbers.size(),
                 qPrintable(QStringLiteral("%1 numbers, %2 ticks; %3 px for %4 units")
                                .arg(numbers.size()).arg(ticks.size()).arg(length).arg(ruler->rulerSize())));
        for (const auto &[pixel, value] : numbers) {
            const int expected = view(value * dotsPerUnit);
            QVERIFY2(qAbs(pixel - expected) <= 1,
                     qPrintable(QStringLiteral("%1 at %2, view %3").arg(value).arg(pixel).arg(expected)));
        }
        // Every subdivision the view shows has its tick, and every tick is one of them
        // (the ruler runs its ticks to a pixel past its end).
        const double unitsPerTick = double(ruler->majorStep()) / ruler->subdivisions();
        QList<int> expected;
        for (int k = 0;; ++k) {
            const int pixel = view(k * unitsPerTick * dotsPerUnit);
            if (pixel > length + 1)
                break;
            if (pixel >= 0)
                expected.append(pixel);
        }
        const auto near = [](const QList<int> &list, int pixel) {
            return std::any_of(list.begin(), list.end(), [pixel](int p) { return qAbs(p - pixel) <= 1; });
        };
        for (const int pixel : ticks)
            QVERIFY2(near(expected, pixel), qPrintable(QStringLiteral("stray tick at %1").arg(pixel)));
        for (const int pixel : expected) {
            if (pixel > 0 && pixel < length)
                QVERIFY2(near(ticks, pixel), qPrintable(QStringLiteral("no tick at %1").arg(pixel)));
        }
    }

    void save(const QString &what)
    {
        const int percent = qRound(top.devicePixelRatioF() * 100);
        const QString path = QDir::current().filePath(QStringLiteral("view-%1-%2.png").arg(what).arg(percent));
        QVERIFY(top.grab().save(path));
        qInfo("wrote %s", qPrintable(path));
    }
};

} // namespace

class TestViewRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setStyle(new TouchScreenStyle);
        Config::instance()->setUserLabelSize(QSizeF(4.0, 2.0));
    }
    void renderAndMeasure();
};

void TestViewRender::renderAndMeasure()
{
    Window window;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    window.view->zoomFit(Config::instance()->canvasSize());
    window.checkRulers();
    window.save(QStringLiteral("fit"));

    // Zoomed in and scrolled into the middle of the label: the rulers follow.
    window.view->setZoom(Fraction(3, 2));
    window.view->horizontalScrollBar()->setValue(window.view->horizontalScrollBar()->maximum() / 2);
    window.view->verticalScrollBar()->setValue(window.view->verticalScrollBar()->maximum() / 2);
    QVERIFY(window.horizontal->zeroPosition() < 0);
    window.checkRulers();
    window.setMillimetres(true);
    window.checkRulers();
    window.save(QStringLiteral("zoomed-mm"));
}

QTEST_MAIN(TestViewRender)
#include "tst_viewrender.moc"
