#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

class Scene;
class SeqMenu;

// The starter templates of the shell folder's "Layouts" category: a few labels people
// make most, each a size and the items on it. One function builds a layout into the
// settings object, a scene and the sequence page, for the program that writes the
// templates and for the test that checks them.
namespace starterlayouts {

struct Layout
{
    QString name;  // the template's file name less ".roc"
    QSizeF inches; // along canvas x and y
};

QList<Layout> layouts();

// Sets up the settings and the sequence page and puts the layout's items on the scene
// (empty before). The shell folder gives the shapes and symbols.
void build(const Layout &layout, Scene &scene, SeqMenu &seq, const QString &shellFolder);

} // namespace starterlayouts
