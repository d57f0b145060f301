#pragma once

#include <QByteArray>
#include <QSize>

// The driver settings block: what the printer driver is told about a job (paper width
// and length, orientation, copies) and, in the driver's private part, its mode, its flag
// and the command texts in the printer's own language. The block keeps the classic
// DEVMODE layout, byte for byte, little-endian: a public part of 156 bytes, then
// dmDriverExtra bytes that belong to the driver. The driver's private part has two
// layouts that the program knows (A and B below); a layout is used only when the block
// holds it whole.
//
// The class is plain data with no printer behind it: the driver fills it, the program
// edits it page by page, and the spooler layer reads the fields it carries to the printer.
class DriverSettingsBlock
{
public:
    // Public part.
    static constexpr int PublicSize = 156;
    static constexpr quint32 FieldOrientation = 0x1;
    static constexpr quint32 FieldPaperSize = 0x2;
    static constexpr quint32 FieldPaperLength = 0x4;
    static constexpr quint32 FieldPaperWidth = 0x8;
    static constexpr quint32 FieldCopies = 0x100;
    static constexpr quint32 DialogFields = FieldOrientation | FieldPaperSize | FieldPaperLength
        | FieldPaperWidth | FieldCopies; // 0x10F
    static constexpr int PaperUser = 256;
    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;

    // Layout A: a private part of exactly this size, on the printer types that use it.
    static constexpr int LayoutAExtra = 1300;
    static constexpr int LayoutACommand = 0x440; // 256 bytes, from the block's start
    static constexpr int LayoutAMode = 0x588;    // u32
    static constexpr int LayoutAFlag = 0x5A0;    // u32
    // Layout B: a signed sub-block inside the private part.
    static constexpr int LayoutBSignature = 0x004; // "KQVZ"
    static constexpr int LayoutBMode = 0x00E;      // u16
    static constexpr int LayoutBCommand1 = 0x118;  // 256 bytes
    static constexpr int LayoutBCommand2 = 0x218;  // 256 bytes
    static constexpr int LayoutBFlag = 0x418;      // u8
    static constexpr int LayoutBSize = 0x419;      // 1049
    static constexpr int CommandSize = 256;

    DriverSettingsBlock() = default;
    explicit DriverSettingsBlock(const QByteArray &bytes) : m_bytes(bytes) {}
    // A zeroed block of the given total size.
    static DriverSettingsBlock zeroed(int size);

    bool isNull() const { return m_bytes.size() < PublicSize; }
    int size() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }

    // Public fields. The device name is the printer's name as the block holds it (at most
    // 31 bytes and a NUL).
    QByteArray deviceName() const;
    void setDeviceName(const QByteArray &name);
    int dmSize() const { return u16(36); }
    void setDmSize(int v) { setU16(36, v); }
    int driverExtra() const { return u16(38); }
    void setDriverExtra(int v) { setU16(38, v); }
    quint32 fields() const { return u32(40); }
    void setFields(quint32 v) { setU32(40, v); }
    int orientation() const { return s16(44); }
    int paperSize() const { return s16(46); }
    void setPaperSize(int v) { setU16(46, v); }
    int paperLength() const { return s16(48); }
    int paperWidth() const { return s16(50); }
    int copies() const { return s16(54); }
    // Each setter returns true when the field changed.
    bool setOrientation(int v) { return setU16(44, v); }
    bool setPaperLength(int v) { return setU16(48, v); }
    bool setPaperWidth(int v) { return setU16(50, v); }
    bool setCopies(int v) { return setU16(54, v); }

    // dmSize = 156 and dmDriverExtra = the rest of the block: the form in which the block
    // goes to the driver and to the dialogs.
    void normalizeSizes();

    // Offset of layout B's sub-block from the block's start, or -1 when the block holds
    // no whole, signed sub-block.
    int layoutBOffset() const;
    bool hasLayoutA(int printerType) const;
    static bool layoutATypes(int printerType) { return printerType == 1 || printerType == 64; }

    // The driver's mode for a job: layout A's mode (where it applies), then layout B's
    // (the older release: layout A's, on printer type 1 only).
    quint32 driverMode(int printerType, bool olderRelease = false) const;
    // The driver's flag as the block holds it: layout A's u32 (read wherever the block
    // reaches that far), then layout B's flag byte (not in the older release); the
    // current value where neither is.
    int driverFlag(int current, bool olderRelease = false) const;

    // The label size in printer dots into the paper width and length (tenths of a mm),
    // marking both fields.
    void setPaperSizeDots(int widthDots, int lengthDots, double dpiX, double dpiY);

    // The values that the program sets for one page.
    struct PageContext
    {
        int printerType = 1;
        double dpiX = 300;
        double dpiY = 300;
        int backDots = 2;
        int tileOverlap = 18;
        int driverFlag = 1;
        // The older release writes layout A on printer type 1 only and no layout B.
        bool olderRelease = false;
    };
    // Prepares the block for one page image: paper, orientation, copies, then the mode,
    // the flag and the command texts of each layout present. True when anything changed.
    bool updateForPage(int widthPx, int heightPx, quint32 mode, bool copiesOne, bool rotated,
                       const PageContext &context);

    // The driver's private part (mode, flag and command texts of either layout), to put
    // back after a job that ended before its last page.
    QByteArray driverFields() const { return m_bytes.mid(PublicSize); }
    void restoreDriverFields(const QByteArray &saved);

    // A NUL-terminated command text at the offset, as text (empty outside the block).
    QByteArray commandText(int offset) const;

    // Conversions between printer dots and tenths of a millimetre, halves upward.
    static int dotsToTenthsMm(int dots, double dpi);
    static int tenthsMmToDots(int tenths, double dpi);

private:
    int u16(int offset) const;
    int s16(int offset) const;
    quint32 u32(int offset) const;
    bool setU16(int offset, int v);
    bool setU32(int offset, quint32 v);
    bool setU8(int offset, int v);
    // Writes the 256-byte command field when its bytes differ from the buffer's.
    void setCommand(int offset, const QByteArray &buffer);

    QByteArray m_bytes;
};

// The printer command texts, one table: what the program tells the printer through the
// driver for the pages before the last (mode 0) and for the last page of a job.
namespace PrinterCommands {
// The back-feed number inside each text, clamped at 0 (a setting below the subtrahend
// would otherwise print as a huge unsigned number).
quint32 feedNumber(int value);
QByteArray layoutA(quint32 mode, int backDots, int tileOverlap);
QByteArray layoutB1(quint32 mode, int tileOverlap);
QByteArray layoutB2(quint32 mode, int tileOverlap);
} // namespace PrinterCommands
