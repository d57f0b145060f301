#pragma once

#include "printerdriver.h"
#include "spoolerjob.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kelvane::test {

// A spooler that records every step of the documents sent to it as text lines, keeps the
// pages it was given as one-bit images, and fails the step named in failAt (as "blit",
// "startDoc" and so on, on its failCount-th call) when asked to.
struct FakeSpooler
{
    QStringList log;
    QList<platform::SpoolerPageSetup> setups; // one per reset
    QList<QImage> pages;
    QString failAt;
    int failCount = 1;
    std::function<void(const QString &step)> onStep;

    bool step(const QString &name, const QString &line);
};

class FakeJob : public platform::SpoolerJob
{
public:
    explicit FakeJob(FakeSpooler *spooler) : m_spooler(spooler) {}
    bool reset(const platform::SpoolerPageSetup &setup) override;
    bool startDoc(const QString &title) override;
    bool startPage(int width, int height) override;
    bool blit(int x, int y, const QImage &tile) override;
    bool endPage() override;
    bool endDoc() override;
    void abort() override;
    QString errorString() const override { return QStringLiteral("fake failure"); }

private:
    FakeSpooler *m_spooler;
    QImage m_page;
};

// A driver whose printers exist when their names are in `printers`; a queue of the
// maker's printers gets a block with layout B (as the CUPS driver makes it), holding the
// given mode and flag.
class FakeDriver : public PrinterDriver
{
public:
    explicit FakeDriver(FakeSpooler *spooler) : m_spooler(spooler) {}

    QStringList printers{QStringLiteral("Korvel Pelix 300"), QStringLiteral("Korvel Kesta"),
                         QStringLiteral("Office")};
    int mode = 3;
    int flag = 1;
    bool failFill = false;
    bool failCreate = false;
    int opens = 0;
    QString opened; // the printer last opened

    int open(const QString &printerName) override;
    void close() override {}
    int blockSize(const QString &printerName) override;
    int fill(const QString &printerName, DriverSettingsBlock &block) override;
    std::unique_ptr<platform::SpoolerJob> createJob(const QString &printerName) override;

private:
    FakeSpooler *m_spooler;
};

} // namespace kelvane::test
