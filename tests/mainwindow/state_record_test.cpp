/*
 * Checks that decodeStateRecord accepts a record of exactly 58 bytes only, and that it reads
 * little-endian fields at fixed offsets, some unsigned and some as signed two's complement.
 */
#include <gtest/gtest.h>

#include "common/state_record.h"
#include "status_test_support.h"

TEST(StateRecord, OnlyACompleteRecordDecodes)
{
    EXPECT_FALSE(decodeStateRecord(QByteArray(57, '\0')));
    EXPECT_FALSE(decodeStateRecord(QByteArray(59, '\0')));
    EXPECT_FALSE(decodeStateRecord(QByteArray()));
    EXPECT_TRUE(decodeStateRecord(QByteArray(58, '\0')));
}

TEST(StateRecord, FieldsAtTheirOffsets)
{
    StateBytes s;
    s.byte(2, 0x11).byte(3, 0x22).byte(4, 0x33).byte(5, 0x44);
    s.u32(6, 0x89ABCDEFu).u16(10, 0xFEDC).byte(24, 0x99).byte(26, 41);
    s.u16(30, 0xFFFF).byte(32, 225).u16(36, 1450).u16(38, 60000).u16(40, 0x8000);
    s.u16(42, 400).u16(44, 65535).u16(46, 50).u16(48, 65526).u16(50, 65535);
    s.u16(52, 565).u16(54, 16001).u16(56, 65486);
    const auto r = decodeStateRecord(s.b);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->S0, 0x11);
    EXPECT_EQ(r->S1, 0x22);
    EXPECT_EQ(r->S2, 0x33);
    EXPECT_EQ(r->S3, 0x44);
    EXPECT_EQ(r->timeMs, 0x89ABCDEFu);   // unsigned 32-bit
    EXPECT_EQ(r->distanceMm, 0xFEDC);
    EXPECT_EQ(r->commandByte, 0x99);
    EXPECT_EQ(r->faultCode, 41);
    EXPECT_EQ(r->actualSpeedMmS, -1);    // two's complement, as the trip table reads it
    EXPECT_EQ(r->phase, 225);
    EXPECT_EQ(r->motorSpeedRpm, 1450);
    EXPECT_EQ(r->setSpeedMmS, 60000);    // unsigned
    // 0x8000 read as signed gives -32768; in the same way 65526 gives -10 and 65486 gives -50
    // below.
    EXPECT_EQ(r->setAcceleration, -32768);
    EXPECT_EQ(r->motorVoltage, 400);
    EXPECT_EQ(r->motorCurrent, 65535);
    EXPECT_EQ(r->fieldFrequency, 50);
    EXPECT_EQ(r->slipFrequency, -10);
    EXPECT_EQ(r->motorPower, -1);
    EXPECT_EQ(r->dcLinkVoltage, 565);
    EXPECT_EQ(r->switchingFrequency, 16001);
    EXPECT_EQ(r->cosPhi, -50);
    // bit(n, k) reads bit k of Sn here: 0x11 has bit 0 set and bit 1 clear, and 0x33 has bit 5
    // set.
    EXPECT_TRUE(r->bit(0, 0));
    EXPECT_FALSE(r->bit(0, 1));
    EXPECT_TRUE(r->bit(2, 5));
}
