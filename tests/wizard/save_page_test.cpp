// Page 001a's offer to save the set: the result line the parameter-file save writes for each
// way it ends, "weiter" after either answer, and the reset of each entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "wizard_rig.h"

namespace {
// The result line expected when the answer is no, when the save dialog is cancelled, or when the
// chosen folder does not exist.
const QString NotSaved = QStringLiteral("Der Parametersatz wurde nicht gespeichert !");

// Builds the result line of a successful save, with the full path between "' " and " '" after a CR
// LF.
QString savedText(const QString& path)
{
    return QStringLiteral("Der Parametersatz wurde unter \r\n' ") + path
           + QStringLiteral(" ' gespeichert");
}

struct SavePageTest : ::testing::Test, WizardRig {
    QTemporaryDir dir;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A set must be accepted before the start, because the entry is refused while no parameter
        // set is loaded.
        acceptSet();
        flow.start();
        // Polling is switched off so that the later check that a yes turns it back on is
        // meaningful.
        st.sw.setPollingActive(false);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};
}

TEST_F(SavePageTest, ResultLineForEachWayTheAnswerEnds)
{
    enum class Answer { Yes, No };
    const struct {
        const char* name;
        Answer answer;
        QString chosen;            // the save dialog's answer ("" cancels)
        bool existing;             // the chosen file exists already
        MsgResult overwrite;       // the answer to the overwrite question
        bool lineIsSaved;
        bool lineUntouched;        // empty, as the entry left it
    } cases[] = {
        {"no", Answer::No, {}, false, MsgResult::Yes, false, false},
        {"yes, saved", Answer::Yes, "neu.ap4", false, MsgResult::Yes, true, false},
        {"yes, dialog cancelled", Answer::Yes, {}, false, MsgResult::Yes, false, false},
        {"yes, overwritten", Answer::Yes, "alt.ap4", true, MsgResult::Yes, true, false},
        {"yes, overwrite cancelled", Answer::Yes, "alt.ap4", true, MsgResult::Cancel, false, true},
        {"yes, folder missing", Answer::Yes, "fehlt/neu.ap4", false, MsgResult::Yes, false, false},
    };
    // Each case starts the flow again, which must empty the line and disable "weiter", and removes
    // both files so that only the overwrite cases find one.
    for (const auto& c : cases) {
        flow.start();
        ASSERT_TRUE(flow.savePage().resultText().isEmpty()) << c.name;
        ASSERT_FALSE(flow.savePage().forwardEnabled()) << c.name;
        QFile::remove(path("alt.ap4"));
        QFile::remove(path("neu.ap4"));
        if (c.existing) {
            QFile f(path("alt.ap4"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // An empty name stays an empty answer, which cancels the dialog; "fehlt/neu.ap4" points
        // into a folder that is never created.
        const QString chosen = c.chosen.isEmpty() ? QString() : dir.filePath(c.chosen);
        dialogs.answers = {chosen};
        reporter.boxes.clear();
        // The overwrite question is asked only when the chosen file already exists, so it is
        // answered only then.
        if (c.existing)
            reporter.answerNext(c.overwrite);
        // This is repeated in each round because a previous yes turned polling back on.
        st.sw.setPollingActive(false);

        if (c.answer == Answer::Yes)
            flow.savePage().yes();
        else
            flow.savePage().no();

        EXPECT_TRUE(flow.savePage().forwardEnabled()) << c.name;
        if (c.lineIsSaved) {
            EXPECT_EQ(flow.savePage().resultText(), savedText(chosen)) << c.name;
        } else if (c.lineUntouched) {
            EXPECT_TRUE(flow.savePage().resultText().isEmpty()) << c.name;
        } else {
            EXPECT_EQ(flow.savePage().resultText(), NotSaved) << c.name;
        }
        if (c.answer == Answer::Yes) {
            EXPECT_TRUE(st.sw.PollingActive) << c.name;   // the save resumes polling every way
        }
        if (c.lineIsSaved) {
            // The saved file holds 512 bytes whether it was new or replaced the 3-byte "old".
            EXPECT_EQ(QFileInfo(chosen).size(), 512) << c.name;
        }
        // The cancel ends the run so that the next round's start enters the wizard again.
        flow.cancel(FormName::Wizzard_001a);
    }
}

TEST_F(SavePageTest, TheNextEntryEmptiesTheLineAndDisablesWeiter)
{
    int changes = 0;
    flow.savePage().setChanged([&] { ++changes; });
    flow.savePage().no();
    EXPECT_EQ(changes, 1);
    flow.cancel(FormName::Wizzard_001a);
    flow.start();
    // At least one more change follows the re-entry's reset; the test does not fix how many the
    // cancel and the start add.
    EXPECT_GE(changes, 2);
    EXPECT_TRUE(flow.savePage().resultText().isEmpty());
    EXPECT_FALSE(flow.savePage().forwardEnabled());
}
