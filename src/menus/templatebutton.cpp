/*
 * Dresses a tool button as a library row: size and font in the constructor, then name, tips and
 * picture in setup. The path's ending decides how the picture is got, and the category flag
 * decides which signal a click sends. So setup has to run before a click can carry anything
 * useful.
 */
#include "templatebutton.h"

#include "buttonpictures.h"
#include "picturereader.h"
#include "screen.h"
#include "thumbnail.h"

#include <QIcon>
#include <QPixmap>

TemplateButton::TemplateButton(QWidget *parent)
    : LibraryButton(parent), m_buttonWidth(kelvane::isLargeScreen() ? 360 : 198)
{
    setFixedSize(m_buttonWidth, m_iconHeight);
    setIconSize(QSize(m_iconWidth, m_iconHeight));
    setCheckable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont font = this->font();
    font.setPointSize(9);
    font.setBold(true);
    setFont(font);
    connect(this, &QToolButton::clicked, this, &TemplateButton::onClick);
}

void TemplateButton::setup(const QString &name, const QString &path, bool isCategory)
{
    setObjectName(name);
    m_path = path;
    m_isCategory = isCategory;
    const QString tip = isCategory ? tr("Select %1 Category").arg(name) : name;
    setToolTip(tip);
    setStatusTip(tip);

    // Only a name ending in ".roc" as written here is read as a template; anything else
    // (a category's picture) is loaded as an image.
    QPixmap picture;
    // The two fixed names count only for ".roc" paths; a category called "Horizontal" with a
    // ".png" path still shows its own file.
    if (!path.endsWith(QLatin1String(".roc")))
        picture = QPixmap::fromImage(kelvane::loadPictureFile(path, kelvane::MaxIconPictureBytes));
    else if (name == QLatin1String("Horizontal"))
        picture.load(QStringLiteral(":/b/Horizontal.png"));
    else if (name == QLatin1String("Vertical"))
        picture.load(QStringLiteral(":/b/Vertical.png"));
    else
        picture = QPixmap::fromImage(readLabelThumbnail(path));
    const QIcon icon(picture);
    // A picture that could not be loaded is null, and the caption is then painted without an icon.
    paintButtonCaption(this, name, picture.isNull() ? nullptr : &icon);
}

void TemplateButton::onClick()
{
    // A category is reported by the object name that setup stored, so changing that name later
    // would change which category is selected.
    if (m_isCategory)
        emit categorySelectedSignal(objectName());
    else
        emit templateSelectedSignal(m_path);
}
