/*
 * Keeps a print job in memory so that tests can look at it. A FakeDriver fills the settings block
 * and creates FakeJob objects that write to its FakeSpooler through a bare pointer, so the spooler
 * must outlive both. Job calls other than abort end in FakeSpooler::step, which logs the line,
 * runs the hook and decides whether the call succeeds.
 */
#include "fakedriver.h"

#include "cupsjob.h"
#include "printerblock.h"

namespace kelvane::test {

bool FakeSpooler::step(const QString &name, const QString &line)
{
    log << line;
    if (onStep)
        onStep(name);
    // The count drops only when the name matches, since && stops before the decrement otherwise.
    // With failAt "endPage" and failCount 3 it goes 2, 1, 0 and the third endPage fails; later
    // calls take it below zero and succeed.
    if (name == failAt && --failCount == 0) {
        log << QStringLiteral("failed ") + name;
        return false;
    }
    return true;
}

bool FakeJob::reset(const platform::SpoolerPageSetup &s)
{
    m_spooler->setups << s;
    return m_spooler->step(QStringLiteral("reset"),
                           QStringLiteral("reset %1x%2 %3 copies %4 mode %5")
                               .arg(s.paperWidth)
                               .arg(s.paperLength)
                               .arg(s.landscape() ? "landscape" : "portrait")
                               .arg(s.copies)
                               .arg(s.driverMode));
}

bool FakeJob::startDoc(const QString &title)
{
    return m_spooler->step(QStringLiteral("startDoc"), QStringLiteral("startDoc ") + title);
}

bool FakeJob::startPage(int width, int height)
{
    m_page = QImage(width, height, QImage::Format_Mono);
    // Index 0 is white and 1 is black, so fill(0) gives a blank page and a pixelIndex of 1 means a
    // printed dot.
    m_page.setColorTable({0xFFFFFFFF, 0xFF000000});
    m_page.fill(0);
    return m_spooler->step(QStringLiteral("startPage"),
                           QStringLiteral("startPage %1x%2").arg(width).arg(height));
}

bool FakeJob::blit(int x, int y, const QImage &tile)
{
    platform::blitMono(m_page.bits(), int(m_page.bytesPerLine()), m_page.width(), m_page.height(), x,
                       y, tile);
    return m_spooler->step(QStringLiteral("blit"), QStringLiteral("blit %1,%2 %3x%4")
                                                       .arg(x)
                                                       .arg(y)
                                                       .arg(tile.width())
                                                       .arg(tile.height()));
}

bool FakeJob::endPage()
{
    // The page is stored before the step can fail, so a failed endPage still leaves its image in
    // the list.
    m_spooler->pages << m_page;
    return m_spooler->step(QStringLiteral("endPage"), QStringLiteral("endPage"));
}

bool FakeJob::endDoc()
{
    return m_spooler->step(QStringLiteral("endDoc"), QStringLiteral("endDoc"));
}

void FakeJob::abort()
{
    m_spooler->log << QStringLiteral("abort");
}

int FakeDriver::open(const QString &printerName)
{
    ++opens;
    opened = printerName;
    return printers.contains(printerName) ? 0 : 55;
}

int FakeDriver::blockSize(const QString &printerName)
{
    return printerName.contains(QLatin1String("Korvel")) ? 156 + 1068 : 156;
}

int FakeDriver::fill(const QString &printerName, DriverSettingsBlock &block)
{
    if (failFill)
        return 87;
    QByteArray bytes = block.bytes();
    // The caller must pass a block already sized by blockSize. The furthest write, at 156 + 16 +
    // 0x418 = 1220, lies within the 1224 bytes of a Korvel queue.
    if (block.size() > 156) {
        bytes[156 + 8] = 16;
        bytes.replace(156 + 16 + 4, 4, "KQVZ");
        bytes[156 + 16 + 0x0E] = char(mode);
        bytes[156 + 16 + 0x418] = char(flag);
    }
    block = DriverSettingsBlock(bytes);
    block.setDeviceName(printerName.toUtf8());
    block.setCopies(1);
    return 0;
}

std::unique_ptr<platform::SpoolerJob> FakeDriver::createJob(const QString &)
{
    if (failCreate)
        return nullptr;
    return std::make_unique<FakeJob>(m_spooler);
}

} // namespace kelvane::test
