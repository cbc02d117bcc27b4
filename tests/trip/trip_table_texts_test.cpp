// The sample table's texts: headings and units, signal cells, numbers in the regional format.
#include "trip_fixture.h"

namespace {

// Decodes the sample's raw bytes and wraps the result. The dereference expects decodeStateRecord
// to accept every Sample built in these tests.
TripSample decoded(const Sample& s) { return TripSample(*decodeStateRecord(s.b)); }

// Table row 0 holds the headings and row 1 the units. A column without a unit shows a single
// space, which is the default given to units.value below.
TEST(TripTableTexts, HeadingAndUnitRows)
{
    TripData data;
    const QStringList headings = {"lfd. Nr.", "v3", "v2", "v1", "v0", "vN", "vR", "UP", "DN", "ZP",
                                  "VZK", "IGBT", "BK", "SC", "BR", "TU", "Time", "Dist.", "KommB",
                                  "Fehler", "vIst", "vSoll", "i Ph.", "nMot", "a_Soll", "U", "I",
                                  "f-D", "f-s", "P", "UZK", "f-Clk", "cosphi"};
    // Keeps the heading list the same length as the columns, so the loop below reaches each
    // column.
    ASSERT_EQ(headings.size(), TripColumn::Count);
    for (int c = 0; c < TripColumn::Count; ++c)
        EXPECT_EQ(data.cellText(0, c), headings[c]) << c;
    const QMap<int, QString> units = {{TripColumn::Time, "sec."},   {TripColumn::Dist, "m"},
                                      {TripColumn::vIst, "m/s"},    {TripColumn::vSoll, "m/s"},
                                      {TripColumn::nMot, "1/min."}, {TripColumn::aSoll, "cm/s²"},
                                      {TripColumn::U, "V"},         {TripColumn::I, "A"},
                                      {TripColumn::fD, "Hz"},       {TripColumn::fs, "Hz"},
                                      {TripColumn::P, "kW"},        {TripColumn::UZK, "V"},
                                      {TripColumn::fClk, "Hz"}};
    for (int c = 0; c < TripColumn::Count; ++c)
        EXPECT_EQ(data.cellText(1, c), units.value(c, QStringLiteral(" "))) << c;
}

TEST(TripTableTexts, SignalCellsShowTheirLabelWhileTheirBitsSayOn)
{
    using namespace TripColumn;
    struct Row { const char* what; int s0, s1, s2; QList<int> on; };
    // The rows show the bit layout. In S0, 0x02 alone is v2 and 0x04 alone is v1, but both
    // together show neither. In S1 only 0x10 and 0x02 show anything (v3 and vR). In S2 the five
    // low bits cover IGBT to TU.
    const Row rows[] = {
        {"nothing but ZS", 0, 0, 0, {}},
        {"v2 alone", 0x02, 0, 0, {v2}},
        {"v1 alone", 0x04, 0, 0, {v1}},
        {"v2 and v1 together show neither", 0x06, 0, 0, {}},
        {"S0 the others", 0x01 | 0x08 | 0x10 | 0x20 | 0x40 | 0x80, 0, 0, {VZK, v0, vN, DN, UP, ZP}},
        {"S1", 0, 0x10 | 0x02, 0, {v3, vR}},
        {"S1 other bits", 0, 0xFF & ~0x12, 0, {}},
        {"S2", 0, 0, 0x1F, {IGBT, BK, SC, BR, TU}},
    };
    for (const Row& r : rows) {
        const TripSample s = decoded(Sample().s0(r.s0).s1(r.s1).s2(r.s2));
        // Walks every signal column, from v3 to TU.
        for (int c = v3; c <= TU; ++c) {
            QString expected;
            // IGBT is the one signal column that is never empty: it shows "ZS" while its bit is
            // off.
            if (c == IGBT)
                expected = r.on.contains(IGBT) ? QStringLiteral("IGBT") : QStringLiteral("ZS");
            else if (r.on.contains(c))
                expected = tripColumnHeading(c);
            // The second argument is the number shown in the Number column. It is 0 here and 7
            // below, which is why Number reads "7".
            EXPECT_EQ(s.cellText(c, 0), expected) << r.what << " column " << c;
            EXPECT_EQ(s.signalOn(c), r.on.contains(c)) << r.what << " column " << c;
        }
    }
}

TEST(TripTableTexts, NumbersTakeTheDecimalsTheyNeedInTheRegionalFormat)
{
    using namespace TripColumn;
    // The raw units follow from the rows: 12345 ms is 12.345 s, 1500 mm is 1.5 m, and vIst 523 is
    // 0.523 m/s. aSoll 15 and fs 15 are in tenths (1.5), and cosPhi 80 is in hundredths (0.8).
    // Trailing zeros are dropped except in P.
    const Sample sample = Sample()
                              .timeMs(12345).distanceMm(1500).byte(24, 200).byte(26, 17)
                              .vIst(523).vSoll(1500).phase(240).nMot(1440).aSoll(15).U(400)
                              .I(20).fD(49).fs(15).cosPhi(80).UZK(565).fClk(8000);
    const TripSample s = decoded(sample);
    struct Row { int column; const char* c; const char* german; };
    const Row rows[] = {
        {Number, "7", "7"},          {Time, "12.345", "12,345"}, {Dist, "1.5", "1,5"},
        {KommB, "200", "200"},       {Fehler, "17", "17"},       {vIst, "0.523", "0,523"},
        {vSoll, "1.5", "1,5"},       {Phase, "240", "240"},      {nMot, "1440", "1440"},
        {aSoll, "1.5", "1,5"},       {U, "400", "400"},          {I, "20", "20"},
        {fD, "49", "49"},            {fs, "1.5", "1,5"},         {UZK, "565", "565"},
        {fClk, "8000", "8000"},      {cosphi, "0.8", "0,8"},
        // √3 · 400 V · 20 A · 0.8 = 11.085 kW, always with two places
        {P, "11.09", "11,09"},
    };
    {
        // Scoped so that C's '.' separator applies only in this block. The guard below then
        // switches to the German ','.
        LocaleGuard c(QLocale::c());
        for (const Row& r : rows)
            EXPECT_EQ(s.cellText(r.column, 7), QString::fromUtf8(r.c)) << r.column;
    }
    LocaleGuard de(germanLocale());
    for (const Row& r : rows)
        EXPECT_EQ(s.cellText(r.column, 7), QString::fromUtf8(r.german)) << r.column;
}

TEST(TripTableTexts, SignedFieldsAndEdgeValues)
{
    LocaleGuard c(QLocale::c());
    using namespace TripColumn;
    struct Row { const char* what; Sample sample; int column; const char* text; };
    // vIst is a signed 16-bit value: 32768 reads as −32768, giving −32.768. vSoll stays unsigned.
    // fs 65526 is −10, giving −1; cosPhi 65461 is −75, giving −0.75; aSoll 65411 is −125, giving
    // −12.5. Power √3·400·10·(−0.5) = −3464 W, shown as −3.46 kW.
    const Row rows[] = {
        {"largest positive speed", Sample().vIst(32767), vIst, "32.767"},
        {"speed above 32767 is negative", Sample().vIst(32768), vIst, "-32.768"},
        {"set speed is unsigned", Sample().vSoll(65535), vSoll, "65.535"},
        {"negative slip", Sample().fs(65536 - 10), fs, "-1"},
        {"negative cos phi", Sample().cosPhi(65536 - 75), cosphi, "-0.75"},
        {"braking acceleration", Sample().aSoll(65536 - 125), aSoll, "-12.5"},
        {"no power", Sample().U(0).I(20).cosPhi(80), P, "0.00"},
        {"power fed back", Sample().U(400).I(10).cosPhi(65536 - 50), P, "-3.46"},
        {"zero time", Sample(), Time, "0"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(decoded(r.sample).cellText(r.column, 0), QString::fromUtf8(r.text)) << r.what;
}

TEST(TripTableTexts, TableRowsAreSamplesInRecordOrderAndNothingElse)
{
    TripData data;
    // Sample k appears at table row k + 2, after the heading and unit rows, and its Number is k.
    // Row 5 lies past the third sample, so it is empty. Row 1 is the unit row, so it is not a
    // sample.
    data.setTrip({decoded(Sample().vIst(100)), decoded(Sample().vIst(200)), decoded(Sample().vIst(300))},
                 QByteArray());
    LocaleGuard c(QLocale::c());
    EXPECT_EQ(data.cellText(2, TripColumn::Number), "0");
    EXPECT_EQ(data.cellText(4, TripColumn::Number), "2");
    EXPECT_EQ(data.cellText(3, TripColumn::vIst), "0.2");
    EXPECT_EQ(data.cellText(5, TripColumn::vIst), QString());
    EXPECT_FALSE(data.hasSampleRow(1));
    EXPECT_TRUE(data.hasSampleRow(4));
    EXPECT_FALSE(data.hasSampleRow(5));
    // Clearing removes the samples, but the heading row stays.
    data.clear();
    EXPECT_EQ(data.sampleCount(), 0);
    EXPECT_EQ(data.cellText(2, TripColumn::Number), QString());
    EXPECT_EQ(data.cellText(0, TripColumn::Number), "lfd. Nr.");
}

}  // namespace
