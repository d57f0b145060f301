#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// The start positions of a file's records, appended in file order and read by number.
// Kept in fixed-size chunks: growing never copies what is stored, the index costs
// 8 bytes per record (plus the last chunk's unused tail), and a lookup is one shift
// and one mask.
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
        const qint64 slot = m_size & ChunkMask;
        if (slot == 0)
            m_chunks.emplace_back(new qint64[ChunkSize]);
        m_chunks.back()[slot] = position;
        ++m_size;
    }

    qint64 at(qint64 i) const { return m_chunks[size_t(i >> ChunkBits)][i & ChunkMask]; }
    qint64 last() const { return at(m_size - 1); }
    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // Memory held by the index, in bytes.
    qint64 memoryBytes() const
    {
        return qint64(m_chunks.capacity()) * qint64(sizeof(m_chunks[0]))
            + qint64(m_chunks.size()) * ChunkSize * qint64(sizeof(qint64));
    }

private:
    static constexpr int ChunkBits = 13; // 8192 positions, 64 KiB a chunk
    static constexpr qint64 ChunkSize = qint64(1) << ChunkBits;
    static constexpr qint64 ChunkMask = ChunkSize - 1;

    std::vector<std::unique_ptr<qint64[]>> m_chunks;
    qint64 m_size = 0;
};
