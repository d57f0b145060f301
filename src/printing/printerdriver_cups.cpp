// The printer driver over CUPS queues.
#include "printerdriver.h"

#include "config.h"
#include "cupsjob.h"
#include "printermodel.h"
#include "printerblock.h"

namespace {

using kelvane::platform::CupsJob;
using kelvane::platform::CupsPrinterInfo;
using kelvane::platform::cupsPrinterInfo;

constexpr int ErrorDevNotExist = 55;
constexpr int ErrorInvalidData = 13;
// Where the signed sub-block stands in the private part, and the private part's size.
constexpr int SubBlockOffset = 16;
// 16 + 1049 + 3 = 1068 bytes, which makes a whole block of 1224. That differs from layout A's 1300
// private bytes, so these blocks are never taken for layout A.
constexpr int PrivateSize = SubBlockOffset + DriverSettingsBlock::LayoutBSize + 3;
// The driver's own values in a fresh block.
constexpr int DefaultMode = 1;
constexpr int DefaultFlag = 1;

// Answers from the queue information that open() stores. Call open() first, then blockSize(), then
// fill() with a block of that size; the size and the private part both depend on isMakersQueue(),
// so the two calls must get the same name.
class CupsPrinterDriver : public PrinterDriver
{
public:
    int open(const QString &name) override
    {
        m_info = cupsPrinterInfo(name);
        return m_info.found ? 0 : ErrorDevNotExist;
    }

    // Clearing the stored information makes blockSize() return 0 and fill() return 55 until the
    // next successful open().
    void close() override { m_info = CupsPrinterInfo(); }

    int blockSize(const QString &name) override
    {
        if (!m_info.found)
            return 0;
        return DriverSettingsBlock::PublicSize + (isMakersQueue(name) ? PrivateSize : 0);
    }

    int fill(const QString &name, DriverSettingsBlock &block) override
    {
        if (!m_info.found)
            return ErrorDevNotExist;
        if (block.size() != blockSize(name))
            return ErrorInvalidData;
        QByteArray bytes = block.bytes();
        if (isMakersQueue(name)) {
            const int priv = DriverSettingsBlock::PublicSize;
            // layoutBOffset() reads this distance to find the sub-block; without it the signature
            // would be sought 16 bytes too early.
            bytes[priv + 8] = char(SubBlockOffset);
            const int sub = priv + SubBlockOffset;
            bytes.replace(sub + DriverSettingsBlock::LayoutBSignature, 4, "KQVZ");
            // Sets the low byte of the u16 mode; the high byte stays as the caller's block had it.
            bytes[sub + DriverSettingsBlock::LayoutBMode] = char(DefaultMode);
            bytes[sub + DriverSettingsBlock::LayoutBFlag] = char(DefaultFlag);
            // The texts that go with a set flag, as the pages of a job leave them.
            const int overlap = Config::instance()->tileOverlap();
            const QByteArray text1 = PrinterCommands::layoutB1(DefaultMode, overlap);
            const QByteArray text2 = PrinterCommands::layoutB2(DefaultMode, overlap);
            // Replacing as many bytes as the text has keeps the block's length and all later
            // offsets. No NUL is written, so the text ends properly only if the caller's block is
            // zeroed there.
            bytes.replace(sub + DriverSettingsBlock::LayoutBCommand1, int(text1.size()), text1);
            bytes.replace(sub + DriverSettingsBlock::LayoutBCommand2, int(text2.size()), text2);
        }
        // The edited copy replaces the block before the public fields are set, since the setters
        // work on the block itself.
        block = DriverSettingsBlock(bytes);
        block.setDeviceName(name.toUtf8());
        block.setFields(DriverSettingsBlock::DialogFields);
        block.setOrientation(DriverSettingsBlock::Portrait);
        block.setPaperSize(DriverSettingsBlock::PaperUser);
        block.setPaperWidth(m_info.defaultMedia.width());
        block.setPaperLength(m_info.defaultMedia.height());
        block.setCopies(1);
        return 0;
    }

    std::unique_ptr<kelvane::platform::SpoolerJob> createJob(const QString &name) override
    {
        auto job = std::make_unique<CupsJob>(name);
        // printImages() takes the null result as a failed "CreateDC" step.
        if (!job->isOpen())
            return nullptr;
        return job;
    }

private:
    bool isMakersQueue(const QString &name) const
    {
        // A queue may be named freely, so the make and model is tried when the name holds no model
        // word.
        return printerTypeForModel(name) != -1 || printerTypeForModel(m_info.makeAndModel) != -1;
    }

    CupsPrinterInfo m_info;
};

} // namespace

std::unique_ptr<PrinterDriver> makeCupsPrinterDriver()
{
    return std::make_unique<CupsPrinterDriver>();
}
