#include <gtest/gtest.h>

#include <memory>

#include "InputPanels.h"
#include "StandardPanels.h"

namespace standard_panels_test {

// Every kind must give a panel after registration, whether a real one or its place-holder.
TEST(StandardPanels, EveryKindGivesAPanelAfterRegistration) {
    RegisterStandardInputPanels();
    for (int k = static_cast<int>(TInputPanelKind::SchieneSchraube);
         k <= static_cast<int>(TInputPanelKind::GeneralBracket); ++k) {
        const auto kind = static_cast<TInputPanelKind>(k);
        std::unique_ptr<TfrmCustomEingabe> panel(MakeInputPanel(kind));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(PanelKindOf(panel.get()), kind);
    }
}

}  // namespace standard_panels_test
