#include "windows1252.h"

#include <algorithm>
#include <iterator>

namespace Windows1252 {

namespace {

// The characters of bytes 0x80 to 0x9F; every other byte is the character of its own value.
constexpr char16_t upperControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code points ICU's converter leaves out rather than substitute: Unicode's default-ignorable
// characters that Windows-1252 has no byte for.
struct Range
{
    char32_t first;
    char32_t last;
};
constexpr Range ignorable[] = {
    {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isIgnorable(char32_t c)
{
    return std::any_of(std::begin(ignorable), std::end(ignorable),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// The byte of a code point, or none (-1).
int byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    const auto* found = std::find(std::begin(upperControls), std::end(upperControls), c);
    return found == std::end(upperControls) ? -1 : 0x80 + int(found - std::begin(upperControls));
}

} // namespace

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            c = QChar::surrogateToUcs4(char16_t(c), text[i].unicode());
        } else if (QChar::isSurrogate(c)) {
            bytes += substitute;
            continue;
        }
        if (const int byte = byteOf(c); byte >= 0)
            bytes += char(byte);
        else if (!isIgnorable(c))
            bytes += substitute;
    }
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? upperControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

} // namespace Windows1252
