#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace kelvane::platform {

// How a page goes onto the paper, whose rows leave the printer first row first: the
// page's dots turned so that the edge that is to leave first becomes the first row.
enum class PageTurn
{
    None,             // the page's top row leaves first
    Clockwise,        // its left edge leaves first, its bottom edge the paper's left
    CounterClockwise, // its right edge leaves first, its top edge the paper's left
    HalfTurn,         // its bottom row leaves first, its right edge the paper's left
};

// What the printer is told about one page: the settings the driver reads (paper size in
// tenths of a millimetre, orientation, copies, resolution) and the driver's own values
// (mode, flag and the command texts in the printer's language).
struct SpoolerPageSetup
{
    int paperWidth = 0;  // tenths of a mm
    int paperLength = 0; // tenths of a mm
    // How the spooler lays the pages onto the paper. A quarter turn is a landscape page:
    // its width runs along the paper's length.
    PageTurn turn = PageTurn::None;
    int copies = 1;
    int dpiX = 300;
    int dpiY = 300;
    quint32 driverMode = 0;
    int driverFlag = 0;
    QByteArray command1;
    QByteArray command2;

    bool landscape() const { return turn == PageTurn::Clockwise || turn == PageTurn::CounterClockwise; }
};

// One print document on its way to the spooler, told step by step: a document (one
// spooler job) at a time, pages made of one-bit tiles placed on the page, and the page
// settings given again whenever they change. A step that fails returns false with
// errorString() set; abort() then drops the document that is under way, so nothing half
// made is printed. A document the spooler cannot take yet (its queue is full or busy)
// fails with busy() true: the same step may be tried again later.
class SpoolerJob
{
public:
    virtual ~SpoolerJob() = default;

    // The page settings for the pages that follow.
    virtual bool reset(const SpoolerPageSetup &setup) = 0;
    virtual bool startDoc(const QString &title) = 0;
    // A page of width x height printer dots, white until tiles are placed on it.
    virtual bool startPage(int width, int height) = 0;
    // A one-bit tile (QImage::Format_Mono) placed with its top left corner at (x, y);
    // what falls outside the page is cut off.
    virtual bool blit(int x, int y, const QImage &tile) = 0;
    virtual bool endPage() = 0;
    virtual bool endDoc() = 0;
    // Drops the document under way, if any.
    virtual void abort() = 0;
    // Why the last step failed, in the spooler's own words where it gave any.
    virtual QString errorString() const = 0;
    // Whether the last failed step failed only for want of room at the spooler.
    virtual bool busy() const { return false; }
    // With busy(): whether the queue is stopped, so that it takes no job out (and makes
    // no room) until someone starts it again.
    virtual bool queueStopped() const { return false; }
};

} // namespace kelvane::platform
