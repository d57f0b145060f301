/*
 * Pulls XML tokens one at a time out of a device through a sliding buffer, resolving references
 * only where they are needed. next() drives it: it returns text itself and hands markup to
 * scanMarkup(), which passes tags on to scanStartTag() or scanEndTag(). A scan that runs out of
 * bytes answers NeedMore without moving m_pos, so next() can call refill() and scan the same token
 * again. Text and attribute values are mostly views into the buffer, so a caller has to use or
 * copy them before calling next() again. The first error is kept and ends the scan.
 */
#include "spreadsheet_xmlscan.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace xl {

namespace {

// 262144 bytes. It is both the starting size and the least value m_maxBuffer can take, so the
// buffer never starts out above its own limit.
constexpr std::size_t FirstBufferBytes = std::size_t(1) << 18;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of a name: the first byte that cannot be part of one.
const char *nameEnd(const char *p, const char *end)
{
    while (p < end && !isSpace(*p) && *p != '/' && *p != '>' && *p != '=' && *p != '<'
           && *p != '"' && *p != '\'')
        ++p;
    return p;
}

const char *skipSpace(const char *p, const char *end)
{
    while (p < end && isSpace(*p))
        ++p;
    return p;
}

// Drops a prefix without looking up its namespace: "x:row" gives "row", and "row" stays as it is.
std::string_view localName(std::string_view name)
{
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const char *find(const char *from, const char *end, std::string_view what)
{
    const char *hit = std::search(from, end, what.begin(), what.end());
    return hit == end ? nullptr : hit;
}

// Where a piece of a text that goes on past end may stop: not inside an entity or
// character reference (an '&' with no ';' after it, which is never more than a few bytes
// back), nor between the two bytes of a "\r\n". begin when no piece fits.
const char *pieceEnd(const char *begin, const char *end)
{
    const char *cut = end;
    // Looks back over at most 16 bytes, which is enough because decode() refuses references longer
    // than 13. With "Fish &am" the cut falls before '&' and leaves "Fish "; with "a &amp; b" the
    // ';' is met first and the whole piece stands.
    for (const char *p = end; p > begin && end - p < 16;) {
        --p;
        if (*p == ';')
            break;
        if (*p == '&') {
            cut = p;
            break;
        }
    }
    // The '\r' is held back until the byte after it is known; otherwise a "\r\n" split over two
    // pieces would come out as two line ends.
    if (cut > begin && cut[-1] == '\r')
        --cut;
    return cut;
}

// Does not check c; decode() has already refused surrogates and values above 0x10FFFF. U+20AC
// takes the three byte branch and becomes E2 82 AC.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

XmlScanner::XmlScanner(QIODevice *device, std::size_t maxBuffer)
    : m_device(device), m_maxBuffer(std::max(maxBuffer, FirstBufferBytes))
{
    m_buffer.resize(FirstBufferBytes);
}

// Keeps the first message, since later ones would be consequences of it. Returns Invalid so that
// next() can pass the result straight on.
XmlScanner::Token XmlScanner::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    return Invalid;
}

// Counts from 1. m_lines holds the line ends already dropped from the buffer by refill(), and
// those before m_pos are added here, so the cost grows with the bytes read so far in the buffer.
qint64 XmlScanner::lineNumber() const
{
    return m_lines + std::count(m_buffer.data(), m_buffer.data() + m_pos, '\n') + 1;
}

// Keeps the unread bytes, makes room (twice the buffer when a token fills it, up to its
// most) and reads as much as fits. False when the device has nothing more.
bool XmlScanner::refill()
{
    if (m_atEnd)
        return false;
    if (m_pos > 0) {
        m_lines += std::count(m_buffer.data(), m_buffer.data() + m_pos, '\n');
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    if (m_end == m_buffer.size()) {
        // The token being scanned fills the largest buffer allowed. Setting m_atEnd makes this
        // final, and next() then treats the input as ended.
        if (m_buffer.size() == m_maxBuffer) {
            m_atEnd = true;
            return false;
        }
        // Clamping to m_maxBuffer is what lets the equality test above be met: with a limit of
        // 600000 the sizes run 262144, 524288, 600000.
        m_buffer.resize(std::min(m_buffer.size() * 2, m_maxBuffer));
    }
    const qint64 n = m_device->read(m_buffer.data() + m_end, qint64(m_buffer.size() - m_end));
    // A read error and an empty read count as the end too; next() decides from m_depth and
    // m_rootSeen whether the document was complete.
    if (n <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += std::size_t(n);
    if (!m_started) {
        m_started = true;
        const auto *b = reinterpret_cast<const unsigned char *>(m_buffer.data());
        if (m_end >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
            m_pos = 3;
        else if (m_end >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
            takeUtf16();
    }
    return true;
}

// A part in UTF-16 (rare, but allowed in a package): read whole and scanned as UTF-8.
void XmlScanner::takeUtf16()
{
    QByteArray bytes(m_buffer.data(), qsizetype(m_end));
    bytes += m_device->readAll();
    // The decoder takes the byte order from the mark at the start and drops it, which is why the
    // bytes already buffered are put in front of the rest.
    QStringDecoder decoder(QStringConverter::Utf16);
    const QByteArray utf8 = QString(decoder(bytes)).toUtf8();
    m_buffer.assign(utf8.constData(), std::size_t(utf8.size()));
    // The padding is not data; m_end marks where the text stops.
    m_buffer.resize(std::max(m_buffer.size(), FirstBufferBytes));
    m_pos = 0;
    m_end = std::size_t(utf8.size());
    // Nothing is left to read, and this also keeps refill() from applying m_maxBuffer to a buffer
    // that may now be larger.
    m_atEnd = true;
}

XmlScanner::Token XmlScanner::next()
{
    if (!m_error.isEmpty())
        return Invalid;
    // The second half of a tag such as "<c/>": callers see a start and an end just as for
    // "<c></c>". m_local still names the element.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_attributes.clear();
        return EndElement;
    }
    for (;;) {
        if (m_pos == m_end && !refill()) {
            // An end is accepted only after a root element that has been closed, so empty input is
            // an error.
            if (m_depth > 0 || !m_rootSeen)
                return fail(QStringLiteral("Premature end of document."));
            return EndDocument;
        }
        const char *begin = m_buffer.data() + m_pos;
        const char *end = m_buffer.data() + m_end;
        if (*begin != '<') {
            const char *lt = static_cast<const char *>(std::memchr(begin, '<', std::size_t(end - begin)));
            if (!lt)
                lt = pieceEnd(begin, end);
            if (lt == begin && refill())
                continue;
            if (lt == begin) // the text runs to the end, where refill() may have moved it
                lt = m_buffer.data() + m_end;
            const std::string_view text(m_buffer.data() + m_pos, std::size_t(lt - m_buffer.data() - m_pos));
            // Outside the root only white space may stand, and it is passed over without a token.
            if (m_depth == 0) {
                if (!std::all_of(text.begin(), text.end(), isSpace))
                    return fail(m_rootSeen ? QStringLiteral("Extra content at end of document.")
                                           : QStringLiteral("Start tag expected."));
                m_pos += text.size();
                continue;
            }
            m_pos += text.size();
            // One run of text can arrive as several Characters tokens, so callers have to append
            // the pieces. References are still unresolved here; appendText() does that.
            m_text = text;
            m_textRaw = false;
            return Characters;
        }
        Token token = Invalid;
        const Scan scan = scanMarkup(&token);
        if (scan == Failed)
            return Invalid;
        if (scan == NeedMore) {
            if (!refill())
                return fail(QStringLiteral("Premature end of document."));
            continue;
        }
        if (token != EndDocument) // a comment or processing instruction gives nothing
            return token;
    }
}

// The markup at m_pos; EndDocument in *token for markup that carries nothing.
XmlScanner::Scan XmlScanner::scanMarkup(Token *token)
{
    const char *begin = m_buffer.data() + m_pos;
    const char *end = m_buffer.data() + m_end;
    const auto skipTo = [&](std::string_view close) {
        const char *hit = find(begin + 2, end, close);
        if (!hit)
            return NeedMore;
        m_pos = std::size_t(hit + close.size() - m_buffer.data());
        *token = EndDocument;
        return Done;
    };
    if (end - begin < 2)
        return NeedMore;
    if (begin[1] == '/')
        return scanEndTag(begin + 2, token);
    if (begin[1] == '?')
        return skipTo("?>");
    if (begin[1] != '!')
        return scanStartTag(begin + 1, token);
    // Nine is the length of "<![CDATA[", the longest opening compared below.
    if (end - begin < 9)
        return NeedMore;
    if (std::string_view(begin, 4) == "<!--")
        return skipTo("-->");
    if (std::string_view(begin, 9) == "<![CDATA[") {
        if (m_depth == 0) {
            fail(QStringLiteral("Start tag expected."));
            return Failed;
        }
        const char *close = find(begin + 9, end, "]]>");
        if (!close)
            return NeedMore;
        m_text = std::string_view(begin + 9, std::size_t(close - begin - 9));
        // Tells appendText() that '&' is an ordinary character in this text.
        m_textRaw = true;
        m_pos = std::size_t(close + 3 - m_buffer.data());
        *token = Characters;
        return Done;
    }
    // Reached by any other "<!" markup. With no declarations read, decode() needs to know only the
    // five predefined entities.
    fail(QStringLiteral("Document type declarations are not read."));
    return Failed;
}

// p stands just past the '<'. Everything read before a NeedMore is thrown away and read again on
// the next try, so m_open and m_depth change only after the whole tag has been accepted.
XmlScanner::Scan XmlScanner::scanStartTag(const char *p, Token *token)
{
    const char *end = m_buffer.data() + m_end;
    const char *nameStop = nameEnd(p, end);
    if (nameStop == end)
        return NeedMore;
    if (nameStop == p) {
        fail(QStringLiteral("Invalid element name."));
        return Failed;
    }
    if (m_depth == 0 && m_rootSeen) {
        fail(QStringLiteral("Extra content at end of document."));
        return Failed;
    }
    const std::string_view name(p, std::size_t(nameStop - p));
    m_attributes.clear();
    bool entities = false;
    p = nameStop;
    bool selfClosed = false;
    for (;;) {
        p = skipSpace(p, end);
        if (p == end)
            return NeedMore;
        if (*p == '>') {
            ++p;
            break;
        }
        if (*p == '/') {
            if (p + 1 == end)
                return NeedMore;
            if (p[1] != '>') {
                fail(QStringLiteral("Expected '>'."));
                return Failed;
            }
            p += 2;
            selfClosed = true;
            break;
        }
        const char *attrEnd = nameEnd(p, end);
        const std::string_view attrName(p, std::size_t(attrEnd - p));
        p = skipSpace(attrEnd, end);
        if (p == end)
            return NeedMore;
        if (attrName.empty() || *p != '=') {
            fail(QStringLiteral("Expected an attribute."));
            return Failed;
        }
        p = skipSpace(p + 1, end);
        if (p == end)
            return NeedMore;
        if (*p != '"' && *p != '\'') {
            fail(QStringLiteral("Expected a quoted attribute value."));
            return Failed;
        }
        // Searches for the same quote that opened the value, so "it's" within double quotes is one
        // value and a '>' inside it does not end the tag.
        const char *close = static_cast<const char *>(std::memchr(p + 1, *p, std::size_t(end - p - 1)));
        if (!close)
            return NeedMore;
        const std::string_view value(p + 1, std::size_t(close - p - 1));
        for (const char c : value) {
            if (c == '<') {
                fail(QStringLiteral("Attribute values may not hold '<'."));
                return Failed;
            }
            // White space sets the flag as well, because decode() has to turn it into spaces.
            // Without any of these bytes the values stay views into the buffer and nothing is
            // copied.
            entities = entities || c == '&' || c == '\t' || c == '\n' || c == '\r';
        }
        m_attributes.push_back({attrName, value});
        p = close + 1;
    }

    if (entities) {
        // Resolved into one string sized beforehand, so the views into it stay valid.
        std::size_t total = 0;
        for (const Attribute &a : m_attributes)
            total += a.value.size() * 4;
        // Decoding never lengthens a value, so the reserve is ample: "a&amp;b" has 7 bytes,
        // reserves 28 and uses 3. Growing past it would move the string and break the views set
        // for earlier attributes.
        m_attributeText.clear();
        m_attributeText.reserve(total);
        for (Attribute &a : m_attributes) {
            const std::size_t start = m_attributeText.size();
            if (!decode(a.value, m_attributeText, true))
                return Failed;
            a.value = std::string_view(m_attributeText).substr(start);
        }
    }
    // Entries above m_depth are kept and reused, so m_open grows only when the nesting gets deeper
    // than before.
    if (m_depth == m_open.size())
        m_open.emplace_back();
    m_open[m_depth++].assign(name);
    m_rootSeen = true;
    // Taken from the copy in m_open and not from the buffer, so the name outlasts a refill() and
    // is still there for the end of a self-closed tag.
    m_local = localName(std::string_view(m_open[m_depth - 1]));
    m_pos = std::size_t(p - m_buffer.data());
    if (selfClosed) {
        --m_depth;
        m_pendingEnd = true;
    }
    *token = StartElement;
    return Done;
}

XmlScanner::Scan XmlScanner::scanEndTag(const char *p, Token *token)
{
    const char *end = m_buffer.data() + m_end;
    const char *nameStop = nameEnd(p, end);
    const char *close = skipSpace(nameStop, end);
    // Covers both a name and trailing space that run to the end of the buffer.
    if (close == end)
        return NeedMore;
    if (*close != '>') {
        fail(QStringLiteral("Expected '>'."));
        return Failed;
    }
    const std::string_view name(p, std::size_t(nameStop - p));
    // Compares full names, prefix included, and the depth test comes first so that a stray end tag
    // does not index m_open below its start.
    if (m_depth == 0 || name != m_open[m_depth - 1]) {
        fail(QStringLiteral("Opening and ending tag mismatch."));
        return Failed;
    }
    --m_depth;
    // The entry just closed still holds its name until another start tag at this depth overwrites
    // it.
    m_local = localName(std::string_view(m_open[m_depth]));
    m_attributes.clear();
    m_pos = std::size_t(close + 1 - m_buffer.data());
    *token = EndElement;
    return Done;
}

// Matches the name as written, prefix included. With duplicates the first one wins, and *value is
// left alone when there is none.
bool XmlScanner::attribute(std::string_view name, std::string_view *value) const
{
    for (const Attribute &a : m_attributes) {
        if (a.name == name) {
            *value = a.value;
            return true;
        }
    }
    return false;
}

// Adds to out without clearing it. Call it before the next next(), as m_text points into the
// buffer.
bool XmlScanner::appendText(std::string &out)
{
    if (!m_textRaw)
        return decode(m_text, out, false);
    // A CDATA section: only its line ends change.
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] != '\r')
            out += m_text[i];
        else if (i + 1 == m_text.size() || m_text[i + 1] != '\n')
            out += '\n';
    }
    return true;
}

// Appends in with its entity and character references resolved and its line ends made
// "\n" (in an attribute value, white space made a space, as XML asks).
bool XmlScanner::decode(std::string_view in, std::string &out, bool attribute)
{
    std::size_t i = 0;
    const std::size_t n = in.size();
    while (i < n) {
        std::size_t run = i;
        while (run < n && in[run] != '&' && in[run] != '\r' && (!attribute || (in[run] != '\t' && in[run] != '\n')))
            ++run;
        out.append(in.data() + i, run - i);
        i = run;
        if (i == n)
            break;
        if (in[i] != '&') {
            // Steps over the '\r' of a "\r\n" so that the pair gives one character, not two.
            if (in[i] == '\r' && i + 1 < n && in[i + 1] == '\n')
                ++i;
            out += attribute ? ' ' : '\n';
            ++i;
            continue;
        }
        const std::size_t semi = in.find(';', i);
        // The longest useful reference, such as "&#x10FFFF;", has its ';' 9 bytes after the '&',
        // so a ';' more than 12 away belongs to other text.
        if (semi == std::string_view::npos || semi - i > 12) {
            fail(QStringLiteral("Unterminated entity reference."));
            return false;
        }
        const std::string_view entity = in.substr(i + 1, semi - i - 1);
        i = semi + 1;
        if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "amp")
            out += '&';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            char32_t c = 0;
            bool ok = !digits.empty();
            for (const char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                // Testing c before each step keeps it from overflowing: the largest value that
                // passes gives at most 0x10FFFFF after one more hex digit. "&#x41;" goes 4, then 4
                // * 16 + 1 = 65, the letter A.
                if (v < 0 || c > 0x10FFFF) {
                    ok = false;
                    break;
                }
                c = c * (hex ? 16 : 10) + char32_t(v);
            }
            // The characters XML allows; zero, surrogates, 0xFFFE and 0xFFFF are refused.
            const bool valid = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
                || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
            if (!ok || !valid) {
                fail(QStringLiteral("Invalid character reference."));
                return false;
            }
            // Appended as it is, so "&#10;" in an attribute value stays a line end while a literal
            // one becomes a space.
            appendUtf8(out, c);
        } else {
            fail(QStringLiteral("Entity '%1' not declared.")
                     .arg(QString::fromUtf8(entity.data(), qsizetype(entity.size()))));
            return false;
        }
    }
    return true;
}

