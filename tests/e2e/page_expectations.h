#pragma once
// What a parameter page shows against the set the converter holds.
#include <gtest/gtest.h>
#include <QCheckBox>

#include "pages/page_test_support.h"
#include "pages/ui/page_form.h"

// Every value pair and check box of the page shows its field as the image holds it; with
// offDesign, no bar may stand at its minimum, where the page put it before a set was loaded.
inline void expectPageShowsImage(PageForm* page, const ParameterImage& image,
                                 const ParameterModel& model, bool offDesign)
{
    for (ValuePair* pair : page->families().pairs()) {
        const FieldSpec& f = pair->field();
        const std::int64_t v = decodeValue(f, image, model);
        EXPECT_EQ(pair->box()->text(), displayText(f, v)) << f.var;
        EXPECT_EQ(pair->bar()->value(), barPosition(f, v)) << f.var;
        if (offDesign) {
            EXPECT_NE(pair->bar()->value(), f.min) << f.var << " is at its design value";
        }
    }
    for (CheckField* check : page->families().checks()) {
        const std::int64_t v = decodeValue(check->field(), image, model);
        EXPECT_EQ(check->box()->isChecked(), v == 1) << check->field().var;
    }
}
