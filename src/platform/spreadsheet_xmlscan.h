#pragma once

// A small pull scanner for the XML of a workbook's sheet and shared-string parts: the
// elements and their texts, nothing more. It reads UTF-8 (or UTF-16 with a byte-order
// mark) from a device in large pieces and hands out views into its buffer, so scanning a
// cell allocates nothing; a long text comes in several pieces, so the buffer does not
// grow to hold it. It checks what a reader of these parts relies on: tags close in
// order, one root element, attributes quoted, entities known; it does not resolve
// namespaces (names are compared without their prefix) and refuses a document type
// declaration, which no workbook writer puts into these parts.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace xl {

class XmlScanner
{
public:
    enum Token { StartElement, EndElement, Characters, EndDocument, Invalid };

    // maxBuffer bounds the buffer, and so the longest text or tag: one that does not fit
    // ends the document early.
    XmlScanner(QIODevice *device, std::size_t maxBuffer);

    // The next start tag, end tag or text inside the root element. A self-closed element
    // comes as its start and its end; a text that runs past the buffer, as several. EndDocument after the root element has closed,
    // Invalid (for good) on a fault or a device that ends early.
    Token next();

    // The name of the current element, without its namespace prefix ("x:c" -> "c").
    std::string_view name() const { return m_local; }

    // The value of the current start element's attribute of that name (without a prefix),
    // its entities resolved; false when the element has none.
    bool attribute(std::string_view name, std::string_view *value) const;

    // Appends the current text, its entities resolved and line ends made "\n".
    bool appendText(std::string &out);

    // On a start element: appends every text inside it (of child elements too when
    // children is true, otherwise a child element is a fault) and stops on its end tag.
    // Fails, with textTooLong(), as soon as out holds more than the text limit.
    bool readElementText(std::string &out, bool children);
    void setTextLimit(std::size_t bytes) { m_textLimit = bytes; }
    bool textTooLong() const { return m_textTooLong; }
    // On a start element: stops on its end tag.
    bool skipElement();

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    qint64 lineNumber() const;

private:
    struct Attribute
    {
        std::string_view name;
        std::string_view value;
    };
    enum Scan { Done, NeedMore, Failed };

    Token fail(const QString &message);
    bool refill();
    Scan scanMarkup(Token *token);
    Scan scanStartTag(const char *p, Token *token);
    Scan scanEndTag(const char *p, Token *token);
    bool decode(std::string_view in, std::string &out, bool attribute);
    // Text appended to out (none when null) up to the end tag of the current element.
    bool readToEnd(std::string *out, bool children);
    void takeUtf16();

    QIODevice *m_device;
    std::size_t m_maxBuffer;
    std::string m_buffer;           // [0, m_end) holds unread bytes from m_pos on
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;           // the device has nothing more
    bool m_started = false;         // the first bytes were looked at (byte-order mark)
    qint64 m_lines = 0;             // line ends in the bytes already dropped

    std::vector<std::string> m_open; // names of the open elements, outer first
    std::size_t m_depth = 0;
    bool m_rootSeen = false;
    bool m_pendingEnd = false;      // a self-closed element still owes its end

    std::string_view m_local;
    std::string_view m_text;
    bool m_textRaw = false;         // a CDATA section: no entities
    std::vector<Attribute> m_attributes;
    std::string m_attributeText;    // attribute values whose entities were resolved
    std::size_t m_textLimit = std::string::npos;
    bool m_textTooLong = false;

    QString m_error;
};

} // namespace xl
