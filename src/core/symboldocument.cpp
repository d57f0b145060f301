#include "symboldocument.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSvgRenderer>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define KELVANE_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVANE_ASAN_HEAP 1
#endif
#endif

#if defined(KELVANE_ASAN_HEAP)
// The sanitizer's allocator counts what it has handed out (declared here: not every
// compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#elif defined(__GLIBC__) && __GLIBC_PREREQ(2, 33)
#include <malloc.h>
#endif

namespace {

// The bytes the allocator has handed out and not taken back, or 0 where it cannot say.
qint64 heapBytesInUse()
{
#if defined(KELVANE_ASAN_HEAP)
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && __GLIBC_PREREQ(2, 33)
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

// The documents items hold, by the hash of the bytes they were drawn from. Never
// destroyed: the undo history, a static object, may let go of its items after every
// other static object is gone.
QHash<QByteArray, std::weak_ptr<SymbolDocument>> &documents()
{
    static auto *held = new QHash<QByteArray, std::weak_ptr<SymbolDocument>>;
    return *held;
}

} // namespace

std::shared_ptr<SymbolDocument> SymbolDocument::of(const QByteArray &svg, const QByteArray &source)
{
    const QByteArray hash = QCryptographicHash::hash(svg, QCryptographicHash::Sha1);
    auto &held = documents();
    if (const auto found = held.constFind(hash); found != held.constEnd()) {
        if (std::shared_ptr<SymbolDocument> document = found->lock())
            return document;
    }
    std::shared_ptr<SymbolDocument> document(new SymbolDocument(hash, source));
    // What the parse keeps is what the allocator holds more after it; another thread's
    // allocations in the meantime only make it seem larger.
    const qint64 before = heapBytesInUse();
    document->m_renderer = std::make_unique<QSvgRenderer>(svg);
    const qint64 parsed = std::max(heapBytesInUse() - before, estimatedParseBytes(svg));
    document->m_memory = parsed + source.size();
    held.insert(hash, document);
    return document;
}

SymbolDocument::SymbolDocument(const QByteArray &hash, const QByteArray &source)
    : m_hash(hash), m_source(source)
{
    quint64 bits = 0;
    std::memcpy(&bits, hash.constData(), sizeof bits);
    m_key = qint64(bits | (quint64(1) << 63));
}

SymbolDocument::~SymbolDocument()
{
    // A newer document of the same bytes may hold the place already.
    auto &held = documents();
    const auto found = held.constFind(m_hash);
    if (found != held.constEnd() && found->expired())
        held.erase(found);
}

bool SymbolDocument::isValid() const
{
    return m_renderer && m_renderer->isValid();
}

int SymbolDocument::count()
{
    const auto &held = documents();
    return int(std::count_if(held.cbegin(), held.cend(), [](const auto &document) { return !document.expired(); }));
}

qint64 SymbolDocument::estimatedParseBytes(const QByteArray &svg)
{
    constexpr qint64 NodeBytes = 200;
    qint64 elements = 0;
    const char *const end = svg.constEnd();
    for (const char *p = svg.constBegin(); p + 1 < end; ++p) {
        if (*p == '<' && std::isalpha(uchar(p[1])))
            ++elements;
    }
    return elements * NodeBytes;
}
