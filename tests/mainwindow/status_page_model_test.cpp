// The controller-status page's texts: kept by box number, found by number or by box name.
#include <gtest/gtest.h>

#include "mainwindow/status_page_model.h"

namespace {

// Records how often the model reports a change and the text it then holds for box 21.
struct Views : StatusPageView {
    int calls = 0;
    QString text21;
    void statusPageChanged(const StatusPageModel& model) override
    {
        ++calls;
        text21 = model.text(21);
    }
};

TEST(StatusPageModel, TextsByNumberAndByBoxName)
{
    StatusPageModel page;
    page.setText(1, "A");
    page.setText(21, "1,25 m");
    page.setText(21, "1,30 m");   // the later text replaces the earlier
    page.setText(40, "");

    // A box name is found only as 'Text' followed by the number written plainly; a leading zero,
    // another case, another prefix, a suffix or no number gives an empty text, as does a number
    // never set.
    const struct {
        const char* box;
        const char* text;
    } cases[] = {{"Text1", "A"},   {"Text21", "1,30 m"}, {"Text40", ""},  {"Text2", ""},
                 {"Text021", ""},  {"text21", ""},       {"Text", ""},    {"Label21", ""},
                 {"Text21x", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(page.text(QString::fromLatin1(c.box)), QString::fromUtf8(c.text)) << c.box;
    EXPECT_EQ(page.text(21), "1,30 m");
    EXPECT_EQ(page.text(3), "");
    EXPECT_EQ(StatusPageModel::box(21), "Text21");

    Views view;
    page.setView(&view);
    page.changed();
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(view.text21, "1,30 m");
    // With the view removed, changed() reaches nobody.
    page.setView(nullptr);
    page.changed();
    EXPECT_EQ(view.calls, 1);
}

}  // namespace
