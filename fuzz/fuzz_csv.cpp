// The CSV table model on arbitrary bytes: open, index, and read every cell.
//
// The first input byte picks the header rows and how the index scanner is fed; the rest
// is the file. The model reads a file that starts with a UTF-16 byte-order mark through a
// UTF-8 copy of its text, so the checks run on that text for such a file, on the bytes
// otherwise. Checks, beyond the sanitizers:
// - the model finds the records that a plain byte-by-byte index pass finds;
// - feeding the scanner in pieces finds what one pass finds;
// - the field counter, fed a record in pieces, counts the fields that its split makes;
// - the model refuses the file exactly when it passes a bound (held low here, so that
//   small inputs reach them): more records, a longer line or more fields on a line;
// - each cell is the field of that record.
//
// Seeds: fuzz/corpus/csv (the first byte of each is the selector byte above); found_*
// inputs once found a fault and must run clean.

#include "csvscanner.h"
#include "csvtablemodel.h"
#include "messages.h"
#include "privatehome.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Record starts by the format's rules, one byte at a time, and the number of fields that
// each record splits into.
struct Index
{
    std::vector<int64_t> offsets{0};
    std::vector<int64_t> fields;

    bool operator==(const Index &other) const { return offsets == other.offsets && fields == other.fields; }
    bool operator!=(const Index &other) const { return !(*this == other); }
};

// Where record r's fields start: after the UTF-8 byte-order mark on the first.
int64_t fieldsStart(const char *data, size_t size, const std::vector<int64_t> &offsets, size_t r)
{
    if (r == 0 && size >= 3 && memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        return std::min<int64_t>(3, offsets[1]);
    return offsets[r];
}

Index referenceIndex(const char *data, size_t size)
{
    Index index;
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
                index.offsets.push_back(int64_t(i) + 1);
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
    if (int64_t(size) > index.offsets.back())
        index.offsets.push_back(int64_t(size));
    QStringList split;
    for (size_t r = 0; r + 1 < index.offsets.size(); ++r) {
        const int64_t start = fieldsStart(data, size, index.offsets, r);
        csv::splitRecord(data + start, qsizetype(index.offsets[r + 1] - start), split);
        index.fields.push_back(split.size());
    }
    return index;
}

Index scannedIndex(const char *data, size_t size, size_t piece)
{
    Index index;
    csv::RecordScanner scanner;
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        scanner.scan(data + at, qsizetype(n), int64_t(at), [&](qint64 p) {
            index.offsets.push_back(p);
            return true;
        });
    }
    if (int64_t(size) > index.offsets.back())
        index.offsets.push_back(int64_t(size));
    // The fields of each record, counted in pieces.
    for (size_t r = 0; r + 1 < index.offsets.size(); ++r) {
        csv::FieldCounter counter;
        const int64_t end = index.offsets[r + 1];
        for (int64_t at = fieldsStart(data, size, index.offsets, r); at < end; at += int64_t(piece))
            counter.feed(data + at, qsizetype(std::min<int64_t>(int64_t(piece), end - at)));
        index.fields.push_back(counter.fields());
    }
    return index;
}

// Low bounds, so that the fuzzer's small inputs pass them.
kelvane::SourceBounds fuzzBounds()
{
    kelvane::SourceBounds bounds;
    bounds.rows = 200;
    bounds.columns = 40;
    bounds.cellBytes = 300;
    return bounds;
}

bool passesABound(const Index &index, const kelvane::SourceBounds &bounds)
{
    if (int64_t(index.fields.size()) > bounds.rows)
        return true;
    for (size_t r = 0; r < index.fields.size(); ++r) {
        if (index.offsets[r + 1] - index.offsets[r] > bounds.cellBytes || index.fields[r] > bounds.columns)
            return true;
    }
    return false;
}

// The text the model reads from a file of these bytes: after a UTF-16 byte-order mark,
// the rest as UTF-8, converted as the model converts it (a unit cut off at the end is
// dropped); otherwise the bytes themselves.
QByteArray textOf(const char *data, size_t size)
{
    if (size < 2)
        return QByteArray::fromRawData(data, qsizetype(size));
    const QByteArrayView mark(data, 2);
    if (mark != "\xFF\xFE" && mark != "\xFE\xFF")
        return QByteArray::fromRawData(data, qsizetype(size));
    QStringDecoder decoder(mark == "\xFF\xFE" ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    QStringEncoder encoder(QStringConverter::Utf8);
    return encoder.encode(decoder.decode(QByteArrayView(data + 2, qsizetype(size - 2))));
}

struct File
{
    int fd = memfd_create("fuzz.csv", 0);
    QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The UTF-8 copies of UTF-16 files go to a temporary folder of its own.
    static kelvane::test::PrivateHome home;
    return 0;
}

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
    const char *bytes = reinterpret_cast<const char *>(input + 1);
    if (ftruncate(file.fd, 0) != 0 || pwrite(file.fd, bytes, size - 1, 0) != ssize_t(size - 1))
        abort();
    const QByteArray text = textOf(bytes, size - 1);
    const char *data = text.constData();
    const size_t n = size_t(text.size());

    const Index index = referenceIndex(data, n);
    if (scannedIndex(data, n, piece) != index)
        abort();
    const std::vector<int64_t> &offsets = index.offsets;

    CsvTableModel model(headerRows);
    model.setBounds(fuzzBounds());
    const bool opened = model.openFile(file.path);
    if (opened == passesABound(index, model.bounds()) || opened != (model.boundPassed() == kelvane::Bound::None))
        abort();
    if (!opened) {
        if (model.sourceRowCount() != 0 || model.columnCount() != 0)
            abort();
        return 0;
    }
    const int records = int(offsets.size()) - 1;
    if (model.sourceRowCount() != records || model.rowCount() < 0)
        abort();

    QStringList fields;
    for (int r = 0; r < records; ++r) {
        const int64_t start = fieldsStart(data, n, offsets, size_t(r));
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
