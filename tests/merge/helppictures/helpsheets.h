#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The help pictures of the sequence and merge pages ("sequence.jpg" and "merge.jpg" in the
// shell folder), drawn as the text page's smart-text picture is laid out: the page's title,
// three rows of a small drawing beside a heading and a few lines, and a closing line; the
// drawings use the page's own button pictures and show what its fields do with an example.
namespace helpsheets {

struct Sheet
{
    QString file;     // the name in the shell folder
    QImage picture;
};

// Both pictures, 640 x 440.
std::vector<Sheet> sheets();

} // namespace helpsheets
