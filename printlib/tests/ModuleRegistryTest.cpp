#include <gtest/gtest.h>

#include "Kits.h"
#include "ModuleRegistry.h"
#include "OptionListReader.h"
#include "UniversalList.h"
#include "UniversalObject.h"

using namespace drukkor;

namespace {

TEST(ModuleRegistry, MasterExistsFromTheStartAndOthersAreCreatedOnceOnFirstUse) {
    TModuleRegistry registry;
    ASSERT_EQ(registry.Modules().size(), 1u);
    EXPECT_EQ(registry.Modules()[0]->GetModuleName(), "Master");
    EXPECT_EQ(registry.FindModule("Master"), registry.ModuleMaster());

    TCustomPrintModule* kpz = registry.FindModule("KPZ");
    ASSERT_NE(kpz, nullptr);
    TCustomPrintModule* common = registry.FindModule("Common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(registry.FindModule("KPZ"), kpz);
    ASSERT_EQ(registry.Modules().size(), 3u);
    EXPECT_EQ(registry.Modules()[1]->GetModuleName(), "KPZ");
    EXPECT_EQ(registry.Modules()[2]->GetModuleName(), "Common");
}

TEST(ModuleRegistry, KitNamesAreComparedWithCase) {
    TModuleRegistry registry;
    EXPECT_EQ(registry.FindModule("master"), nullptr);
    EXPECT_EQ(registry.FindModule("kpz"), nullptr);
    EXPECT_EQ(registry.FindModule(""), nullptr);
    EXPECT_EQ(registry.Modules().size(), 1u);
}

TEST(ModuleRegistry, ClassNamesInTheirFixedOrder) {
    EXPECT_EQ(TModuleRegistry::ModuleClassNames(), (std::vector<std::string>{"Master", "Common", "KPZ"}));
}

TEST(ModuleRegistry, DispatchSkipsUnknownKitsAndKeepsTheLastNonzeroResult) {
    TModuleRegistry registry;
    TUniversalList list;
    list.NewItem(1, 0, 0, "master");  // no kit of that spelling: skipped, no code
    EXPECT_EQ(registry.DispatchAssignStaticValues(list), 0);

    list.NewItem(2, 0, 0, "Master");  // no children: the kit answers -1 ...
    EXPECT_EQ(registry.DispatchAssignStaticValues(list), -1);
    EXPECT_EQ(registry.DispatchCreatePipelines(list, nullptr), -2);

    // ... and an item after it is still processed; its 0 does not replace the earlier code.
    TUniversalObject* common = list.NewItem(3, 0, 0, "Common");
    common->PrepareChildList()->NewItem(4, 0, 0, "Memo1");
    EXPECT_EQ(registry.DispatchAssignStaticValues(list), -1);
    EXPECT_EQ(registry.DispatchCreatePipelines(list, nullptr), -2);
    EXPECT_EQ(registry.Modules().size(), 2u);

    // A later nonzero code replaces an earlier one.
    TUniversalList reversed;
    reversed.NewItem(5, 0, 0, "Master");
    reversed.NewItem(6, 0, 0, "Common");
    EXPECT_EQ(registry.DispatchAssignStaticValues(reversed), -1);
}

TEST(OptionListReader, KeepsAOneLevelCopyAndItsFirstObject) {
    TOptionListReader reader;
    EXPECT_EQ(reader.UniList(), nullptr);
    EXPECT_EQ(reader.UniObject(), nullptr);

    TUniversalList options;
    TUniversalObject* first = options.NewItem(7, 0, 0, "Current");
    first->PrepareChildList()->NewItem(8, 0, 0, "Nested");
    options.NewItem(9, 0, 0, "Other");
    reader.SetUniList(options);
    ASSERT_NE(reader.UniList(), nullptr);
    EXPECT_EQ(reader.UniList()->Count(), 2);
    ASSERT_NE(reader.UniObject(), nullptr);
    EXPECT_NE(reader.UniObject(), first);  // a copy, not the host's object
    EXPECT_EQ(reader.UniObject()->Name(), "Current");
    EXPECT_TRUE(reader.UniObject()->ChildList() == nullptr || reader.UniObject()->ChildList()->Count() == 0);

    options.Clear();  // the copy does not depend on the list it came from
    EXPECT_EQ(reader.UniObject()->Name(), "Current");
}

TEST(OptionListReader, AnEmptyListLeavesAnEmptyCopyAndNoFirstObject) {
    TOptionListReader reader;
    TUniversalList options;
    options.NewItem(1, 0, 0, "Current");
    reader.SetUniList(options);
    TUniversalList empty;
    reader.SetUniList(empty);
    ASSERT_NE(reader.UniList(), nullptr);
    EXPECT_EQ(reader.UniList()->Count(), 0);
    EXPECT_EQ(reader.UniObject(), nullptr);
}

}  // namespace

#include "StyleList.h"

namespace {

TEST(StyleList, AppliesEveryCompletePairInOrderOfAddition) {
    struct Target {
        std::string log;
    };
    Target a, b;
    drukkor::TStyleList<Target> styles;
    styles.Add(&a, [](Target& t) { t.log += "1"; });
    styles.Add(nullptr, [](Target& t) { t.log += "x"; });  // no object: not stored
    styles.Add(&b, nullptr);                               // no action: not stored
    styles.Add(&a, [](Target& t) { t.log += "2"; });
    styles.Add(&b, [&a](Target& t) { t.log += a.log; });
    EXPECT_EQ(styles.Count(), 3);
    styles.StyleAll();
    EXPECT_EQ(a.log, "12");
    EXPECT_EQ(b.log, "12");  // ran after both of a's actions
    styles.Clear();
    styles.StyleAll();
    EXPECT_EQ(a.log, "12");
}

}  // namespace
