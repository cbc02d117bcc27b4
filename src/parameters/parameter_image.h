#pragma once
// The converter's parameter set as the program holds it: 512 bytes, little-endian unsigned
// fields of 1, 2 or 4 bytes, fixed-length texts padded with blanks, and a check byte (byte 4)
// that makes all bytes sum to 0 modulo 256.
#include <QByteArray>
#include <array>
#include <cstdint>

class ParameterImage {
public:
    static constexpr int Size = 512;
    static constexpr int CheckByteIndex = 4;

    // Throws AppError 9 for an index outside 0..511.
    std::uint8_t at(int index) const;
    void set(int index, std::uint8_t value);

    // Sum of all 512 bytes modulo 256; a valid image sums to 0.
    int sumMod256() const;
    bool sumValid() const { return sumMod256() == 0; }
    // Sets byte 4 so that the image sums to 0 modulo 256.
    void setCheckByte();

    QByteArray toByteArray() const;
    // Copies up to 512 bytes from `bytes` starting at `from`; missing bytes become 0.
    static ParameterImage fromBytes(const QByteArray& bytes, int from = 0);

    const std::array<std::uint8_t, Size>& bytes() const { return bytes_; }
    bool operator==(const ParameterImage&) const = default;

private:
    std::array<std::uint8_t, Size> bytes_{};
};

// The check byte that makes `bytes` (512 of them, byte 4 ignored) sum to 0 modulo 256.
std::uint8_t checkByteFor(const ParameterImage& image);
