// The CSV table model on arbitrary bytes: open, index, and read every cell.
//
// The first input byte picks the header rows and how the index scanner is fed; the rest
// is the file. Checks, beyond the sanitizers:
// - the model finds the records that a plain byte-by-byte index pass finds;
// - feeding the scanner in pieces finds what one pass finds;
// - each cell is the field of that record.
//
// Seeds: fuzz/corpus/csv (the first byte of each is the selector byte above).

#include "csvscanner.h"
#include "csvtablemodel.h"
#include "messages.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Record starts by the format's rules, one byte at a time.
std::vector<int64_t> referenceOffsets(const char *data, size_t size)
{
    std::vector<int64_t> offsets{0};
    int state = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        switch (state) {
        case 0:
            if (c == '"')
                state = 2;
            else if (c == '\\')
                state = 1;
            else if (c == '\n')
                offsets.push_back(int64_t(i) + 1);
            break;
        case 1: state = 0; break;
        case 2:
            if (c == '"')
                state = 0;
            else if (c == '\\')
                state = 3;
            break;
        case 3: state = 2; break;
        }
    }
    if (int64_t(size) > offsets.back())
        offsets.push_back(int64_t(size));
    return offsets;
}

std::vector<int64_t> scannedOffsets(const char *data, size_t size, size_t piece)
{
    std::vector<int64_t> offsets{0};
    csv::RecordScanner scanner;
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        scanner.scan(data + at, qsizetype(n), int64_t(at), [&](qint64 p) {
            offsets.push_back(p);
            return true;
        });
    }
    if (int64_t(size) > offsets.back())
        offsets.push_back(int64_t(size));
    return offsets;
}

struct File
{
    int fd = memfd_create("fuzz.csv", 0);
    QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *input, size_t size)
{
    static const bool quiet = [] {
        kelvane::setMessageHook([](const kelvane::MessageRecord &) { return 0; });
        return true;
    }();
    (void)quiet;
    static File file;

    if (size == 0)
        return 0;
    const int headerRows = input[0] & 1;
    const size_t piece = 1 + (input[0] >> 1);
    const char *data = reinterpret_cast<const char *>(input + 1);
    const size_t n = size - 1;

    if (ftruncate(file.fd, 0) != 0 || pwrite(file.fd, data, n, 0) != ssize_t(n))
        abort();

    const std::vector<int64_t> offsets = referenceOffsets(data, n);
    if (scannedOffsets(data, n, piece) != offsets)
        abort();

    CsvTableModel model(headerRows);
    if (!model.openFile(file.path))
        abort();
    const int records = int(offsets.size()) - 1;
    if (model.sourceRowCount() != records || model.rowCount() < 0)
        abort();

    QStringList fields;
    for (int r = 0; r < records; ++r) {
        int64_t start = offsets[size_t(r)];
        if (r == 0 && n >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0)
            start = 3;
        csv::splitRecord(data + start, qsizetype(offsets[size_t(r) + 1] - start), fields);
        for (int c = -1; c <= int(fields.size()); ++c) {
            const QString expected = c >= 0 && c < fields.size() ? fields.at(c) : QString();
            if (model.cellText(r, c) != expected)
                abort();
        }
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c)
            (void)model.data(model.index(r, c));
    }
    for (int c = 0; c < model.columnCount(); ++c)
        (void)model.headerData(c, Qt::Horizontal);
    (void)model.cellText(records, 0);
    return 0;
}
