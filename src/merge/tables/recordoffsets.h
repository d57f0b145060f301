#pragma once

#include <QtGlobal>

#include <cstring>
#include <memory>
#include <vector>

// The start positions of a file's records, appended in file order and read by number.
//
// Kept in chunks of 8192 positions. A chunk stores its first position whole and the
// others relative to it, each in the fewest bytes that hold the chunk's span: 2 bytes
// while the chunk's records lie within 64 KiB (short records, a file of empty lines),
// 4 bytes within 4 GiB, 8 beyond. A chunk widens (copying its at most 8192 entries) when a
// position no longer fits. Besides the entries, a chunk costs 24 bytes (under 0.01 byte a
// record). So a file of empty lines, or of records up to 8 bytes long on average, costs
// at most 2.01 bytes a record; records whose 8192 span less than 4 GiB at most 4.01.
// Growing never copies another chunk, and a lookup is one shift, one mask and one read
// of the chunk's width.
class RecordOffsets
{
public:
    void clear()
    {
        m_chunks.clear();
        m_size = 0;
    }

    void append(qint64 position)
    {
        const int slot = int(m_size & ChunkMask);
        if (slot == 0)
            m_chunks.push_back(Chunk(position));
        m_chunks.back().set(slot, position);
        ++m_size;
    }

    qint64 at(qint64 i) const { return m_chunks[size_t(i >> ChunkBits)].get(int(i & ChunkMask)); }
    qint64 last() const { return at(m_size - 1); }
    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // Memory held by the index, in bytes.
    qint64 memoryBytes() const
    {
        qint64 bytes = qint64(m_chunks.capacity()) * qint64(sizeof(Chunk));
        for (const Chunk &c : m_chunks)
            bytes += qint64(ChunkSize) * c.width;
        return bytes;
    }

private:
    static constexpr int ChunkBits = 13;
    static constexpr int ChunkSize = 1 << ChunkBits;
    static constexpr qint64 ChunkMask = ChunkSize - 1;

    struct Chunk
    {
        explicit Chunk(qint64 first) : base(first), width(2), bytes(new unsigned char[ChunkSize * 2]) {}

        qint64 get(int slot) const
        {
            const unsigned char *p = bytes.get() + slot * width;
            switch (width) {
            case 2: { quint16 v; std::memcpy(&v, p, 2); return base + v; }
            case 4: { quint32 v; std::memcpy(&v, p, 4); return base + v; }
            default: { qint64 v; std::memcpy(&v, p, 8); return base + v; }
            }
        }

        void set(int slot, qint64 position)
        {
            const quint64 delta = quint64(position - base);
            const int needed = delta <= 0xFFFFu ? 2 : delta <= 0xFFFFFFFFu ? 4 : 8;
            if (needed > width)
                widen(slot, needed);
            unsigned char *p = bytes.get() + slot * width;
            switch (width) {
            case 2: { const quint16 v = quint16(delta); std::memcpy(p, &v, 2); break; }
            case 4: { const quint32 v = quint32(delta); std::memcpy(p, &v, 4); break; }
            default: { const qint64 v = qint64(delta); std::memcpy(p, &v, 8); break; }
            }
        }

        // Moves the first `used` entries to a wider array.
        void widen(int used, int newWidth)
        {
            Chunk wider(base);
            wider.width = newWidth;
            wider.bytes.reset(new unsigned char[size_t(ChunkSize) * size_t(newWidth)]);
            for (int i = 0; i < used; ++i)
                wider.set(i, get(i));
            *this = std::move(wider);
        }

        qint64 base;
        int width; // bytes per entry: 2, 4 or 8
        std::unique_ptr<unsigned char[]> bytes;
    };

    std::vector<Chunk> m_chunks;
    qint64 m_size = 0;
};
