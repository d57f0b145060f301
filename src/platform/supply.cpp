#include "supply.h"

#include <cstdint>

namespace {

constexpr int RecordDigits = 16;

// The record of the last decode; 0 is the empty stock.
uint64_t g_record = 0;

int field(int lowBit, int width)
{
    return int((g_record >> lowBit) & ((uint64_t(1) << width) - 1));
}

// Formats 0, 1 and 2 are continuous stock, which lays out the upper bits differently.
bool isContinuous()
{
    return getFormat() <= 2;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isPadding(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The number of bytes of the identifier that are there to read: at most length, and
// not past a NUL.
int usableLength(const char *identifier, int length)
{
    if (!identifier || length <= 0)
        return 0;
    int n = 0;
    while (n < length && identifier[n] != '\0')
        ++n;
    return n;
}

// Decodes 16 hex digits at text; false (and the empty stock) when they are not.
bool decodeRecord(const char *text, int available)
{
    g_record = 0;
    if (available < RecordDigits)
        return false;
    uint64_t value = 0;
    for (int i = 0; i < RecordDigits; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | uint64_t(digit);
    }
    g_record = value;
    return true;
}

} // namespace

int initSupply(const char *identifier, int length)
{
    const int n = usableLength(identifier, length);
    if (n != RecordDigits) {
        g_record = 0;
        return 0;
    }
    return decodeRecord(identifier, n) ? 1 : 0;
}

int initTrimSupply(const char *identifier, int length)
{
    // Reading stops at a NUL; white space around the identifier is dropped.
    const int n = usableLength(identifier, length);
    int begin = 0;
    int end = n;
    while (begin < end && isPadding(identifier[begin]))
        ++begin;
    while (end > begin && isPadding(identifier[end - 1]))
        --end;
    return decodeRecord(identifier + begin, end - begin) ? 1 : 0;
}

int getRollWidthInches() { return field(4, 6); }
int getRollWidthFrac() { return field(10, 4); }
int getColor() { return field(14, 9); }
int getFormat() { return field(23, 6); }
int getMaterialType() { return field(29, 8); }
int getRollLengthFeet() { return field(37, 10); }

int getSecondaryColor() { return isContinuous() ? field(47, 4) : 0; }
int getSecColorWidthInches() { return isContinuous() ? field(51, 6) : 0; }
int getSecColorWidthFrac() { return isContinuous() ? field(57, 4) : 0; }
int getSlit() { return isContinuous() ? field(61, 3) : 0; }

int getNonContinuousLengthInt() { return isContinuous() ? 0 : field(47, 6); }
int getNonContinuousLengthFrac() { return isContinuous() ? 0 : field(53, 4); }
int getNonContiguousGapWidth() { return isContinuous() ? 0 : field(57, 2); }
