#include "symbolbutton.h"

#include "screen.h"
#include "symboldocument.h"
#include "symbolitem.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The size an SVG drawing without a readable document takes.
constexpr QSize EmptyDrawingSize(128, 64);

} // namespace

SymbolButton::SymbolButton(QWidget *parent)
    : LibraryButton(parent), m_categoryWidth(kelvane::isLargeScreen() ? 360 : 198)
{
    setFixedSize(m_iconWidth, m_iconHeight);
    setIconSize(QSize(m_iconWidth, m_iconHeight));
    setCheckable(false);
    connect(this, &QToolButton::clicked, this, &SymbolButton::onClick);
}

void SymbolButton::init(const QString &name, const QString &path, bool isCategory)
{
    m_rendered = false;
    setObjectName(name);
    m_path = path;
    if (isCategory) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setFixedWidth(m_categoryWidth);
        QFont font = this->font();
        font.setPointSize(10);
        font.setBold(true);
        setFont(font);
        // The picture gives way to the name under it, which would not fit beneath a
        // picture of the full row height.
        const int pictureHeight = m_iconHeight - QFontMetrics(font).height() - 4;
        setIconSize(QSize(pictureHeight, pictureHeight));
    } else {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setFixedWidth(m_iconWidth);
    }
}

void SymbolButton::onClick()
{
    if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
        emit categorySelectedSignal(objectName());
    else
        emit symbolAddSignal(m_path);
}

void SymbolButton::paintEvent(QPaintEvent *event)
{
    if (!m_rendered)
        render();
    QToolButton::paintEvent(event);
}

void SymbolButton::render()
{
    const QSize size(m_iconWidth, m_iconHeight);
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap((QSizeF(size) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);

    // The drawing keeps its proportions, centred; the margins beside it take the
    // button's face colour, the drawing's own area the window colour behind it. The
    // document comes through the one door that measures it first: one too large is not
    // drawn, and what it names outside itself is left out, without a word (the page shows
    // no messages).
    const std::shared_ptr<SymbolDocument> document = SymbolDocument::of(SymbolItem::svgFileBytes(m_path));
    const QSvgRenderer &svg = *document->renderer();
    const QSize natural = document->isValid() ? svg.defaultSize() : EmptyDrawingSize;
    QRect target(QPoint(0, 0), size);
    if (natural != size) {
        pixmap.fill(palette().brush(QPalette::Button).color());
        const int w = natural.width();
        const int h = natural.height();
        if (h < w) {
            const int off = int((1.0 - double(h) / w) * size.height() * 0.5);
            target = QRect(0, off, size.width(), size.height() - 2 * off);
        } else if (w < h) {
            const int off = int((1.0 - double(w) / h) * size.width() * 0.5);
            target = QRect(off, 0, size.width() - 2 * off, size.height());
        }
    }
    {
        QPainter painter(&pixmap);
        painter.fillRect(target, QApplication::palette().color(QPalette::Window));
        if (document->isValid())
            document->render(&painter, QRectF(target));
    }

    QString tip = objectName();
    if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        setText(objectName());
        tip = tr("Select %1 Category").arg(objectName());
    }
    setIcon(QIcon(pixmap));
    setToolTip(tip);
    setStatusTip(tip);
    m_rendered = true;
}
