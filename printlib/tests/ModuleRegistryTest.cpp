/*
 * Exercises four parts of the print library: the registry that makes kits by name and dispatches
 * lists to them, the reader that keeps its own copy of an option list, the list that pairs objects
 * with actions, and the exported functions a host calls. Each test builds its own objects, so none
 * relies on another having run. The export test goes the host's way: a list is saved to bytes, the
 * bytes are wrapped in a stream of callbacks, and each export answers with a code. It also swaps
 * the message sink and has to put the former one back.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "DrukkorExports.h"
#include "Kits.h"
#include "MemoryStream.h"
#include "ModuleRegistry.h"
#include "OptionListReader.h"
#include "StyleList.h"
#include "UniErrors.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace module_registry_test {

using namespace drukkor;

namespace {

TEST(ModuleRegistry, MasterExistsFromTheStartAndOthersAreCreatedOnceOnFirstUse) {
    TModuleRegistry registry;
    ASSERT_EQ(registry.Modules().size(), 1u);
    EXPECT_EQ(registry.Modules()[0]->GetModuleName(), "Master");
    EXPECT_EQ(registry.FindModule("Master"), registry.ModuleMaster());

    // KPZ is asked for before Common, the reverse of their order in ModuleClassNames, so the
    // indexes checked below show that Modules() follows the order of creation.
    TCustomPrintModule* kpz = registry.FindModule("KPZ");
    ASSERT_NE(kpz, nullptr);
    TCustomPrintModule* common = registry.FindModule("Common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(registry.FindModule("KPZ"), kpz);
    // Master plus two new kits make 3; the repeated lookup of KPZ must not have added a fourth.
    ASSERT_EQ(registry.Modules().size(), 3u);
    EXPECT_EQ(registry.Modules()[1]->GetModuleName(), "KPZ");
    EXPECT_EQ(registry.Modules()[2]->GetModuleName(), "Common");
}

TEST(ModuleRegistry, KitNamesAreComparedWithCase) {
    TModuleRegistry registry;
    EXPECT_EQ(registry.FindModule("master"), nullptr);
    EXPECT_EQ(registry.FindModule("kpz"), nullptr);
    EXPECT_EQ(registry.FindModule(""), nullptr);
    // Three misses leave the count at 1: a failed lookup creates nothing.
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
    // The same childless item gives -2 here and -1 above, so the two dispatches have codes of
    // their own.
    EXPECT_EQ(registry.DispatchCreatePipelines(list, nullptr), -2);

    // ... and an item after it is still processed; its 0 does not replace the earlier code.
    TUniversalObject* common = list.NewItem(3, 0, 0, "Common");
    common->PrepareChildList()->NewItem(4, 0, 0, "Memo1");
    EXPECT_EQ(registry.DispatchAssignStaticValues(list), -1);
    EXPECT_EQ(registry.DispatchCreatePipelines(list, nullptr), -2);
    // Master and Common: dispatching creates a kit on first use just as FindModule does, and the
    // second dispatch reuses it.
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
    // Put in only to be lost: the copy stops at the top level, so Count() is 2 and Current arrives
    // without children.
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
    // Filled first, so that the second SetUniList has a copy to replace and a stale first object
    // would show.
    options.NewItem(1, 0, 0, "Current");
    reader.SetUniList(options);
    TUniversalList empty;
    reader.SetUniList(empty);
    ASSERT_NE(reader.UniList(), nullptr);
    EXPECT_EQ(reader.UniList()->Count(), 0);
    EXPECT_EQ(reader.UniObject(), nullptr);
}

}  // namespace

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
    // Captures a by reference and reads its log when run, not when added. In third place it sees
    // "12"; run between a's two actions it would see "1".
    styles.Add(&b, [&a](Target& t) { t.log += a.log; });
    EXPECT_EQ(styles.Count(), 3);
    styles.StyleAll();
    EXPECT_EQ(a.log, "12");
    EXPECT_EQ(b.log, "12");  // ran after both of a's actions
    styles.Clear();
    // Had any of a's pairs survived Clear, its log would now be longer than "12".
    styles.StyleAll();
    EXPECT_EQ(a.log, "12");
}

}  // namespace

namespace {

// The memory behind a DrukkorStream. The callbacks below get it as their untyped first argument
// and share its position.
struct Bytes {
    std::vector<uint8_t> data;
    int64_t pos = 0;
};
int64_t BPos(void* c) { return static_cast<Bytes*>(c)->pos; }
// The comma expression assigns first and then yields 0 as the callback's result.
int32_t BSetPos(void* c, int64_t p) { return static_cast<Bytes*>(c)->pos = p, 0; }
int64_t BSize(void* c) { return static_cast<int64_t>(static_cast<Bytes*>(c)->data.size()); }
int64_t BRead(void* c, void* out, int64_t n) {
    auto* b = static_cast<Bytes*>(c);
    const int64_t left = static_cast<int64_t>(b->data.size()) - b->pos;
    // Clamped at both ends: with 7 bytes, position 5 and n = 4, left is 2, so 2 bytes are read and
    // the next read returns 0. A position beyond the end makes left negative, which also reads
    // nothing.
    const int64_t k = std::max<int64_t>(0, std::min(n, left));
    if (k > 0) std::memcpy(out, b->data.data() + b->pos, static_cast<size_t>(k));
    b->pos += k;
    return k;
}
int64_t BWrite(void* c, const void* in, int64_t n) {
    auto* b = static_cast<Bytes*>(c);
    // Grows only if the write ends past the data: 3 bytes, position 2 and n = 4 give 6 bytes. An
    // overwrite in the middle keeps the length.
    if (b->data.size() < static_cast<size_t>(b->pos + n)) b->data.resize(static_cast<size_t>(b->pos + n));
    std::memcpy(b->data.data() + b->pos, in, static_cast<size_t>(n));
    b->pos += n;
    return n;
}
int32_t BTruncate(void* c, int64_t n) {
    // The position stays where it was, possibly beyond the new end; BRead then returns 0.
    return static_cast<Bytes*>(c)->data.resize(static_cast<size_t>(n)), 0;
}

// Nothing an export does reaches the framework's message sink: a host sees result codes only.
TEST(Exports, RefusedListsAreAnsweredByCodesAloneWithNothingReported) {
    std::vector<std::string> shown;
    const TUniListMessageSink previous = SetUniListMessageSink(
        [&shown](const std::string& msg, TMsgDlgType, unsigned, int) { return shown.push_back(msg), 0; });
    TUniversalList empty;
    TMemoryStream saved;
    // A saved empty list still is a list, which is what sets the first case apart from the last
    // one, with no bytes at all.
    ASSERT_TRUE(empty.SaveTo_ExternMemoryStream(saved, false, u"", 0));
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t options;
        int32_t values;
        int32_t pipelines;
    };
    const Case cases[] = {
        {ToByteVector(saved.Bytes()), -1, 0, 0},                          // an empty list
        {{'n', 'o', 't', ' ', 'a', ' ', 'l'}, -2, -2, -3},  // no list at all
        {{}, -2, -2, -3},                                   // an empty stream
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, shared by its three calls. Nothing here rewinds it between
        // them, so an export cannot count on finding the position at the start.
        Bytes b{c.bytes};
        DrukkorStream stream{&b, BPos, BSetPos, BSize, BRead, BWrite, BTruncate};
        EXPECT_EQ(ExportSetOptions(&stream), c.options);
        EXPECT_EQ(ExportAssignStaticValues(&stream), c.values);
        EXPECT_EQ(ExportCreatePipelines(&stream), c.pipelines);
    }
    SetUniListMessageSink(previous);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace

}  // namespace module_registry_test
