#include "onebit.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

void unpackBits(const QImage &bits, const QRect &area, QImage &out, QRgb off, QRgb on)
{
    const int w = area.width();
    for (int y = 0; y < area.height(); ++y) {
        const uchar *src = bits.constScanLine(area.y() + y) + (area.x() >> 3);
        auto *dst = reinterpret_cast<quint32 *>(out.scanLine(y));
        int x = 0;
#ifdef __SSE2__
        const __m128i low = _mm_setr_epi32(1, 2, 4, 8), high = _mm_setr_epi32(16, 32, 64, 128);
        const __m128i offs = _mm_set1_epi32(int(off)), ons = _mm_set1_epi32(int(on));
        for (; x + 8 <= w; x += 8) {
            const __m128i byte = _mm_set1_epi32(src[x >> 3]);
            const __m128i a = _mm_cmpeq_epi32(_mm_and_si128(byte, low), low);
            const __m128i b = _mm_cmpeq_epi32(_mm_and_si128(byte, high), high);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x),
                             _mm_or_si128(_mm_and_si128(a, ons), _mm_andnot_si128(a, offs)));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x + 4),
                             _mm_or_si128(_mm_and_si128(b, ons), _mm_andnot_si128(b, offs)));
        }
#endif
        for (; x < w; ++x)
            dst[x] = (src[x >> 3] >> (x & 7)) & 1 ? on : off;
    }
}

QImage unpackedPicture(const QImage &picture, const QRect &area)
{
    QImage out(area.size(), QImage::Format_RGB32);
    if (out.isNull() || picture.colorCount() < 2)
        return QImage();
    unpackBits(picture, area, out, picture.color(0), picture.color(1));
    return out;
}
