/*
 * Checks how ShortCutToText turns a key code with modifier bits into text such as "Ctrl+N". The
 * key names and the platform's name callback are process-wide state, so the fixture sets both
 * before each case and clears them afterwards. The plain tests rely on that clearing to see the
 * built-in names.
 */
#include <gtest/gtest.h>

#include "MenuShortcutFix.h"

namespace menu_shortcut_fix_test {

namespace {

// Names as a module might give them, different from the built-in ones.
TKeyNames ModuleNames() {
    // Filled by position, so the order must follow the fields of TKeyNames. The modifier names
    // bring their own plus sign: "Strg+" and "N" give "Strg+N".
    return {"Rück",  "Tab", "Esc",    "Eingabe", "Leer",  "Bild auf", "Bild ab",   "Ende",  "Pos1",
            "Links", "Auf", "Rechts", "Ab",      "Einfg", "Entf",     "Umschalt+", "Strg+", "Alt+"};
}

struct ShortcutCase {
    const char* name;
    int shortcut;
    const char* text;
};

class ShortCutTextTest : public testing::TestWithParam<ShortcutCase> {
  protected:
    void SetUp() override {
        TMenuShortcutFix::SetShortcuts(ModuleNames());
        // Knows a single key and answers the rest with an empty string, which leaves 0xFF without
        // a name.
        SetPlatformKeyName([](int key) { return key == 0xBA ? std::string(";") : std::string(); });
    }
    void TearDown() override {
        TMenuShortcutFix::ClearShortcuts();
        SetPlatformKeyName(nullptr);
    }
};

TEST_P(ShortCutTextTest, BuildsModifiersThenKey) {
    EXPECT_EQ(ShortCutToText(GetParam().shortcut), GetParam().text);
}

// Modifiers come out as Shift, Ctrl, Alt however they were combined. Function keys count from 112,
// so 123 is F12 and 135 is F24. A key without a name gives no text at all, not a bare "Strg+".
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, ShortCutTextTest,
    testing::Values(ShortcutCase{"ctrl_letter", scCtrl | 'N', "Strg+N"},
                    ShortcutCase{"all_modifiers_in_order", scAlt | scShift | scCtrl | 'S',
                                 "Umschalt+Strg+Alt+S"},
                    ShortcutCase{"function_key_123", 123, "F12"},
                    ShortcutCase{"function_key_135", 135, "F24"}, ShortcutCase{"keypad_digit", 96 + 7, "7"},
                    ShortcutCase{"digit", '4', "4"}, ShortcutCase{"enter", 13, "Eingabe"},
                    ShortcutCase{"escape", 27, "Esc"}, ShortcutCase{"page_down", 34, "Bild ab"},
                    ShortcutCase{"arrow_down", 40, "Ab"}, ShortcutCase{"delete", 46, "Entf"},
                    ShortcutCase{"platform_name", 0xBA, ";"},
                    ShortcutCase{"no_name_no_text", scCtrl | 0xFF, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuShortcutFix, WithoutPlatformNamesPunctuationHasItsUsLabel) {
    EXPECT_EQ(ShortCutToText(scCtrl | 0xBC), "Ctrl+,");
    EXPECT_EQ(ShortCutToText(scCtrl | 0xE5), "");
}

TEST(MenuShortcutFix, BeforeAnyModuleAndAfterTheEndTheBuiltInNamesHold) {
    // Clears first so that the result does not depend on which tests ran before.
    TMenuShortcutFix::ClearShortcuts();
    EXPECT_FALSE(TMenuShortcutFix::HasShortcuts());
    EXPECT_EQ(ShortCutToText(scCtrl | 46), "Ctrl+Del");
    TMenuShortcutFix::SetShortcuts(ModuleNames());
    EXPECT_EQ(ShortCutToText(scCtrl | 46), "Strg+Entf");
    TMenuShortcutFix::ClearShortcuts();
    EXPECT_EQ(ShortCutToText(scCtrl | 46), "Ctrl+Del");
}

}  // namespace

}  // namespace menu_shortcut_fix_test
