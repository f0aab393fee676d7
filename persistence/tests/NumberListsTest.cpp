/*
 * Exercises the integer and double lists, flat and two-dimensional: the exact bytes they save,
 * sorting, options, events, files and the refusal of damaged records. The fixtures gather messages
 * through an installed sink and put back the previous sink and the default switches when a test
 * ends. Table-driven cases hide the list type behind std::function, so one test body serves
 * several list classes. Expected bytes are written out by hand; a saved record begins with a tag
 * that the caller of LoadFrom_MemoryStream has to step over, while LoadFrom_File starts at the
 * file's own header.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "NumberLists.h"
#include "ScopedTempFolder.h"
#include "UniErrors.h"

namespace number_lists_test {

namespace fs = std::filesystem;

namespace {

// Builds a stream byte by byte, little-endian as stored.
struct Bytes {
    std::vector<uint8_t> v;
    // Returns the object itself for chaining. On a temporary Bytes{} the chain yields a reference
    // that dies with the full expression, so callers copy the result or its v at once.
    Bytes& u8(uint8_t x) {
        v.push_back(x);
        return *this;
    }
    Bytes& i32(int32_t x) { return raw(&x, sizeof x); }
    Bytes& f64(double x) { return raw(&x, sizeof x); }
    // Copies the value's memory as the host holds it, so i32 and f64 give the stored byte order on
    // a little-endian host.
    Bytes& raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        v.insert(v.end(), b, b + n);
        return *this;
    }
};

template <class L>
std::vector<uint8_t> Saved(L& list) {
    TMemoryStream m;
    // The true asks for pre-sizing of the stream; the result starts with the list's tag, as the
    // layouts below expect.
    list.SaveTo_MemoryStream(m, true);
    return ToByteVector(m.Bytes());
}

// Every test runs with a sink that collects the messages and with the default switches.
class CollectingSink {
  public:
    CollectingSink() {
        previous_ = SetUniListMessageSink([this](const std::string& msg, TMsgDlgType, unsigned, int) {
            messages.push_back(msg);
            // Answers every message as if OK had been pressed, so a test runs on without a dialog.
            return int(mrOk);
        });
    }
    ~CollectingSink() {
        SetUniListMessageSink(std::move(previous_));
        // A test that turns IndexMessages or ErrorMessages off would otherwise change the
        // behaviour seen by the tests after it.
        UniListSwitches() = TUniListSwitches{};
    }
    std::vector<std::string> messages;

  private:
    TUniListMessageSink previous_;
};

class NumberLists : public ::testing::Test, protected CollectingSink {};

// A folder of its own, removed afterwards.
class NumberListFiles : public NumberLists {
  protected:
    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    const TScopedTempFolder folder_{"ankorade-numberlists"};
    // Refers into folder_, so it has to stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir_ = folder_.Path();
};

// Adds through NewItem, so the list's options apply: a sorted list filled with 9, 1, 5, 5 holds 1,
// 5, 5, 9. Returning the list lets the call stand inside Saved().
TIntegerList& Fill(TIntegerList& list, std::initializer_list<int32_t> values) {
    for (int32_t v : values) list.NewItem(v);
    return list;
}

// ---- record layouts ------------------------------------------------------------------------

struct LayoutCase {
    std::string name;
    // Type-erased, so that cases for different list classes fit into one vector.
    std::function<std::vector<uint8_t>()> save;
    // Reads the record (tag skipped) into a fresh list and writes it again.
    std::function<std::vector<uint8_t>(TMemoryStream&)> reloadAndSave;
    std::vector<uint8_t> expected;
};
// GoogleTest finds this overload and prints the case name on failure instead of a dump of the
// struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

template <class L, class... Args>
std::function<std::vector<uint8_t>(TMemoryStream&)> Reload(Args... args) {
    // Captures the constructor arguments by value because the function outlives this call. The
    // two-dimensional cases pass 0 columns, so the right bytes on saving again show that the
    // column count came from the record.
    return [=](TMemoryStream& m) {
        L list(args...);
        EXPECT_TRUE(list.LoadFrom_MemoryStream(m));
        return Saved(list);
    };
}

class RecordLayout : public ::testing::TestWithParam<LayoutCase>, protected CollectingSink {};

TEST_P(RecordLayout, BytesAsStoredAndRoundTrip) {
    const LayoutCase& c = GetParam();
    const std::vector<uint8_t> written = c.save();
    EXPECT_EQ(written, c.expected);

    TMemoryStream m(written);
    m.SetPosition(1);  // the tag belongs to the caller
    EXPECT_EQ(c.reloadAndSave(m), c.expected);
    // The load must consume exactly its own record, or whatever is stored behind it would be read
    // from the wrong place.
    EXPECT_EQ(m.Remaining(), 0u);
    EXPECT_TRUE(messages.empty());
}

std::vector<LayoutCase> LayoutCases() {
    return {
        {"IntegerList_3_1_2_is_17_bytes",
         [] {
             TIntegerList l;
             // 1 tag byte, 4 for the count and 3 * 4 for the values make 17; the values keep their
             // order of insertion.
             return Saved(Fill(l, {3, 1, 2}));
         },
         Reload<TIntegerList>(), Bytes{}.u8(21).i32(3).i32(3).i32(1).i32(2).v},
        {"DoubleList_two_values",
         [] {
             TDoubleList l;
             l.NewItem(1.5);
             l.NewItem(-2.0);
             return Saved(l);
         },
         Reload<TDoubleList>(), Bytes{}.u8(24).i32(2).f64(1.5).f64(-2.0).v},
        {"IntegerDoubleList_entry_is_16_bytes_with_4_zero_bytes",
         [] {
             TIntegerDoubleList l;
             // The integer is followed by four zero bytes that bring the double to offset 8 of the
             // entry, so the record is 1 + 4 + 16 = 21 bytes.
             l.NewItem(7, 0.25);
             return Saved(l);
         },
         Reload<TIntegerDoubleList>(), Bytes{}.u8(23).i32(1).i32(7).i32(0).f64(0.25).v},
        {"DoubleList2D_two_columns_no_rows_is_11_bytes",
         [] {
             // The header is tag, column count, sorted flag, duplicates flag and row count: 1 + 4
             // + 1 + 1 + 4 = 11 bytes. The flags 0 and 1 are the defaults, unsorted with
             // duplicates allowed.
             TDoubleList2D l(2);
             return Saved(l);
         },
         Reload<TDoubleList2D>(0), Bytes{}.u8(25).i32(2).u8(0).u8(1).i32(0).v},
        {"IntegerList2D_sorted_rows_carry_their_own_tag",
         [] {
             TIntegerList2D l(2);
             l.SetSorted(true);
             TIntegerList row;
             Fill(row, {9, 1});
             l.NewItem(&row);
             // The list has taken a copy of row, so this change leaves the stored {9, 1} alone.
             // The second row {4, 1} then sorts in front of it, which is the order the expected
             // bytes show.
             row.SetItem(0, 4);
             l.NewItem(&row);
             return Saved(l);
         },
         Reload<TIntegerList2D>(0),
         Bytes{}.u8(22).i32(2).u8(1).u8(1).i32(2).u8(21).i32(2).i32(4).i32(1).u8(21).i32(2).i32(9).i32(1).v},
    };
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(NumberLists, RecordLayout, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(NumberLists, EmptyDoubleList2DReadsBackWithDefaultOptions) {
    TMemoryStream m(Bytes{}.u8(25).i32(2).u8(0).u8(1).i32(0).v);
    m.SetPosition(1);
    // Columns and both options start out different from what the record holds, so the checks can
    // pass only if the load replaces them.
    TDoubleList2D l(5);
    l.SetSorted(true);
    l.SetDuplicates(false);
    ASSERT_TRUE(l.LoadFrom_MemoryStream(m));
    EXPECT_EQ(l.ColCount(), 2);
    EXPECT_FALSE(l.Sorted());
    EXPECT_TRUE(l.Duplicates());
}

TEST_F(NumberLists, Sorted2DListReadBackIsSorted) {
    TIntegerList2D source(1);
    source.SetSorted(true);
    TMemoryStream m;
    // Saves without pre-sizing here; the sorted flag is written even though there are no rows.
    source.SaveTo_MemoryStream(m, false);
    m.SetPosition(1);
    TIntegerList2D fresh(1);
    ASSERT_TRUE(fresh.LoadFrom_MemoryStream(m));
    EXPECT_TRUE(fresh.Sorted());
}

TEST_F(NumberLists, PreSizingWritesInPlaceWithoutTrailingBytes) {
    TIntegerList l;
    Fill(l, {5, 6});
    TMemoryStream m;
    // A byte already in the stream shows that the record is placed behind it: 1 + (1 + 4 + 2 * 4)
    // = 14 bytes, with nothing left over from the pre-sizing.
    m.WriteValue<uint8_t>(0xEE);
    l.SaveTo_MemoryStream(m, true);
    EXPECT_EQ(m.Size(), 1u + 13u);
    EXPECT_EQ(l.GetSaveSize(), 13);
}

// ---- sorting and the options ---------------------------------------------------------------

struct SortCase {
    std::string name;
    std::vector<int32_t> input;
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class ShellSortOrder : public ::testing::TestWithParam<SortCase>, protected CollectingSink {};

TEST_P(ShellSortOrder, SortGivesAscendingOrder) {
    // The list stays unsorted while it is filled, so the order comes from the explicit Sort call
    // and not from NewItem.
    TIntegerList l;
    for (int32_t v : GetParam().input) l.NewItem(v);
    l.Sort();
    std::vector<int32_t> expected = GetParam().input;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(l.Values(), expected);
}

INSTANTIATE_TEST_SUITE_P(NumberLists, ShellSortOrder,
                         ::testing::ValuesIn(std::vector<SortCase>{
                             {"two_descending_gap_1", {2, 1}},
                             {"empty", {}},
                             {"one", {4}},
                             {"three_reversed", {3, 2, 1}},
                             {"seven_reversed", {7, 6, 5, 4, 3, 2, 1}},
                             {"mixed_with_equal_keys", {5, -1, 5, 0, 12, -7, 5, 3, 3}},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(NumberLists, DescendingSortsOfIntegerDoubleList) {
    TIntegerDoubleList l;
    // The doubles fall as the integers rise, so the two descending sorts give opposite orders: 3,
    // 2, 1 by integer, then 3.0, 2.0, 1.0 by double, which puts integer 1 first again.
    l.NewItem(1, 3.0);
    l.NewItem(3, 1.0);
    l.NewItem(2, 2.0);
    l.SortByIntegerValues(false);
    EXPECT_EQ(l.GetItem(0).IntValue, 3);
    EXPECT_EQ(l.GetItem(2).IntValue, 1);
    l.SortByDoubleValues(false);
    EXPECT_EQ(l.GetItem(0).DblValue, 3.0);
    EXPECT_EQ(l.GetItem(2).DblValue, 1.0);
}

TEST_F(NumberLists, CustomSortSwapsWhileProcSaysAfter) {
    TIntegerList l;
    Fill(l, {1, 3, 2});
    int calls = 0;
    // The callback answers whether a belongs after b, so a < b gives descending order. The last
    // argument is handed through to it unchanged as param, here to count the calls.
    l.CustomSort(
        [](int32_t a, int32_t b, void* param) {
            ++*static_cast<int*>(param);
            return a < b;  // descending
        },
        &calls);
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_GT(calls, 0);
}

TEST_F(NumberLists, SortedNewItemGoesAfterEqualKey) {
    TIntegerDoubleList l;
    l.SetSorted(true);
    l.NewItem(9, 0.9);
    l.NewItem(1, 0.1);
    l.NewItem(5, 0.5);
    // The list holds 1, 5, 9 at this point. The new 5 goes to index 2, behind the equal key, and
    // the doubles 0.5 and 5.5 tell the two apart.
    ASSERT_TRUE(l.NewItem(5, 5.5));
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.GetItem(1).DblValue, 0.5);
    EXPECT_EQ(l.GetItem(2).DblValue, 5.5);
    EXPECT_EQ(l.GetItem(3).IntValue, 9);

    TIntegerList ints;
    ints.SetSorted(true);
    Fill(ints, {9, 1, 5, 5});
    EXPECT_EQ(ints.Values(), (std::vector<int32_t>{1, 5, 5, 9}));
    // Turning duplicates off also removes the repeats already present, not just later ones; after
    // that NewItem(5) is refused.
    ints.SetDuplicates(false);
    EXPECT_EQ(ints.Values(), (std::vector<int32_t>{1, 5, 9}));
    EXPECT_FALSE(ints.NewItem(5));
}

TEST_F(NumberLists, SearchAndReplace) {
    TIntegerList l;
    Fill(l, {4, 1, 4});
    // Replacing a value by itself changes nothing and answers false, although 4 occurs twice. A
    // real replacement changes every occurrence, so the last call finds no 4 any more.
    EXPECT_FALSE(l.SearchAndReplace(4, 4));
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{4, 1, 4}));
    EXPECT_TRUE(l.SearchAndReplace(4, 7));
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{7, 1, 7}));
    EXPECT_FALSE(l.SearchAndReplace(4, 8));
}

TEST_F(NumberLists, DuplicatesFalseKeepsFirstOccurrences) {
    TIntegerList l;
    Fill(l, {2, 3, 2, 3});
    l.SetDuplicates(false);
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{2, 3}));

    TDoubleList2D rows(2);
    TDoubleList row;
    row.NewItem(1.0);
    row.NewItem(2.0);
    rows.NewItem(&row);
    rows.NewItem(&row);
    // Rows are compared as a whole: {1, 2}, {1, 2}, {1, 3} shrink to two rows. Offering {1, 3}
    // once more then gives nullptr instead of a row.
    row.SetItem(1, 3.0);
    rows.NewItem(&row);
    rows.SetDuplicates(false);
    EXPECT_EQ(rows.RowCount(), 2);
    EXPECT_EQ(rows.NewItem(&row), nullptr);
}

TEST_F(NumberLists, InsertOnSortedListIgnoresIndex) {
    TIntegerList l;
    l.SetSorted(true);
    Fill(l, {1, 5, 9});
    // Index 0 is overridden by the sort order and 7 lands at index 2; otherwise the list would no
    // longer be ascending.
    EXPECT_TRUE(l.Insert(0, 7));
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{1, 5, 7, 9}));

    TIntegerList unsorted;
    Fill(unsorted, {1, 5, 9});
    // An index equal to the count is allowed and appends; it gives no index message.
    EXPECT_TRUE(unsorted.Insert(3, 0));
    EXPECT_TRUE(unsorted.Insert(0, 7));
    EXPECT_EQ(unsorted.Values(), (std::vector<int32_t>{7, 1, 5, 9, 0}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(NumberLists, DeleteBeyondEndShowsIndexMessage) {
    TIntegerList l;
    Fill(l, {1, 2});
    // With two items the highest index is 1, so 2 is just out of range. The failed call leaves the
    // list unchanged.
    EXPECT_FALSE(l.Delete(2));
    EXPECT_EQ(l.Count(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 2, Maximal möglicher Wert: 1");
    // A read out of range gives 0 besides its message, so the result alone can't be told from a
    // stored 0.
    EXPECT_EQ(l.GetItem(5), 0);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(NumberLists, IndexFailureThrowsWithIndexMessagesOff) {
    // With this switch off an index failure is raised as an exception instead of going to the
    // sink.
    UniListSwitches().IndexMessages = false;
    TDoubleList l;
    EXPECT_THROW(l.Delete(0), EUniListIndexError);
}

TEST_F(NumberLists, MoveExchangeAndCapacity) {
    TIntegerList l;
    Fill(l, {0, 1, 2, 3});
    // The second argument is the item's final index: 0 is taken out and ends at index 3, and the
    // others move down.
    l.Move(0, 3);
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{1, 2, 3, 0}));
    l.Move(3, 1);
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{1, 0, 2, 3}));
    l.Exchange(0, 3);
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{3, 0, 2, 1}));
    EXPECT_FALSE(l.ReserveCapacity(0));
    // The amount is added to the current count: 4 items + 100 = 104. Zero is refused, and
    // ResetAllCapacity trims back to the 4 items.
    EXPECT_TRUE(l.ReserveCapacity(100));
    EXPECT_GE(l.Values().capacity(), 104u);
    l.ResetAllCapacity();
    EXPECT_EQ(l.Values().capacity(), 4u);
    // Remove takes a value and returns the index it had, here by chance the same number; -1 means
    // it was not found.
    EXPECT_EQ(l.Remove(2), 2);
    EXPECT_EQ(l.Remove(2), -1);
}

TEST_F(NumberLists, IntegerListEvents) {
    std::vector<std::string> log;  // outlives the list: its destructor still asks OnDeleting
    TIntegerList l;
    l.OnChange = [&](TIntegerList& s) { log.push_back("change count=" + std::to_string(s.Count())); };
    l.OnNewItem = [&](TIntegerList&, int i) { log.push_back("new " + std::to_string(i)); };
    l.OnDeleting = [&](TIntegerList&, int i, bool& allow) {
        log.push_back("deleting " + std::to_string(i));
        // Vetoes the deletion of index 0, which makes Delete(0) answer false without an OnChange.
        allow = i != 0;
    };
    l.NewItem(10);
    l.Insert(0, 20);
    EXPECT_FALSE(l.Delete(0));
    EXPECT_TRUE(l.Delete(1));
    l.SetItem(0, 20);  // same value: no change
    // The counts show the order of events: on adding, OnChange runs while the new item isn't
    // counted yet, and OnNewItem follows with its index. On deleting, OnDeleting comes first and
    // OnChange sees the reduced count.
    EXPECT_EQ(log, (std::vector<std::string>{"change count=0", "new 0", "change count=1", "new 0",
                                             "deleting 0", "deleting 1", "change count=1"}));
    log.clear();
    TIntegerList source;
    Fill(source, {1, 2});
    // OnDeleting is still called and refuses index 0, but the old 20 goes all the same: the list
    // equals the source afterwards. A veto does not hold items back here.
    l.Assign(&source);  // runs as loading: no OnChange
    EXPECT_EQ(log, (std::vector<std::string>{"deleting 0", "new 0", "new 1"}));
    EXPECT_EQ(l.ListStatus(), lsReady);
    EXPECT_TRUE(l.CompareList(&source));
}

// ---- two-dimensional lists -----------------------------------------------------------------

TEST_F(NumberLists, TwoDimensionalRowsAndOwnership) {
    TIntegerList2D l(2);
    TIntegerList shortRow;
    shortRow.NewItem(1);
    // A row whose length differs from the column count is refused with nullptr and a message, so
    // the rows keep one width.
    EXPECT_EQ(l.NewItem(&shortRow), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Das gegebene Listenelement hat nicht die richtige Länge! ( 2 Spalten sind erforderlich)");

    // Without an argument the list makes a row of zeros and returns a pointer to it. The list owns
    // the row; the test edits it in place.
    TIntegerList* zeros = l.NewItem();
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(zeros->Values(), (std::vector<int32_t>{0, 0}));
    zeros->SetItem(0, 8);
    zeros->SetItem(1, 4);
    // Pushes the first row to index 1. The pointer zeros stays good, because the row object itself
    // doesn't move, as IndexOfRow confirms below.
    TIntegerList* second = l.Insert(0);
    second->SetItem(0, 3);

    const std::vector<int32_t> wanted{8, 4};
    EXPECT_EQ(l.IndexOf_AllColValuesInOneRow(wanted), 1);
    EXPECT_EQ(l.IndexOfNumber(3, 0), 0);
    // Column 2 does not exist in a list of two columns; the search answers -1 without a message.
    EXPECT_EQ(l.IndexOfNumber(3, 2), -1);
    EXPECT_EQ(l.IndexOfRow(zeros), 1);
    EXPECT_TRUE(l.SearchAndReplace(4, 5, 1));
    l.DoSortAllItems(1);  // column 1: 0 then 5
    EXPECT_EQ(l.GetItem(0), second);

    // The removed row is handed to the caller, who now owns it: it is the same object as zeros,
    // with the 5 put in by SearchAndReplace.
    TDeletedRow<TIntegerList> handedOut = l.Delete(1);
    ASSERT_TRUE(handedOut);
    EXPECT_EQ(handedOut.Row.get(), zeros);
    EXPECT_EQ(handedOut.Row->Values(), (std::vector<int32_t>{8, 5}));
    EXPECT_TRUE(l.RemoveByNumber(3, 0));
    EXPECT_EQ(l.RowCount(), 0);
    EXPECT_FALSE(l.Delete(0));
    EXPECT_EQ(l.IndexOf_AllColValuesInOneRow(std::vector<int32_t>{1}), -1);  // empty list: no message
    EXPECT_EQ(messages.size(), 2u);                                          // the failed Delete only
}

TEST_F(NumberLists, DoubleList2DTakesIntegerNumbers) {
    TDoubleList2D l(1);
    l.NewItem()->SetItem(0, 2.0);
    l.NewItem()->SetItem(0, 2.5);
    // The integer 2 is compared as a number with the doubles, so it matches 2.0 and not 2.5.
    EXPECT_EQ(l.IndexOfNumber(2, 0), 0);
    EXPECT_TRUE(l.SearchAndReplace(2, 3, 0));
    EXPECT_EQ(l.GetItem(0)->GetItem(0), 3.0);

    TDoubleList2D copy(7);
    copy.SetSorted(true);
    // Assign takes over the single column in place of 7 but keeps the target sorted: the source
    // holds 3.0, 2.5 and the copy starts with 2.5.
    copy.Assign(&l);
    EXPECT_EQ(copy.ColCount(), 1);
    EXPECT_EQ(copy.GetItem(0)->GetItem(0), 2.5);
}

// ---- files ---------------------------------------------------------------------------------

TEST_F(NumberListFiles, IntegerListFileIs19Bytes) {
    TIntegerList l;
    Fill(l, {3, 1, 2});
    const std::string file = File("sub/list.int");  // the folder is created
    ASSERT_TRUE(l.SaveTo_File(file));
    TMemoryStream m;
    ASSERT_TRUE(m.LoadFromFile(file));
    // A file is a two-byte header, 1 and 0, followed by the same 17-byte record a stream gets, tag
    // included.
    EXPECT_EQ(m.Bytes(), Bytes{}.u8(1).u8(0).u8(21).i32(3).i32(3).i32(1).i32(2).v);

    TIntegerList back;
    // The 99 must be gone after loading: a file replaces the contents and does not add to them.
    Fill(back, {99});
    ASSERT_TRUE(back.LoadFrom_File(file));
    EXPECT_EQ(back.Values(), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(back.ListStatus(), lsReady);
    EXPECT_TRUE(messages.empty());
}

struct WrongFileCase {
    std::string name;
    uint8_t tag;  // a tag belonging to another list
    std::function<bool(const std::string&)> load;
    std::string text;
};
void PrintTo(const WrongFileCase& c, std::ostream* os) { *os << c.name; }

// NumberListFiles already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WrongFile : public NumberListFiles, public ::testing::WithParamInterface<WrongFileCase> {};

TEST_P(WrongFile, IsRefusedWithTheClassText) {
    const std::string file = File("other.lst");
    {
        // Writes the file header, the foreign tag and a zero count. The lengths are given because
        // the data contains zero bytes, and the temporary stream closes the file at the end of the
        // statement, before it is loaded.
        std::ofstream(file, std::ios::binary)
            .write("\x01\x00", 2)
            .put(char(GetParam().tag))
            .write("\0\0\0\0", 4);
    }
    EXPECT_FALSE(GetParam().load(file));
    EXPECT_EQ(messages, std::vector<std::string>{GetParam().text});
}

template <class L, class... Args>
std::function<bool(const std::string&)> FileLoader(Args... args) {
    return [=](const std::string& file) {
        L list(args...);
        return list.LoadFrom_File(file);
    };
}

INSTANTIATE_TEST_SUITE_P(
    NumberLists, WrongFile,
    ::testing::ValuesIn(std::vector<WrongFileCase>{
        {"IntegerList", 24, FileLoader<TIntegerList>(), "Diese Datei ist keine gültige Integerlist!"},
        {"IntegerList2D", 21, FileLoader<TIntegerList2D>(1), "Diese Datei ist keine gültige Integerlist2D!"},
        {"IntegerDoubleList", 21, FileLoader<TIntegerDoubleList>(),
         "Diese Datei ist keine gültige IntegerDoubleList!"},
        {"DoubleList", 23, FileLoader<TDoubleList>(), "Diese Datei ist keine gültige Doublelist!"},
        {"DoubleList2D", 22, FileLoader<TDoubleList2D>(1), "Diese Datei ist keine gültige Doublelist2D!"},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(NumberListFiles, SaveAndLoadRefusals) {
    TDoubleList l;
    l.NewItem(1.0);
    EXPECT_FALSE(l.SaveTo_File(""));
    const std::string readOnly = File("ro.lst");
    ASSERT_TRUE(l.SaveTo_File(readOnly));
    // Takes the write permission away from everyone, so the second save to the same path is
    // refused and the file is not overwritten.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(l.SaveTo_File(readOnly));
    const std::string missing = File("missing.lst");
    EXPECT_FALSE(l.LoadFrom_File(missing));
    EXPECT_EQ(l.Count(), 1);  // a missing file leaves the list alone
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Ein Dateiname muß mindestens aus einem Buchstaben bestehen!",
                            "Die Datei >" + readOnly +
                                "< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.",
                            "Die Datei >" + missing + "< wurde nicht gefunden!"}));

    // With messages off the same refusals become exceptions, whose type tells a failed save from a
    // failed load.
    UniListSwitches().ErrorMessages = false;
    EXPECT_THROW(l.SaveTo_File(""), EUniListWriteError);
    EXPECT_THROW(l.LoadFrom_File(missing), EUniListReadError);
}

// ---- records from outside: truncation and lying counts -------------------------------------

struct BadRecordCase {
    std::string name;
    std::vector<uint8_t> record;  // after the tag
    // Loads into a list that already holds something; returns the load result and what is left.
    std::function<std::pair<bool, int>(TMemoryStream&)> load;
    std::string text;
};
void PrintTo(const BadRecordCase& c, std::ostream* os) { *os << c.name; }

template <class L>
std::function<std::pair<bool, int>(TMemoryStream&)> Loader1D() {
    // One entry is put in first, so a remaining count of 0 shows that the failed load emptied the
    // list. The pair list needs its own branch because its NewItem takes two values.
    return [](TMemoryStream& m) {
        L list;
        if constexpr (std::is_same_v<L, TIntegerDoubleList>)
            list.NewItem(1, 1.0);
        else
            list.NewItem(1);
        const bool ok = list.LoadFrom_MemoryStream(m);
        return std::pair{ok, list.Count()};
    };
}

template <class L>
std::function<std::pair<bool, int>(TMemoryStream&)> Loader2D() {
    return [](TMemoryStream& m) {
        // Starts without rows, since a two-dimensional load refuses a filled list. The returned
        // row count shows whether rows read before the damage were left behind.
        L list(1);
        const bool ok = list.LoadFrom_MemoryStream(m);
        return std::pair{ok, list.RowCount()};
    };
}

// One text for each list class. The damaged-file tests further down expect them too, so a file
// with a broken record reports the same failure as a stream.
const char* const kIntText = "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten.";
const char* const kDblText = "Beim Laden des Memory-Streams der DoubleListe ist ein Fehler aufgetreten.";
const char* const kIntDblText =
    "Beim Laden des Memory-Streams der IntegerDoubleListe ist ein Fehler aufgetreten.";
const char* const kInt2DText = "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten.";
const char* const kDbl2DText = "Beim Laden des Memory-Streams der DoubleListe2D ist ein Fehler aufgetreten.";

std::vector<BadRecordCase> BadRecordCases() {
    const std::vector<uint8_t> tenBytes(10, 0);
    // Claims 2,147,483,647 entries with 10 bytes behind the count, enough for two integers. The
    // count has to be judged by the bytes left before memory is reserved for it.
    auto huge = [&] { return Bytes{}.i32(0x7FFFFFFF).raw(tenBytes.data(), tenBytes.size()).v; };
    // The records are broken at different depths: a count cut short, a negative count, a count too
    // large for the bytes left, an entry cut, or a damaged row inside an intact header.
    // IntegerList_last_entry_cut, for example, announces two entries and carries 5 and a single
    // byte.
    return {
        {"IntegerList_no_count", {1, 0}, Loader1D<TIntegerList>(), kIntText},
        {"IntegerList_negative_count", Bytes{}.i32(-1).v, Loader1D<TIntegerList>(), kIntText},
        {"IntegerList_huge_count_10_bytes_left", huge(), Loader1D<TIntegerList>(), kIntText},
        {"IntegerList_last_entry_cut", Bytes{}.i32(2).i32(5).u8(1).v, Loader1D<TIntegerList>(), kIntText},
        {"DoubleList_negative_count", Bytes{}.i32(-5).v, Loader1D<TDoubleList>(), kDblText},
        {"DoubleList_huge_count_10_bytes_left", huge(), Loader1D<TDoubleList>(), kDblText},
        {"DoubleList_entry_cut", Bytes{}.i32(1).i32(0).v, Loader1D<TDoubleList>(), kDblText},
        {"IntegerDoubleList_negative_count", Bytes{}.i32(INT32_MIN).v, Loader1D<TIntegerDoubleList>(),
         kIntDblText},
        {"IntegerDoubleList_huge_count_10_bytes_left", huge(), Loader1D<TIntegerDoubleList>(), kIntDblText},
        {"IntegerDoubleList_entry_without_double", Bytes{}.i32(1).i32(7).i32(0).v,
         Loader1D<TIntegerDoubleList>(), kIntDblText},
        {"IntegerList2D_header_cut", Bytes{}.i32(2).u8(0).v, Loader2D<TIntegerList2D>(), kInt2DText},
        {"IntegerList2D_negative_col_count", Bytes{}.i32(-2).u8(0).u8(1).i32(0).v, Loader2D<TIntegerList2D>(),
         kInt2DText},
        {"IntegerList2D_negative_row_count", Bytes{}.i32(2).u8(0).u8(1).i32(-1).v, Loader2D<TIntegerList2D>(),
         kInt2DText},
        {"IntegerList2D_huge_row_count_10_bytes_left",
         Bytes{}.i32(2).u8(0).u8(1).i32(0x7FFFFFFF).raw(tenBytes.data(), 10).v, Loader2D<TIntegerList2D>(),
         kInt2DText},
        {"IntegerList2D_row_with_huge_count",
         Bytes{}.i32(1).u8(0).u8(1).i32(1).u8(21).i32(0x7FFFFFFF).i32(1).v, Loader2D<TIntegerList2D>(),
         kInt2DText},
        {"IntegerList2D_second_row_missing", Bytes{}.i32(1).u8(0).u8(1).i32(2).u8(21).i32(1).i32(4).v,
         Loader2D<TIntegerList2D>(), kInt2DText},
        {"DoubleList2D_huge_row_count_10_bytes_left",
         Bytes{}.i32(2).u8(0).u8(1).i32(0x7FFFFFFF).raw(tenBytes.data(), 10).v, Loader2D<TDoubleList2D>(),
         kDbl2DText},
        {"DoubleList2D_row_entry_cut", Bytes{}.i32(1).u8(0).u8(1).i32(1).u8(24).i32(1).i32(0).v,
         Loader2D<TDoubleList2D>(), kDbl2DText},
    };
}

class BadRecord : public ::testing::TestWithParam<BadRecordCase>, protected CollectingSink {};

TEST_P(BadRecord, FailsCleanlyWithTheLoadText) {
    TMemoryStream m(GetParam().record);
    const auto [ok, left] = GetParam().load(m);
    EXPECT_FALSE(ok);
    EXPECT_EQ(left, 0);
    // Exactly one message, and that of the outermost list: a damaged row in a two-dimensional
    // record does not add the text of the row's class.
    EXPECT_EQ(messages, std::vector<std::string>{GetParam().text});
}

TEST_P(BadRecord, ThrowsReadErrorWithMessagesOff) {
    // Has to be set before the load runs; the fixture's destructor turns it on again for the next
    // case.
    UniListSwitches().ErrorMessages = false;
    TMemoryStream m(GetParam().record);
    EXPECT_THROW(GetParam().load(m), EUniListReadError);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(NumberLists, BadRecord, ::testing::ValuesIn(BadRecordCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(NumberLists, TwoDimensionalLoadNeedsAnEmptyList) {
    TIntegerList2D l(1);
    l.NewItem();
    // The header is sound, one column and no rows, so the refusal comes from the row already in
    // the list. That row is lost as well.
    TMemoryStream m(Bytes{}.i32(1).u8(0).u8(1).i32(0).v);
    EXPECT_FALSE(l.LoadFrom_MemoryStream(m));
    EXPECT_EQ(l.RowCount(), 0);
    EXPECT_EQ(messages, std::vector<std::string>{kInt2DText});
}

// A damaged file answers false and leaves the list as it was.
TEST_F(NumberListFiles, TruncatedFileAnswersFalseAndKeepsTheList) {
    // The file announces two entries and ends after the first, the 7. A failed load from a stream
    // empties a flat list, whereas the load from a file must keep 5 and 6.
    const std::string file = File("cut.lst");
    { std::ofstream(file, std::ios::binary).write("\x01\x00\x15\x02\x00\x00\x00\x07\x00\x00\x00", 11); }
    TIntegerList l;
    Fill(l, {5, 6});
    EXPECT_FALSE(l.LoadFrom_File(file));
    EXPECT_EQ(l.Values(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(messages, std::vector<std::string>{kIntText});
}

// 13 bytes claiming 2,147,483,647 columns and no row: the next NewItem would ask for 8 GiB.
TEST_F(NumberListFiles, ColumnCountBeyondTheBytesPresentIsDamage) {
    const std::string file = File("wide.lst");
    const Bytes bytes = Bytes{}.u8(1).u8(0).u8(tagIntegerList2D).i32(0x7FFFFFFF).u8(0).u8(1).i32(0);
    // The write below uses the literal length 13, so the size is checked first: 2 header bytes,
    // the tag, and 4 + 1 + 1 + 4 for the list header.
    ASSERT_EQ(bytes.v.size(), 13u);
    { std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.v.data()), 13); }
    TIntegerList2D l(2);
    l.NewItem();
    EXPECT_FALSE(l.LoadFrom_File(file));
    // Neither the column count from the file nor its empty set of rows may reach the list; both
    // old values stay.
    EXPECT_EQ(l.ColCount(), 2);
    EXPECT_EQ(l.RowCount(), 1);
    EXPECT_EQ(messages, std::vector<std::string>{kInt2DText});
}

// 257 columns and no row, with other bytes after the record: the column count is judged without
// them, so what loads saves into bytes that load again, alone or followed by anything.
TEST_F(NumberLists, AWideListWithoutRowsLoadsAgainAfterSaving) {
    // Runs once with nothing behind the record and once with 16 zero bytes. Neither would hold a
    // row of 257 integers, 1028 bytes, and both must load.
    for (const Bytes& after : {Bytes{}, Bytes{}.i32(0).i32(0).i32(0).i32(0)}) {
        Bytes record = Bytes{}.i32(257).u8(0).u8(1).i32(0);
        record.v.insert(record.v.end(), after.v.begin(), after.v.end());
        TMemoryStream m(record.v);
        TIntegerList2D loaded(0);
        ASSERT_TRUE(loaded.LoadFrom_MemoryStream(m));
        EXPECT_EQ(loaded.ColCount(), 257);

        TMemoryStream saved;
        // The saved record is 11 bytes and ends the stream, so the second load finds no bytes
        // behind it to measure 257 columns against.
        loaded.SaveTo_MemoryStream(saved, false);
        saved.SetPosition(1);  // past the tag, which the caller of LoadFrom_MemoryStream reads
        TIntegerList2D again(0);
        ASSERT_TRUE(again.LoadFrom_MemoryStream(saved));
        EXPECT_EQ(again.ColCount(), 257);
        EXPECT_EQ(again.RowCount(), 0);
    }
    EXPECT_TRUE(messages.empty());
}

// Beyond 65,536 columns a count is damage even when enough bytes follow to hold a row of them.
TEST_F(NumberLists, AColumnCountBeyondTheBoundIsDamageWhateverFollows) {
    Bytes record = Bytes{}.i32(65537).u8(0).u8(1).i32(0);
    // Adds 65,537 * 8 = 524,296 zero bytes, the doubles of one full row, so a check against the
    // bytes left would not refuse the count; the fixed bound has to.
    record.v.resize(record.v.size() + 65537 * 8);
    TMemoryStream m(record.v);
    TDoubleList2D l(0);
    EXPECT_FALSE(l.LoadFrom_MemoryStream(m));
    // The column count is untouched by the refused header.
    EXPECT_EQ(l.ColCount(), 0);
}

}  // namespace

}  // namespace number_lists_test
