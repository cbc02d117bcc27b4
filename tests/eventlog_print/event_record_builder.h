#pragma once
// Event-log records byte by byte, for the tests: each field at its offset, little-endian, the
// rest zero.
#include <QByteArray>
#include <QList>
#include <cstdint>

struct EventRecordBuilder {
    std::uint8_t index = 0;
    std::uint8_t count = 1;
    std::uint16_t code = 0;
    std::uint16_t resets = 0;
    std::uint8_t block[6] = {};
    std::uint8_t stamp[4] = {0x47, 0xE1, 0xD2, 0x18};   // 2004-03-09 14:05:07
    std::uint16_t signalBits = 0;
    std::uint32_t tripMs = 0;
    std::uint16_t distanceMm = 0;

    EventRecordBuilder& at(int i, int n)
    {
        index = std::uint8_t(i);
        count = std::uint8_t(n);
        return *this;
    }
    // Trip-data layout: phase, set and actual speed in mm/s.
    EventRecordBuilder& tripData(std::uint16_t phase, std::uint16_t vSet, std::uint16_t vActual)
    {
        put16(block, 0, phase);
        put16(block, 2, vSet);
        put16(block, 4, vActual);
        return *this;
    }
    // Operating-hours layout: W units of 4 h, M ms.
    EventRecordBuilder& hours(std::uint16_t w, std::uint32_t m)
    {
        put16(block, 0, w);
        put16(block, 2, std::uint16_t(m & 0xFFFF));
        put16(block, 4, std::uint16_t(m >> 16));
        return *this;
    }
    EventRecordBuilder& packedStamp(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            stamp[i] = std::uint8_t(v >> (8 * i));
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray r(29, '\0');
        r[0] = '@';
        r[1] = 'E';
        r[2] = char(index);
        r[3] = char(count);
        set16(r, 5, code);
        set16(r, 7, resets);
        for (int i = 0; i < 6; ++i)
            r[9 + i] = char(block[i]);
        for (int i = 0; i < 4; ++i)
            r[15 + i] = char(stamp[i]);
        set16(r, 19, signalBits);
        set16(r, 23, std::uint16_t(tripMs & 0xFFFF));
        set16(r, 25, std::uint16_t(tripMs >> 16));
        set16(r, 27, distanceMm);
        return r;
    }

private:
    static void put16(std::uint8_t* b, int at, std::uint16_t v)
    {
        b[at] = std::uint8_t(v);
        b[at + 1] = std::uint8_t(v >> 8);
    }
    static void set16(QByteArray& b, int at, std::uint16_t v)
    {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    }
};

// A reply of `n` records from one pattern: record i carries index i, count n, reset counter
// 100 + i.
inline QByteArray eventReply(int n, EventRecordBuilder pattern = {})
{
    QByteArray r;
    for (int i = 0; i < n; ++i) {
        pattern.at(i, n);
        pattern.resets = std::uint16_t(100 + i);
        r += pattern.bytes();
    }
    return r;
}
