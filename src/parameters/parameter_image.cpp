/*
 * Holds the 512 bytes with range-checked access, the modulo-256 sum and its check byte, and
 * conversion to and from QByteArray.
 */
#include "parameters/parameter_image.h"

#include "common/reporting.h"

std::uint8_t ParameterImage::at(int index) const
{
    if (index < 0 || index >= Size)
        throw AppError::subscriptOutOfRange();
    return bytes_[std::size_t(index)];
}

void ParameterImage::set(int index, std::uint8_t value)
{
    if (index < 0 || index >= Size)
        throw AppError::subscriptOutOfRange();
    bytes_[std::size_t(index)] = value;
}

int ParameterImage::sumMod256() const
{
    std::uint32_t s = 0;  // at most 512 * 255 = 130 560
    for (std::uint8_t b : bytes_)
        s += b;
    return int(s % 256);
}

std::uint8_t checkByteFor(const ParameterImage& image)
{
    std::uint32_t s = 0;
    for (int i = 0; i < ParameterImage::Size; ++i)
        if (i != ParameterImage::CheckByteIndex)
            s += image.bytes()[std::size_t(i)];
    // Other bytes summing to 1000: 1000 % 256 = 232, so the check byte is 24, and 1024 is 0 modulo
    // 256. A remainder of 0 gives 0, not 256.
    s %= 256;
    return std::uint8_t(s == 0 ? 0 : 256 - s);
}

void ParameterImage::setCheckByte() { bytes_[CheckByteIndex] = checkByteFor(*this); }

QByteArray ParameterImage::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), Size);
}

ParameterImage ParameterImage::fromBytes(const QByteArray& bytes, int from)
{
    ParameterImage img;
    for (int i = 0; i < Size; ++i) {
        const int src = from + i;
        // Source positions before 0 or past the array's end leave their bytes 0, so a short reply
        // yields a zero-padded image.
        if (src >= 0 && src < bytes.size())
            img.bytes_[std::size_t(i)] = std::uint8_t(bytes[src]);
    }
    return img;
}
