/*
 * Edits and reads the raw bytes of a driver settings block and formats the printer command texts
 * for its private part. Numeric fields pass through small offset-checked, little-endian helpers: a
 * read outside the block gives 0 and a write there does nothing. The setters tell whether a byte
 * changed, and the page update gathers these answers so that its caller knows when the print job
 * needs a reset. Both private layouts are found from the sizes stored in the public part, so those
 * must be set first.
 */
#include "printerblock.h"

#include "rounding.h"

#include <algorithm>
#include <cstdio>

namespace {

// The printer command texts. "%u" is the back-feed number; the texts are sent exactly
// as written (the second command of the mode-0 texts has no caret).
constexpr const char *LayoutAForMode = "^BD0\r\n";
constexpr const char *LayoutAForMode0 = "^BD%u\r\nBD0\r\n";
constexpr const char *LayoutB1ForMode = "^BD%u\r\n^O0\r\n^BD0\r\n^R0\r\n";
constexpr const char *LayoutB2ForMode = "^E30\r\n^D1\r\n";
constexpr const char *LayoutB1ForMode0 = "^O0\r\n^D0\r\n";
constexpr const char *LayoutB2ForMode0 = "^BD%u\r\nBD0\r\n";

// The text formatted into a cleared 256-byte buffer, as the command field holds it.
QByteArray commandBuffer(const char *format, quint32 number)
{
    // The cleared tail matters: setCommand() compares and copies all 256 bytes, so stray bytes
    // after the NUL would make equal texts look different.
    char buffer[DriverSettingsBlock::CommandSize] = {};
    std::snprintf(buffer, sizeof buffer, format, unsigned(number));
    return QByteArray(buffer, sizeof buffer);
}

QByteArray commandText(const char *format, quint32 number)
{
    // snprintf ends the text with a NUL inside the buffer, so indexOf() finds one here.
    const QByteArray buffer = commandBuffer(format, number);
    return buffer.left(buffer.indexOf('\0'));
}

} // namespace

namespace PrinterCommands {

quint32 feedNumber(int value)
{
    return quint32(std::max(value, 0));
}

QByteArray layoutA(quint32 mode, int backDots, int tileOverlap)
{
    // Back dots 2 and overlap 18 give "^BD20" in mode 0. The text for the other modes holds no
    // number, so the 0 passed with it is not used.
    return mode ? commandText(LayoutAForMode, 0)
                : commandText(LayoutAForMode0, feedNumber(backDots + tileOverlap));
}

QByteArray layoutB1(quint32 mode, int tileOverlap)
{
    // An overlap of 18 gives a feed of 10; 8 or less gives 0.
    return mode ? commandText(LayoutB1ForMode, feedNumber(tileOverlap - 8))
                : commandText(LayoutB1ForMode0, 0);
}

QByteArray layoutB2(quint32 mode, int tileOverlap)
{
    // Here the number belongs to mode 0, the reverse of layoutB1(): an overlap of 18 gives 12.
    return mode ? commandText(LayoutB2ForMode, 0)
                : commandText(LayoutB2ForMode0, feedNumber(tileOverlap - 6));
}

} // namespace PrinterCommands

DriverSettingsBlock DriverSettingsBlock::zeroed(int size)
{
    return DriverSettingsBlock(QByteArray(std::max(size, 0), '\0'));
}

QByteArray DriverSettingsBlock::deviceName() const
{
    if (isNull())
        return {};
    // The field need not hold a NUL when something else filled the block; then all 32 bytes are
    // the name.
    const QByteArray field = m_bytes.left(32);
    const int end = int(field.indexOf('\0'));
    return end < 0 ? field : field.left(end);
}

void DriverSettingsBlock::setDeviceName(const QByteArray &name)
{
    if (isNull())
        return;
    // With 31 bytes at most and the field cleared before the copy, a NUL remains at the end.
    const QByteArray cut = name.left(31);
    std::fill(m_bytes.begin(), m_bytes.begin() + 32, '\0');
    std::copy(cut.begin(), cut.end(), m_bytes.begin());
}

void DriverSettingsBlock::normalizeSizes()
{
    setDmSize(PublicSize);
    setDriverExtra(std::max(size() - PublicSize, 0));
}

