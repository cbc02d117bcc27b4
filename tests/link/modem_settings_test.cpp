// The converter's modem strings page: leaving a box writes its field into the image, and the
// next write frame carries it with a correct check byte.
#include <gtest/gtest.h>

#include "link/modem_settings_page.h"
#include "parameters/change_tracker.h"
#include "parameters/param_fakes.h"
#include "support/link_fakes.h"
#include "support/qt_print.h"

namespace {

// The page writes into the set's image and reports edits to its change tracker. field() reads the
// 16 bytes of one string at its image offset.
struct ModemPageFixture : ParamFixture {
    ModemSettingsPage page{set.image(), set.changes()};

    QByteArray field(int base) const { return set.image().toByteArray().mid(base, 16); }
};

// One left box: which field, the text in it, and the 16 bytes expected in the image afterwards.
struct LeftBox {
    int field;
    QString text;
    QByteArray stored;
};

TEST_F(ModemPageFixture, LeavingABoxStoresItsField)
{
    load(sampleImage());
    // Texts are padded with blanks to 16 bytes and cut after 16. A 16-character text gets no
    // blank, and a character with no code-page byte is stored as '?'.
    const QList<LeftBox> cases{
        {1, QStringLiteral("ATDT"), QByteArray("ATDT            ")},
        {2, QString(), QByteArray(16, ' ')},
        {0, QStringLiteral("AT&F&C1&D2S0=1XY"), QByteArray("AT&F&C1&D2S0=1XY")},   // 16, no blank
        {2, QStringLiteral("Ä"), QByteArray("\xC4               ")},
        {2, QStringLiteral("0711 \u65E5"), QByteArray("0711 ?          ")},   // no code-page byte
        {1, QStringLiteral("ATDP0123456789012345"), QByteArray("ATDP012345678901")},   // cut
    };
    for (const LeftBox& c : cases) {
        page.boxLeft(c.field, c.text);
        // Offsets come from the page's own field table, so the loop does not repeat them.
        const int base = ModemSettingsPage::fields()[std::size_t(c.field)].offset;
        EXPECT_EQ(field(base), c.stored) << c.text.toStdString();
    }
    // The last case left field 1, and field 1 is stored at image offset 256.
    EXPECT_EQ(field(256), QByteArray("ATDP012345678901"));
}

TEST_F(ModemPageFixture, AnyLeaveCountsAsAnEditAndKeepsThePageVariables)
{
    // Field 1 is preloaded with ATDT padded to 16 and given a valid check byte, so loading starts
    // unchanged.
    ParameterImage img = sampleImage();
    for (int k = 0; k < 16; ++k)
        img.set(256 + k, std::uint8_t("ATDT            "[k]));
    img.setCheckByte();
    load(img);
    ASSERT_FALSE(ctx.state.sw.ParamSetChanged);
    EXPECT_EQ(ModemSettingsPage::boxText(set.model(), 1), QStringLiteral("ATDT"));

    // Leaving a box flags the set as changed and lights the blink even when the text is unchanged.
    page.boxLeft(1, QStringLiteral("ATDT"));   // unchanged text
    EXPECT_TRUE(ctx.state.sw.ParamSetChanged);
    EXPECT_TRUE(blink.on);

    page.boxLeft(1, QStringLiteral("ATDP"));
    // The model variable and the box text stay as loaded; only the image takes the new field.
    EXPECT_EQ(set.model().text(Var::ParModemDialString), QStringLiteral("ATDT            "));
    EXPECT_EQ(ModemSettingsPage::boxText(set.model(), 1), QStringLiteral("ATDT"));
}

TEST_F(ModemPageFixture, EditsGoOutWithTheNextWriteFrame)
{
    load(sampleImage());
    const QByteArray before = set.image().toByteArray();
    page.boxLeft(0, QStringLiteral("ATZ"));
    page.boxLeft(2, QStringLiteral("07111234567"));
    EXPECT_FALSE(set.image().sumValid());   // the check byte is set by the write, not here

    const std::optional<QByteArray> packed = set.Parameter_übernehmen();
    ASSERT_TRUE(packed);
    const QByteArray frame = *packed;
    // The frame is 4 header bytes plus the 512-byte image. Offsets 240, 256 and 272 therefore sit
    // at 244, 260 and 276 in the frame.
    ASSERT_EQ(frame.size(), 516);
    EXPECT_EQ(frame.mid(4 + 240, 16), QByteArray("ATZ             "));
    EXPECT_EQ(frame.mid(4 + 256, 16), before.mid(256, 16));   // untouched string as received
    EXPECT_EQ(frame.mid(4 + 272, 16), QByteArray("07111234567     "));
    // Packing sets the check byte that the edits left invalid.
    EXPECT_TRUE(ParameterImage::fromBytes(frame, 4).sumValid());
}

TEST_F(ModemPageFixture, UnknownBoxChangesNothing)
{
    // Indices 3 and -1 lie outside the three fields. They change neither the image nor the change
    // flag.
    load(sampleImage());
    const ParameterImage before = set.image();
    page.boxLeft(3, QStringLiteral("X"));
    page.boxLeft(-1, QStringLiteral("X"));
    EXPECT_EQ(set.image(), before);
    EXPECT_FALSE(ctx.state.sw.ParamSetChanged);
}

}  // namespace
