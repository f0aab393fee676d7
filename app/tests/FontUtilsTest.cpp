/*
 * Builds a small widget tree, gives the form and one label fonts of their own, and checks that
 * SetFontNameRecursive on the form changes the typeface below it but neither the form nor the
 * label's size and weight.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QWidget>

#include "FontUtils.h"

namespace font_utils_test {

TEST(FontUtils, EveryOwnedWidgetDownTheTreeTakesTheTypefaceAndKeepsItsSize) {
    QWidget form;
    QFont formFont = form.font();
    formFont.setFamily("Serif");
    form.setFont(formFont);
    auto* panel = new QWidget(&form);
    auto* label = new QLabel("x", panel);
    QFont big = label->font();
    big.setPointSize(17);
    big.setBold(true);
    label->setFont(big);
    // The view creates its header itself, so the header checks a widget the test never made.
    auto* tree = new QTreeView(panel);

    SetFontNameRecursive(&form, "DejaVu Sans");

    EXPECT_EQ(form.font().family(), "Serif");  // the component itself is left alone
    for (QWidget* w : {panel, static_cast<QWidget*>(label), static_cast<QWidget*>(tree),
                       static_cast<QWidget*>(tree->header())})
        EXPECT_EQ(w->font().family(), "DejaVu Sans") << w->metaObject()->className();
    EXPECT_EQ(label->font().pointSize(), 17);
    EXPECT_TRUE(label->font().bold());
}

}  // namespace font_utils_test
