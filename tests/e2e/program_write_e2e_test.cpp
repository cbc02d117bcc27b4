// Parameter writes through the whole program: a changed travel-curve value, a new serial number
// and a new password reach the simulator's image, confirmed by its transfer counter.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <set>

#include "common/win1252.h"
#include "mainwindow/ui/form_seriennummer.h"
#include "parameters/change_tracker.h"
#include "program_fixture.h"
#include "support/qt_print.h"

namespace {

const QString Confirmed = QStringLiteral("Parametersatz erfolgreich übertragen !");

// Image bytes a write rewrites by design whatever the pages hold: the check byte and the encoder
// pulses of the last trip (92-95, from the latest status record).
const std::set<int> RewrittenByDesign = {4, 92, 93, 94, 95};

std::set<int> differingBytes(const QByteArray& a, const QByteArray& b)
{
    std::set<int> d;
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            d.insert(i);
    return d;
}

QString joined(const std::set<int>& s)
{
    QStringList l;
    for (int i : s)
        l << QString::number(i);
    return l.join(' ');
}

class ProgramWriteE2E : public ProgramE2E {
protected:
    int confirmations() const { return boxesSaying(Confirmed); }
    // Waits for a stored frame, the confirmation box and the set read back.
    void expectConfirmedWrite(int storedBefore, int confirmationsBefore)
    {
        ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > storedBefore; }, 5000))
            << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
        ASSERT_TRUE(runUntil([&] { return confirmations() > confirmationsBefore; }, 6000))
            << boxTexts().toStdString() << sim.commands().join(' ').toStdString();
        ASSERT_TRUE(runUntil([&] { return sim.commands().count("AP?") >= 1; }, 3000))
            << sim.commands().join(' ').toStdString();
        EXPECT_EQ(sim.transferCounter(), std::uint8_t(sim.lastWriteFrame()[2]));
    }
};

TEST_F(ProgramWriteE2E, ChangedTravelCurveValueIsStoredConfirmedAndReadBack)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    // Let a status record arrive, so the counter and the pulse bytes are known.
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    // A first write of the set as loaded: every value the simulator holds lies within its
    // field's range, so only the bytes a write rewrites by design change.
    const QByteArray original = sim.image();
    sim.clearCommands();
    p->st.req.raise(Request::WriteParams);
    expectConfirmedWrite(0, 0);
    for (int i : differingBytes(original, sim.image()))
        EXPECT_TRUE(RewrittenByDesign.count(i)) << i;

    const QByteArray before = sim.image();
    const std::uint8_t counterBefore = sim.transferCounter();

    ParameterModel& model = p->params.model();
    const std::int64_t v0 = model.value(Var::ParSpeedV0);
    const std::int64_t changed = v0 == 250 ? 300 : 250;
    model.setValue(Var::ParSpeedV0, changed);
    ChangeTracker::wholeSetChanged(p->st.sw);
    sim.clearCommands();
    p->st.req.raise(Request::WriteParams);

    expectConfirmedWrite(1, 1);
    const QByteArray after = sim.image();
    EXPECT_NE(sim.transferCounter(), counterBefore);
    EXPECT_EQ(std::uint8_t(after[36]) | (std::uint8_t(after[37]) << 8), changed);
    std::set<int> diff = differingBytes(before, after);
    EXPECT_TRUE(diff.count(36) || diff.count(37)) << joined(diff).toStdString();
    diff.erase(36);
    diff.erase(37);
    for (int i : diff)
        EXPECT_TRUE(RewrittenByDesign.count(i)) << "byte " << i << " changed: "
                                                 << joined(diff).toStdString();
    EXPECT_EQ(sim.lastWriteFrame()[3], ' ');
    // The write frame and the set read back agree: the program holds what the converter holds.
    ASSERT_TRUE(runUntil([&] { return p->params.image().toByteArray() == sim.image(); }, 3000));
    EXPECT_EQ(model.value(Var::ParSpeedV0), changed);
    EXPECT_FALSE(p->st.sw.ParamSetChanged);
    EXPECT_EQ(p->frame.field(Fld::Text_Option1).background, p->st.colours.green);
}

TEST_F(ProgramWriteE2E, SerialNumberAndPasswordTakenOverReachTheImageWithOneMarkedFrame)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));

    // The new password, left in its box, goes with the next write.
    p->passwordPage.leaveNewBox(QStringLiteral("abcd"));
    EXPECT_EQ(p->passwordPage.newBoxText(), QStringLiteral("ABCD"));
    EXPECT_TRUE(p->changes.isBlinking());

    // The serial number typed on its page and taken over.
    p->frame.setShown(FormName::Seriennummer, true);
    auto* page = qobject_cast<Form_Seriennummer*>(
        p->mainWindow.registry().existing(FormName::Seriennummer));
    ASSERT_NE(page, nullptr);
    page->Text_Seriennummer()->setText(QStringLiteral("87654321"));
    page->Text_Seriennummer()->setModified(true);   // as typing leaves it
    sim.clearCommands();
    page->Command_Übernehmen()->click();

    expectConfirmedWrite(0, 0);
    QByteArray img = sim.image();
    EXPECT_EQ(img.mid(212, 8), QByteArray("87654321"));
    EXPECT_EQ(img.mid(220, 4), QByteArray("ABCD"));
    EXPECT_EQ(sim.lastWriteFrame()[3], '*');
    QStringList writes = sim.commands().filter(QStringLiteral("Ap<"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_TRUE(writes[0].contains(QStringLiteral("*> stored"))) << writes[0].toStdString();
    EXPECT_EQ(page->Text_Seriennummer()->text(), QStringLiteral("87654321"));

    // The next write carries a blank: the mark was used up by the one frame.
    sim.clearCommands();
    ChangeTracker::wholeSetChanged(p->st.sw);
    p->st.req.raise(Request::WriteParams);
    expectConfirmedWrite(1, 1);
    EXPECT_EQ(sim.lastWriteFrame()[3], ' ');
    writes = sim.commands().filter(QStringLiteral("Ap<"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_FALSE(writes[0].contains(QLatin1Char('*'))) << writes[0].toStdString();
    img = sim.image();
    EXPECT_EQ(img.mid(212, 8), QByteArray("87654321"));
    EXPECT_EQ(img.mid(220, 4), QByteArray("ABCD"));
    ASSERT_TRUE(runUntil([&] { return statusBox("Text_Seriennummer") == "SN: 87654321"; }, 3000))
        << statusBox("Text_Seriennummer").toStdString();
}

}
