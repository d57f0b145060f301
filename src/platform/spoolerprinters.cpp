/*
 * Lists the print queues from CUPS, unless a replacement source has been set, which is then asked
 * on each call instead.
 */
#include "spoolerprinters.h"

#include <cups/cups.h>

namespace kelvane::platform {
namespace {

SpoolerPrinterSource &sourceOverride()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static SpoolerPrinterSource source;
    return source;
}

QList<SpoolerPrinter> cupsPrinters()
{
    QList<SpoolerPrinter> printers;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t &dest = dests[i];
        if (dest.instance)
            continue;
        const char *model =
            cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
        printers.append({QString::fromUtf8(dest.name),
                         model ? QString::fromUtf8(model) : QString()});
    }
    // The names were copied into QStrings above, so nothing in the list points into the freed
    // array.
    cupsFreeDests(count, dests);
    return printers;
}

} // namespace

QList<SpoolerPrinter> spoolerPrinters()
{
    if (sourceOverride())
        return sourceOverride()();
    return cupsPrinters();
}

void setSpoolerPrinterSource(SpoolerPrinterSource source)
{
    sourceOverride() = std::move(source);
}

} // namespace kelvane::platform