int DriverSettingsBlock::u16(int offset) const
{
    if (offset < 0 || offset + 2 > size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(m_bytes.constData()) + offset;
    return p[0] | (p[1] << 8);
}

// Passing through 16 bits restores the sign: stored 0xFFFF reads as -1.
int DriverSettingsBlock::s16(int offset) const
{
    return qint16(quint16(u16(offset)));
}

quint32 DriverSettingsBlock::u32(int offset) const
{
    if (offset < 0 || offset + 4 > size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(m_bytes.constData()) + offset;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

bool DriverSettingsBlock::setU8(int offset, int v)
{
    if (offset < 0 || offset + 1 > size() || uchar(m_bytes[offset]) == uchar(v))
        return false;
    m_bytes[offset] = char(v);
    return true;
}

// False means either "outside the block" or "already this value". The comparison uses the low 16
// bits, so writing -1 over 0xFFFF counts as no change.
bool DriverSettingsBlock::setU16(int offset, int v)
{
    if (offset < 0 || offset + 2 > size() || u16(offset) == (v & 0xFFFF))
        return false;
    m_bytes[offset] = char(v & 0xFF);
    m_bytes[offset + 1] = char((v >> 8) & 0xFF);
    return true;
}

bool DriverSettingsBlock::setU32(int offset, quint32 v)
{
    if (offset < 0 || offset + 4 > size() || u32(offset) == v)
        return false;
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = char((v >> (8 * i)) & 0xFF);
    return true;
}

QByteArray DriverSettingsBlock::commandText(int offset) const
{
    if (offset < 0 || offset + CommandSize > size())
        return {};
    const QByteArray field = m_bytes.mid(offset, CommandSize);
    const int end = int(field.indexOf('\0'));
    return end < 0 ? field : field.left(end);
}

// The buffer must be exactly 256 bytes, as commandBuffer() makes it, because the copy runs over
// the buffer's length and not the field's.
void DriverSettingsBlock::setCommand(int offset, const QByteArray &buffer)
{
    if (offset < 0 || offset + CommandSize > size())
        return;
    if (m_bytes.mid(offset, CommandSize) != buffer)
        std::copy(buffer.begin(), buffer.end(), m_bytes.begin() + offset);
}

// Works from the block's own sizes. With dmSize 156, 1068 driver bytes and 16 stored at private
// offset 8, the sub-block starts at 156 + 16 = 172 and ends at 1221, inside the 1224 bytes.
int DriverSettingsBlock::layoutBOffset() const
{
    if (isNull())
        return -1;
    const int extra = driverExtra();
    const int privateStart = dmSize();
    // dmDriverExtra is only a number in the block; the bytes present set the limit when it claims
    // more.
    const int privateEnd = std::min(privateStart + extra, size());
    int start = privateStart;
    // The private part stores the sub-block's distance as a u16 at offset 8, so it must be longer
    // than 10 bytes to hold it; otherwise the search stays at its start.
    if (extra > 10)
        start += u16(privateStart + 8);
    if (start + LayoutBSize > privateEnd)
        return -1;
    if (m_bytes.mid(start + LayoutBSignature, 4) != "KQVZ")
        return -1;
    return start;
}

// The size is tested besides dmDriverExtra because the block may be shorter than it says; all 156
// + 1300 = 1456 bytes must be there.
bool DriverSettingsBlock::hasLayoutA(int printerType) const
{
    return !isNull() && driverExtra() == LayoutAExtra && layoutATypes(printerType)
        && size() >= PublicSize + LayoutAExtra;
}

quint32 DriverSettingsBlock::driverMode(int printerType, bool olderRelease) const
{
    quint32 mode = 0;
    if (olderRelease)
        return printerType == 1 && hasLayoutA(printerType) ? u32(LayoutAMode) : 0;
    if (hasLayoutA(printerType))
        mode = u32(LayoutAMode);
    // Layout B is read last, so its mode wins when both layouts are found, even when it is 0.
    const int b = layoutBOffset();
    if (b >= 0)
        mode = quint32(u16(b + LayoutBMode));
    return mode;
}

int DriverSettingsBlock::driverFlag(int current, bool olderRelease) const
{
    int flag = current;
    // Unlike the mode, this depends on length alone: 0x5A0 + 4 = 1444 bytes are enough, whatever
    // the printer type.
    if (LayoutAFlag + 4 <= size())
        flag = int(u32(LayoutAFlag));
    const int b = olderRelease ? -1 : layoutBOffset();
    if (b >= 0)
        flag = uchar(m_bytes[b + LayoutBFlag]);
    return flag;
}

int DriverSettingsBlock::dotsToTenthsMm(int dots, double dpi)
{
    // 1200 dots at 300 dpi are 4 inches, so 1016 tenths of a millimetre. A resolution of 0 or less
    // gives 0 instead of a division by zero.
    return dpi > 0 ? roundHalfUp(dots * 10.0 * 25.4 / dpi) : 0;
}

int DriverSettingsBlock::tenthsMmToDots(int tenths, double dpi)
{
    return roundHalfUp(tenths * dpi / 25.4 / 10.0);
}

void DriverSettingsBlock::setPaperSizeDots(int widthDots, int lengthDots, double dpiX, double dpiY)
{
    if (isNull())
        return;
    setFields(fields() | FieldPaperLength | FieldPaperWidth);
    setPaperWidth(dotsToTenthsMm(widthDots, dpiX));
    setPaperLength(dotsToTenthsMm(lengthDots, dpiY));
}

// Uses |= throughout because it evaluates every setter; a short-circuiting || would skip the
// writes after the first change.
bool DriverSettingsBlock::updateForPage(int widthPx, int heightPx, quint32 mode, bool copiesOne,
                                        bool rotated, const PageContext &c)
{
    if (isNull())
        return false;
    bool changed = false;
    if (!rotated) {
        changed |= setPaperWidth(dotsToTenthsMm(widthPx, c.dpiX));
        changed |= setPaperLength(dotsToTenthsMm(heightPx, c.dpiY));
        changed |= setOrientation(Portrait);
    } else {
        // A turned page swaps its sides: an image of 1200 by 600 dots at 300 dpi gets paper width
        // 508 and length 1016.
        changed |= setPaperWidth(dotsToTenthsMm(heightPx, c.dpiX));
        changed |= setPaperLength(dotsToTenthsMm(widthPx, c.dpiY));
        changed |= setOrientation(Landscape);
    }
    if (copiesOne)
        changed |= setCopies(1);

    if (hasLayoutA(c.printerType) && (!c.olderRelease || c.printerType == 1)) {
        changed |= setU32(LayoutAMode, mode);
        const quint32 v = mode ? quint32(c.driverFlag) : 0;
        // The command text is rewritten only together with the flag, so a page that leaves the
        // flag as it was keeps the text already in the block.
        if (u32(LayoutAFlag) != v) {
            setU32(LayoutAFlag, v);
            setCommand(LayoutACommand,
                       mode ? commandBuffer(LayoutAForMode, 0)
                            : commandBuffer(LayoutAForMode0,
                                            PrinterCommands::feedNumber(c.backDots + c.tileOverlap)));
            changed = true;
        }
    }

    const int b = c.olderRelease ? -1 : layoutBOffset();
    if (b >= 0) {
        changed |= setU16(b + LayoutBMode, int(mode & 0xFFFF));
        const bool v = mode && c.driverFlag != 0;
        // The byte holds a truth value; compared as one, so a flag of 2 is "set" too.
        if ((uchar(m_bytes[b + LayoutBFlag]) != 0) == v)
            return changed;
        // Reached only when the flag's truth value flips, so both command texts are replaced here
        // to match the new state.
        setU8(b + LayoutBFlag, v ? 1 : 0);
        if (mode) {
            setCommand(b + LayoutBCommand1,
                       commandBuffer(LayoutB1ForMode, PrinterCommands::feedNumber(c.tileOverlap - 8)));
            setCommand(b + LayoutBCommand2, commandBuffer(LayoutB2ForMode, 0));
        } else {
            setCommand(b + LayoutBCommand1, commandBuffer(LayoutB1ForMode0, 0));
            setCommand(b + LayoutBCommand2,
                       commandBuffer(LayoutB2ForMode0, PrinterCommands::feedNumber(c.tileOverlap - 6)));
        }
        return true;
    }
    return changed;
}

// Puts back the private part alone; paper, orientation and copies keep their last values. Bytes
// saved from a block of another size are ignored, since their offsets would not fit.
void DriverSettingsBlock::restoreDriverFields(const QByteArray &saved)
{
    if (isNull() || saved.size() != size() - PublicSize)
        return;
    std::copy(saved.begin(), saved.end(), m_bytes.begin() + PublicSize);
}