// Call it right after a StartElement; it consumes everything up to and including the matching end
// tag. With children false a nested element is an error that stops the scanner; with true the
// nested texts are joined.
bool XmlScanner::readElementText(std::string &out, bool children)
{
    return readToEnd(&out, children);
}

// Text is passed over undecoded, so a bad reference in it goes unnoticed, while tags and
// attributes are still checked.
bool XmlScanner::skipElement()
{
    return readToEnd(nullptr, true);
}

bool XmlScanner::readToEnd(std::string *out, bool children)
{
    // Starts at 1 for the element already open. For "<is><t>a</t><t>b</t></is>" it goes 2, 1, 2,
    // 1, 0 and out gains "ab".
    for (int depth = 1;;) {
        switch (next()) {
        case Characters:
            if (out && !appendText(*out))
                return false;
            // Measures all of out, including what the caller had in it, after each piece is added.
            // m_textTooLong sets this failure apart from malformed input.
            if (out && out->size() > m_textLimit) {
                m_textTooLong = true;
                fail(QStringLiteral("A text holds more than %1 bytes.").arg(m_textLimit));
                return false;
            }
            break;
        case StartElement:
            if (!children) {
                fail(QStringLiteral("Expected character data."));
                return false;
            }
            ++depth;
            break;
        case EndElement:
            if (--depth == 0)
                return true;
            break;
        default:
            return false;
        }
    }
}

} // namespace xl
