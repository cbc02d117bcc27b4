/*
 * Converts between values and the parameter image's bytes. Each failure is caught where it happens
 * and shown in a message box whose title says whether a write ("übernehmen") or a read
 * ("aktualisieren") failed.
 */
#include "parameters/byte_codec.h"

#include "common/reporting.h"
#include "common/win1252.h"
#include "parameters/parameter_image.h"

void ByteCodec::report(const char* operation, bool writing, int number,
                       const QString& description)
{
    reporter_.show(failureText(QString::fromUtf8(operation), number, description),
                   writing ? QStringLiteral("Modul Parameter übernehmen")
                           : QStringLiteral("Modul Parameter aktualisieren"));
}

std::int64_t ByteCodec::CnvByte2Par(int index, int width)
{
    if (width != 1 && width != 2 && width != 4)
        return 0;
    try {
        std::int64_t v = 0;
        // Little-endian: the loop starts at the highest byte, so bytes 0x34, 0x12 at index and
        // index + 1 give 0x12 * 256 + 0x34 = 0x1234; four bytes fit in 64 bits without a sign.
        for (int i = width - 1; i >= 0; --i)
            v = v * 256 + image_.at(index + i);
        return v;
    } catch (const AppError& e) {
        report("CnvByte2Par", false, e.number(), e.description(reporter_.english()));
        return 0;
    }
}

QString ByteCodec::CnvByte2String(int first, int last)
{
    try {
        QByteArray bytes;
        for (int i = first; i <= last; ++i)
            bytes.append(char(image_.at(i)));
        return Win1252::decode(bytes);
    } catch (const AppError& e) {
        report("CnvByte2String", false, e.number(), e.description(reporter_.english()));
        return QString();
    }
}

void ByteCodec::CnvPar2Byte(std::int64_t value, int index, int width)
{
    try {
        if (width == 1) {
            // Width 1 only masks, so no width-1 write reports an overflow.
            image_.set(index, std::uint8_t(value & 0xFF));
        } else if (width == 2) {
            // The low byte is written before the high byte is checked: 70000 writes 0x70 and then
            // fails on a high part of 273, and -1 writes 0xFF before failing.
            image_.set(index, std::uint8_t(value & 0xFF));
            const std::int64_t high = ShiftRight(value, 8);
            if (value < 0 || high > 255)
                throw AppError::overflow();
            image_.set(index + 1, std::uint8_t(high));
        }
    } catch (const AppError& e) {
        report("CnvPar2Byte", true, e.number(), e.description(reporter_.english()));
    }
}

void ByteCodec::CnvPar2String(const QString& text, int first, int last)
{
    try {
        const QByteArray bytes = Win1252::encode(text);
        for (int i = first; i <= last; ++i) {
            const int k = i - first;
            // Bytes past the text are filled with blanks (32); bytes of the text beyond last are
            // dropped.
            image_.set(i, k < bytes.size() ? std::uint8_t(bytes[k]) : 32);
        }
    } catch (const AppError& e) {
        report("CnvPar2String", true, e.number(), e.description(reporter_.english()));
    }
}

std::int64_t ByteCodec::ShiftRight(std::int64_t value, int bits)
{
    // Shifts of 31 bits or more and negative shifts are refused; the shift itself is done in 64
    // bits.
    if (bits < 0 || bits >= 31) {
        const AppError e = AppError::overflow();
        report("ShiftRight", true, e.number(), e.description(reporter_.english()));
        return 0;
    }
    // Division, not an arithmetic shift: -300 with 8 bits gives -1 where a shift would give -2.
    return value / (std::int64_t(1) << bits);  // truncates toward zero
}
