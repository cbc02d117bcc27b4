#pragma once
// The five conversion operations between the parameter image and values. Each catches its own
// failure (6 overflow, 9 index outside the image), reports it in a message box and returns
// normally with the result its contract names, so a caller sees a failure only in the result.
#include <QString>
#include <cstdint>

class ParameterImage;
class Reporter;

class ByteCodec {
public:
    ByteCodec(ParameterImage& image, Reporter& reporter) : image_(image), reporter_(reporter) {}

    // Unsigned little-endian field of width 1, 2 or 4 bytes (4 bytes as unsigned 32-bit);
    // any other width gives 0 without a message; a failure gives 0.
    std::int64_t CnvByte2Par(int index, int width);
    // One character per byte from first to last (Windows-1252); first > last gives "";
    // a failure gives "".
    QString CnvByte2String(int first, int last);
    // Width 1: the low 8 bits. Width 2: low byte, then the high byte, which must lie within
    // 0..255 (error 6 leaves the high byte as it was). Other widths write nothing.
    void CnvPar2Byte(std::int64_t value, int index, int width);
    // The text's characters from first to last, blanks where it has run out, cut at last.
    void CnvPar2String(const QString& text, int first, int last);
    // value / 2^bits truncated toward zero; 31 bits or more is error 6 and gives 0.
    std::int64_t ShiftRight(std::int64_t value, int bits);

private:
    void report(const char* operation, bool writing, int number, const QString& description);

    ParameterImage& image_;
    Reporter& reporter_;
};
