// Number formatting on arbitrary input: the first 8 bytes are the value, the next one the
// date system and the built-in format id, the rest the format code in UTF-8. Checks,
// beyond the sanitizers: no marker character of the interpreter leaks into the text
// unless the code itself held one.

#include "xlnumberformat.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const bool date1904 = data[8] & 0x80;
    const int id = data[8] & 0x7f;
    const QString code = QString::fromUtf8(reinterpret_cast<const char *>(data + 9), qsizetype(size - 9));

    const QString builtIn = formatCell(value, id, QString(), date1904);
    const QString custom = formatNumber(value, code, date1904);
    bool codeHasPrivateUse = false;
    for (const QChar c : code)
        codeHasPrivateUse |= c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF;
    if (!codeHasPrivateUse) {
        for (const QChar c : custom)
            if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF)
                std::abort();
    }
    (void)builtIn;
    return 0;
}
