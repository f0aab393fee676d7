/*
 * Builds small object trees by hand and checks how lists number, sort, search, move and release
 * their objects, and how single objects keep typed values. Objects enter a list through NewItem,
 * Add or Insert, and PrepareChildList opens the next level below an object. Automatic ids depend
 * on what the tree already holds, so the order of the steps in a test decides the numbers it
 * expects. The later tests work on short properties, reached by id through getters and setters
 * that return the property or null, and on the comparisons built on their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "ComparePredicates.h"
#include "MessageCollector.h"
#include "PropertyKinds.h"
#include "PropertyKindsCompound.h"
#include "PropertyLists.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"

namespace universal_list_test {

namespace {

// Reads one level only; the children of the listed objects are not visited.
std::vector<int32_t> SortOrders(const TUniversalList& list) {
    std::vector<int32_t> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.GetItem(i)->SortOrder());
    return out;
}

// Today's local date as a day number. The local calendar fields are passed to timegm as if they
// were UTC, which makes the seconds a whole multiple of 86400; mktime would bring the zone offset
// back in. Adding 25569 moves the origin from 1970-01-01 to 1899-12-30, so 1970-01-02 gives 1 +
// 25569 = 25570.
double Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::tm midnight = local;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    // Days since 1899-12-30 of the local calendar date.
    const int days_from_civil_1970 = static_cast<int>(timegm(&midnight) / 86400);
    return days_from_civil_1970 + 25569.0;
}

}  // namespace

TEST(UniversalList, NewIdsCountDownBelowTheSmallestInTheWholeTree) {
    TUniversalList top;
    TUniversalObject* a = top.NewItem(nullptr, 5, "X");
    // The first automatic id in an empty tree is -2, not -1, and the next lies one below the
    // smallest.
    EXPECT_EQ(a->ID(), -2);
    EXPECT_EQ(a->ID2(), 0);
    EXPECT_EQ(top.NewItem(nullptr, 5, "Y")->ID(), -3);

    // An id deep in the tree counts, also when the new object goes into a child list.
    a->PrepareChildList()->NewItem(-7, 0, 1, "deep");
    // The smallest id is -7, two levels down from the top list, so the new child gets -8 instead
    // of following its parent's -2.
    TUniversalObject* b = a->ChildList()->NewItem(nullptr, 9, "child");
    EXPECT_EQ(b->ID(), -8);
    EXPECT_EQ(b->ParentID(), -2);
}

TEST(UniversalList, FindNextFreeIdFollowsTheHighestId2) {
    TUniversalList top;
    top.NewItem(3, 0, 1, "a");
    top.NewItem(10, 1, 1, "b");
    top.NewItem(12, 1, 1, "c");
    int32_t id = 0;
    uint8_t id2 = 0;
    // Only ids with the highest ID2 count. With ID2 1 those are 10 and 12, so the next is 10 - 1 =
    // 9; the smaller 3 belongs to ID2 0 and is ignored.
    top.FindNextFreeID(id, id2);
    EXPECT_EQ(id, 9);
    EXPECT_EQ(id2, 1);
}

TEST(UniversalList, FindNextFreeIdMovesToTheNextId2WhenTheRangeIsUsedUp) {
    TUniversalList top;
    // Near the lower end of a 32-bit integer there is no room to count down, so numbering starts
    // again at -1 under ID2 1.
    top.NewItem(-2147483646, 0, 1, "last");
    int32_t id = 0;
    uint8_t id2 = 0;
    top.FindNextFreeID(id, id2);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(id2, 1);
}

// The same steps with and without a TAutoIDRun give the same ids: automatic ids at the top and
// deep in the tree, explicit ids below and above the smallest and of a higher ID2, an object
// removed or renumbered, an object with its own children moved in, the end of an ID2's range.
std::vector<std::pair<int32_t, uint8_t>> IdsOfSteps(bool inRun) {
    TUniversalList top;
    TUniversalObject* a = top.NewItem(nullptr, 1, "a");
    // The run starts after "a" has been created, so it must take account of an id given before it.
    // Declared after the list, it also ends before the list is destroyed.
    std::optional<TUniversalList::TAutoIDRun> run;
    if (inRun) run.emplace();
    std::vector<std::pair<int32_t, uint8_t>> ids;
    const auto note = [&](TUniversalObject* o) { ids.emplace_back(o->ID(), o->ID2()); };
    note(top.NewItem(nullptr, 1, "b"));
    TUniversalList* child = a->PrepareChildList();
    for (int k = 0; k < 3; ++k) note(child->NewItem(nullptr, 2, "c"));
    // Explicit ids steer the automatic ones only when they are smaller: after -40 and 7 the next
    // is -41.
    child->NewItem(-40, 0, 1, "explicit below");
    child->NewItem(7, 0, 1, "explicit above");
    note(top.NewItem(nullptr, 1, "d"));
    TUniversalObject* last = child->NewItem(nullptr, 2, "e");
    note(last);
    child->Delete(last->InternListIndex(), true);  // the smallest id is free again
    note(child->NewItem(nullptr, 2, "f"));
    // Renumbers "b" after the fact. The next id must be -501, so a run can't rely on the ids it
    // handed out itself.
    top.GetItem(1)->SetID(-500);
    note(top.NewItem(nullptr, 1, "g"));
    TUniversalObject* stray = new TUniversalObject(3, 0, 1, 0, 0, "stray", nullptr);
    // The child gets -900 while its parent is still outside the tree. Adding the parent brings the
    // whole branch in, and the next id has to be -901.
    stray->PrepareChildList()->NewItem(-900, 0, 1, "stray child");
    top.Add(stray, true);
    note(top.NewItem(nullptr, 1, "h"));
    // A higher ID2 takes over at once: the smallest id under ID2 2 is now 4, so the next is 3 with
    // ID2 2, however low the ids under ID2 0 are.
    child->NewItem(4, 2, 1, "higher id2");
    note(child->NewItem(nullptr, 2, "i"));
    child->NewItem(-2147483646, 2, 1, "end of the range");
    note(top.NewItem(nullptr, 1, "j"));
    note(top.NewItem(nullptr, 1, "k"));
    // Ids taken in turn from a child list's subtree and from the whole tree.
    note(child->NewItem(child, 2, "scoped"));
    note(top.NewItem(nullptr, 1, "l"));
    note(child->NewItem(child, 2, "scoped"));
    note(top.NewItem(nullptr, 1, "m"));
    return ids;
}

TEST(UniversalList, AutoIdRunGivesTheIdsOfTheWalk) {
    // Comparing both ways with each other isn't enough, since both could change alike; the list
    // worked out by hand fixes the actual values.
    const auto walked = IdsOfSteps(false);
    EXPECT_EQ(IdsOfSteps(true), walked);
    // The ids the walk gives, worked out by hand.
    const std::vector<std::pair<int32_t, uint8_t>> expected{
        {-3, 0}, {-4, 0}, {-5, 0}, {-6, 0}, {-41, 0}, {-42, 0}, {-42, 0}, {-501, 0}, {-901, 0}, {3, 2}, {-1, 3}, {-2, 3},
        {-1, 3}, {-3, 3}, {-2, 3}, {-4, 3}};
    EXPECT_EQ(walked, expected);
}

TEST(UniversalList, SortOrderSortSortsChildrenAndThisList) {
    TUniversalList top;
    for (int order : {3, 1, 2}) top.NewItem(nullptr, 1, "")->SetSortOrder(order);
    TUniversalList* children = top.GetItem(0)->PrepareChildList();
    for (int order : {9, 7, 8}) children->NewItem(nullptr, 1, "")->SetSortOrder(order);

    // The first flag asks for descending order, the second for sorting the children as well. The
    // object with order 3 moves from index 0 to 2 and takes its children along, so they are looked
    // up there.
    top.SortOrderSort(false, true);
    EXPECT_EQ(SortOrders(top), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(SortOrders(*top.GetItem(2)->ChildList()), (std::vector<int32_t>{7, 8, 9}));
    // Sorting moves objects, so the index each one is found under must be brought up to date with
    // its new place.
    for (int i = 0; i < top.Count(); ++i) EXPECT_EQ(top.IndexOfObject(top.GetItem(i)), i);

    top.SortOrderSort(true, false);
    EXPECT_EQ(SortOrders(top), (std::vector<int32_t>{3, 2, 1}));
}

TEST(UniversalList, DescendingAlphaSortSwapsEqualNames) {
    TUniversalList top;
    TUniversalObject* first = top.NewItem(1, 0, 1, "Same");
    TUniversalObject* second = top.NewItem(2, 0, 1, "Same");
    // A stable sort would leave id 1 in front. The descending sort puts id 2 first, so the
    // insertion order of equal names is not kept.
    top.AlphaSort(false, true);
    EXPECT_EQ(top.GetItem(0), second);
    EXPECT_EQ(top.GetItem(1), first);
}

TEST(UniversalList, UniqueNames) {
    TUniversalList top;
    EXPECT_EQ(top.FindName_AlsEindeutig("Pos", false, false, false), "Pos");
    // With the last flag set, a number is added even though "Pos" is still free.
    EXPECT_EQ(top.FindName_AlsEindeutig("Pos", false, false, true), "Pos1");
    top.NewItem(nullptr, 1, "Pos");
    top.GetItem(0)->PrepareChildList()->NewItem(nullptr, 1, "Pos1");
    // "Pos" is taken at the top and "Pos1" in a child list, so 2 is the first free number: names
    // count across the tree. The next call ignores case when comparing but keeps the spelling it
    // was given, and an empty name comes back empty.
    EXPECT_EQ(top.FindName_AlsEindeutig("Pos", false, false, false), "Pos2");
    EXPECT_EQ(top.FindName_AlsEindeutig("pos", false, true, false), "pos2");
    EXPECT_EQ(top.FindName_AlsEindeutig("", false, false, false), "");
}

TEST(UniversalList, SearchesAreDepthFirstPreOrder) {
    TUniversalList top;
    TUniversalObject* first = top.NewItem(nullptr, 1, "first");
    TUniversalObject* grandchild = first->PrepareChildList()
                                       ->NewItem(nullptr, 2, "child")
                                       ->PrepareChildList()
                                       ->NewItem(nullptr, 7, "gc");
    top.NewItem(nullptr, 7, "second");
    // The grandchild is found before "second", although it lies two levels deeper, because the
    // branch of "first" is searched to its end before the next top object. With the flag set, the
    // search stays on the top level.
    EXPECT_EQ(top.SearchObjectByTypID(7, false), grandchild);
    EXPECT_EQ(top.SearchObjectByTypID(7, true)->Name(), "second");
}

TEST(UniversalList, SearchShortPropertyByIdComparesTheTypeOnlyBelowTheTopWhenAsked) {
    TUniversalList top;
    TUniversalObject* a = top.NewItem(nullptr, 1, "a");
    // The value comes before the property id: this stores 11 under id 3.
    SetShortProp_LongInt(a, 11, 3);
    TUniversalObject* child = a->PrepareChildList()->NewItem(nullptr, 1, "child");
    SetShortProp_LongInt(child, 22, 4);

    // Object "a" is of type 1, yet a search for type 7 finds its property 3, because the top level
    // is not checked for type unless the last flag asks for it. Below the top the type counts even
    // without the flag, so property 4 is found for type 1 and not for type 7.
    EXPECT_NE(top.SearchShortPropertyByID(7, 3, false, false), nullptr);
    EXPECT_EQ(top.SearchShortPropertyByID(7, 3, false, true), nullptr);
    EXPECT_EQ(top.SearchShortPropertyByID(7, 4, false, false), nullptr);  // child is of type 1
    EXPECT_NE(top.SearchShortPropertyByID(1, 4, false, false), nullptr);
}

TEST(UniversalList, IndexChecksReportAndRefuse) {
    MessageCollector messages;
    TUniversalList top;
    top.NewItem(nullptr, 1, "a");
    // With one object the highest valid index is 0. The access returns null and leaves a message
    // naming that limit.
    EXPECT_EQ(top.GetItem(1), nullptr);
    EXPECT_TRUE(messages.Contains("Maximal m\xC3\xB6glicher Wert: 0"));

    auto* loose = new TUniversalObject(5, 0, 1, 0, 0, "loose", nullptr);
    // Index 2 would leave a gap after the single object, so it is refused and the same object can
    // be offered again.
    EXPECT_FALSE(top.Insert(2, loose));
    EXPECT_TRUE(top.Insert(1, loose));  // Count itself appends
    EXPECT_EQ(top.GetItem(1), loose);
    EXPECT_EQ(loose->ParentList(), nullptr);  // Insert does not re-parent
}

TEST(UniversalList, RemovalAndDestruction) {
    TUniversalList top;
    TUniversalObject* a = top.NewItem(nullptr, 1, "a");
    TUniversalObject* b = top.NewItem(nullptr, 1, "b");
    // The pointer a must not be used after this line. The list closes the gap, so b moves up to
    // index 0.
    a->Assign(nullptr, false, false, 0);  // destroys a and removes it
    ASSERT_EQ(top.Count(), 1);
    EXPECT_EQ(top.GetItem(0), b);
    b->Delete();
    EXPECT_EQ(top.Count(), 0);

    // A list that only borrowed objects forgets them without destroying them.
    TUniversalList owner;
    TUniversalObject* kept = owner.NewItem(nullptr, 1, "kept");
    TUniversalList borrower;
    // False adds the object without taking it over: its ParentList stays the owner.
    borrower.Add(kept, false);
    borrower.ClearListOnly();
    EXPECT_EQ(kept->ParentList(), &owner);
    EXPECT_EQ(owner.GetItem(0)->Name(), "kept");
}

TEST(UniversalList, CopyKeepsParentIdsAndMoveReplacesThem) {
    TUniversalList source;
    TUniversalObject* owner = source.NewItem(40, 0, 1, "owner");
    TUniversalObject* item = owner->PrepareChildList()->NewItem(nullptr, 2, "item");
    EXPECT_EQ(item->ParentID(), 40);

    TUniversalList target;
    TUniversalObject* newOwner = target.NewItem(50, 0, 1, "new owner");
    // The copy still names parent 40, although it now lies below object 50. Whoever copies between
    // parents can't read the place in the tree from ParentID.
    TUniversalObject* copy = newOwner->PrepareChildList()->CopyItem(item, true, true, 0);
    EXPECT_EQ(copy->ParentID(), 40);

    // The item leaves the source tree and enters the target tree, taking the new parent's id and
    // list and being marked as moved. It was the only child of its old owner, which therefore has
    // none left.
    ASSERT_TRUE(target.MoveObjectIntoOtherChildList(item, newOwner->ChildList()));
    EXPECT_EQ(item->ParentID(), 50);
    EXPECT_EQ(item->ParentList(), newOwner->ChildList());
    EXPECT_TRUE(item->Status_Moved());
    EXPECT_FALSE(owner->ChildsExists());
    EXPECT_TRUE(newOwner->ChildsExists());
}

TEST(UniversalList, NavigationWalksPreOrder) {
    TUniversalList top;
    TUniversalObject* a = top.NewItem(nullptr, 1, "a");
    TUniversalObject* a1 = a->PrepareChildList()->NewItem(nullptr, 1, "a1");
    TUniversalObject* a1x = a1->PrepareChildList()->NewItem(nullptr, 1, "a1x");
    TUniversalObject* b = top.NewItem(nullptr, 1, "b");

    EXPECT_EQ(a->GetNext(), a1);
    EXPECT_EQ(a1->GetNext(), a1x);
    // From the last leaf of a branch the walk climbs until it finds a next neighbour, here from
    // a1x past a1 and a to b. Backwards, b leads to the deepest last object of the branch before
    // it, not to a.
    EXPECT_EQ(a1x->GetNext(), b);
    EXPECT_EQ(b->GetNext(), nullptr);
    EXPECT_EQ(b->GetPrev(), a1x);
    EXPECT_EQ(a1->GetPrev(), a);
    EXPECT_EQ(a->GetPrev(), nullptr);
}

TEST(UniversalObject, NewObjectAndSetterMarks) {
    TUniversalObject o(1, 0, 1, 0, 0, "n", nullptr);
    EXPECT_TRUE(o.Status_Changed());
    EXPECT_DOUBLE_EQ(o.LastUpdate(), 36526.0);
    o.ResetStatus(false);
    // Setting this sort order on a fresh object leaves the mark unset, whereas SetName marks the
    // object as changed even when the name stays the same.
    o.SetSortOrder(0);
    EXPECT_FALSE(o.Status_Changed());
    o.SetName("n");
    EXPECT_TRUE(o.Status_Changed());
    o.ResetStatus(false);
    o.SetStatus_Deleted(true);
    EXPECT_TRUE(o.Status_Changed());
}

TEST(UniversalObject, TypedAccessorsAndKindClashes) {
    TUniversalObject o(1, 0, 1, 0, 0, "n", nullptr);
    // Starts at -1 so that the 0 written by a getter that finds nothing can be seen.
    double d = -1;
    EXPECT_EQ(GetShortProp_Double(&o, 7, d), nullptr);
    EXPECT_EQ(d, 0.0);

    ASSERT_NE(SetShortProp_Double(&o, 2.5, 7), nullptr);
    EXPECT_NE(GetShortProp_Double(&o, 7, d), nullptr);
    EXPECT_EQ(d, 2.5);

    ASSERT_NE(SetShortProp_LongInt(&o, 3, 8), nullptr);
    // An id belongs to the kind that first took it. The setter returns null and neither replaces
    // the integer 3 nor adds a second property under 8, so the count stays at 2.
    EXPECT_EQ(SetShortProp_Double(&o, 2.5, 8), nullptr);  // another kind holds the id
    int32_t i = 0;
    EXPECT_NE(GetShortProp_LongInt(&o, 8, i), nullptr);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(GetShortProp_Double(&o, 8, d), nullptr);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(o.ShortProps()->Count(), 2);
}

TEST(UniversalObject, GetterDefaultsForMissingIds) {
    TUniversalObject o(1, 0, 1, 0, 0, "n", nullptr);
    // The variables start with values other than the defaults, so the checks show that each getter
    // writes its result even when it returns null. The date is the exception: its default is the
    // current day.
    std::string text = "x";
    bool flag = true;
    uint8_t b = 9;
    int16_t s = 9;
    float f = 9;
    TDateTime date = 0;
    EXPECT_EQ(GetShortProp_Text(&o, 1, text), nullptr);
    EXPECT_EQ(GetShortProp_Boolean(&o, 1, flag), nullptr);
    EXPECT_EQ(GetShortProp_Byte(&o, 1, b), nullptr);
    EXPECT_EQ(GetShortProp_SmallInt(&o, 1, s), nullptr);
    EXPECT_EQ(GetShortProp_Single(&o, 1, f), nullptr);
    EXPECT_EQ(GetShortProp_Date(&o, 1, date), nullptr);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(flag);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(f, 0.0f);
    // The tolerance of one day allows for midnight passing between the getter's look at the clock
    // and this one. The next check wants a whole number, a date without a time of day.
    EXPECT_NEAR(date, Today(), 1.0);  // today, not 0
    EXPECT_EQ(date, std::floor(date));
}

TEST(UniversalObject, TextGetterReadsFixedLengthTextButSetterDoesNotWriteIt) {
    TUniversalObject o(1, 0, 1, 0, 0, "n", nullptr);
    // The static_cast relies on pkChar20 creating a TPr_CharN_Short; unlike a dynamic_cast it
    // would not notice another kind.
    auto* fixed = static_cast<TPr_CharN_Short*>(o.PreparePropertyListShort()->NewItem(nullptr, pkChar20));
    fixed->SetID(4);
    fixed->SetValue_CharN("abc");
    std::string text;
    EXPECT_EQ(GetShortProp_Text(&o, 4, text), fixed);
    EXPECT_EQ(text, "abc");
    // Reading is more lenient than writing: the setter sees fixed-length text as a different kind,
    // returns null and leaves "abc" in place.
    EXPECT_EQ(SetShortProp_Text(&o, "new", 4), nullptr);
    EXPECT_EQ(fixed->Value_CharN(), "abc");
}

TEST(UniversalObject, ImageGetterLendsTheStoredPictureAndSurvivesAStreamTrip) {
    TUniversalList list;
    TUniversalObject* o = list.NewItem(1, 0, 1, "n");
    const TUniPicture jpeg{gfJpeg, {0xFF, 0xD8, 0xFF, 0xD9}};
    ASSERT_NE(SetShortProp_Image(o, &jpeg, 2), nullptr);
    SetShortProp_Text(o, "caption", 3);
    SetShortProp_Image(o, nullptr, 4);  // an image property without a picture

    TMemoryStream stream;
    ASSERT_TRUE(list.SaveTo_ExternMemoryStream(stream, true, u"", 0));
    TUniversalList back;
    ASSERT_TRUE(back.LoadFrom_ExternMemoryStream(stream, u"", true));
    const TUniversalObject* r = back.GetItem(0);

    // The pointer is set to a real picture before each call, so finding null afterwards proves
    // that the getter cleared it.
    const TUniPicture* picture = &jpeg;
    TPr_Image_Short* property = GetShortProp_Image(r, 2, picture);
    ASSERT_NE(property, nullptr);
    ASSERT_NE(picture, nullptr);
    // The result points into the property itself, so it is good only as long as the property keeps
    // that picture.
    EXPECT_EQ(picture, property->Value_Image());  // lent, not copied
    EXPECT_EQ(picture->GraphicFormat, gfJpeg);
    EXPECT_EQ(picture->Bytes, jpeg.Bytes);

    picture = &jpeg;
    EXPECT_EQ(GetShortProp_Image(r, 3, picture), nullptr);  // a text, not a picture
    EXPECT_EQ(picture, nullptr);
    picture = &jpeg;
    EXPECT_EQ(GetShortProp_Image(r, 9, picture), nullptr);  // no such id
    EXPECT_EQ(picture, nullptr);
    picture = &jpeg;
    // Returned property and picture are two separate answers: a property with a null picture means
    // the id exists without content, while null for both means no image property was found.
    EXPECT_NE(GetShortProp_Image(r, 4, picture), nullptr);  // there, but holds no picture
    EXPECT_EQ(picture, nullptr);
    picture = &jpeg;
    EXPECT_EQ(GetShortProp_Image(nullptr, 2, picture), nullptr);
    EXPECT_EQ(picture, nullptr);
}

TEST(UniversalObject, AssignWithoutPropsStillReplacesReferences) {
    TUniversalObject source(1, 0, 1, 0, 0, "src", nullptr);
    source.SetRefs(std::make_unique<TPropertyList_Short>(&source));
    source.Refs()->NewItem(nullptr, pkLongInt)->SetID(5);
    SetShortProp_Double(&source, 1.5, 3);

    TUniversalObject target(2, 0, 1, 0, 0, "dst", nullptr);
    // With properties switched off, the name and the references still come over. ShortProps()
    // stays null, so not even an empty list is created for the values left out.
    target.Assign(&source, false, false, 0);
    ASSERT_NE(target.Refs(), nullptr);
    EXPECT_EQ(target.Refs()->Count(), 1);
    EXPECT_EQ(target.ShortProps(), nullptr);
    EXPECT_EQ(target.Name(), "src");
}

TEST(UniversalObject, EqualUpdateNumbersNeverCountAsNewer) {
    TUniversalObject source(1, 0, 1, 0, 0, "newer", nullptr);
    // Both sides have update number 5, and that outweighs the later date 40000 against 39000: the
    // name stays "old". The security value is taken over regardless, which sets the changed flag
    // together with the one saying that nothing else changed.
    source.SetUpdateNr(5);
    source.SetLastUpdate(40000);
    source.SetSecurityValue(77);
    TUniversalObject target(1, 0, 1, 0, 0, "old", nullptr);
    target.SetUpdateNr(5);
    target.SetLastUpdate(39000);

    bool changed = false, onlySecurity = false;
    target.Assign_OnlyNewerData(&source, true, false, false, false, false, false, changed, false,
                                onlySecurity);
    EXPECT_EQ(target.Name(), "old");
    EXPECT_EQ(target.SecurityValue(), 77);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(onlySecurity);
}

TEST(ComparePredicates, ThreeWayValueComparisonsByFamily) {
    TUniversalObject o(1, 0, 1, 0, 0, "n", nullptr);
    TPropertyObject_Short* a = SetShortProp_Double(&o, 1.5, 1);
    TPropertyObject_Short* b = SetShortProp_LongInt(&o, 2, 2);
    TPropertyObject_Short* t = SetShortProp_Text(&o, "b", 3);
    TPropertyObject_Short* u = SetShortProp_Text(&o, "a", 4);
    TPropertyObject_Short* f = SetShortProp_Boolean(&o, true, 5);
    bool comparable = false;
    // The double 1.5 against the integer 2 gives -1, and the descending form gives 1 for the same
    // pair.
    EXPECT_EQ(CompareShortValues(a, b, comparable), -1);  // numbers across kinds, as doubles
    EXPECT_TRUE(comparable);
    EXPECT_EQ(CompareShortValuesDescending(a, b, comparable), 1);
    EXPECT_EQ(CompareShortValues(t, u, comparable), 1);
    EXPECT_EQ(CompareShortValues(f, f, comparable), 0);
    // A result of 0 can mean equal or not comparable, so callers have to look at the flag before
    // they trust it.
    EXPECT_EQ(CompareShortValues(t, a, comparable), 0);
    EXPECT_FALSE(comparable);  // text against number has no comparison

    double running = 5;
    // Both helpers return whether they replaced the running value: 3 replaces 5, 4 doesn't replace
    // 3, and 9 then replaces 3 as the maximum.
    EXPECT_TRUE(KeepMinimum(3, running));
    EXPECT_FALSE(KeepMinimum(4, running));
    EXPECT_EQ(running, 3);
    EXPECT_TRUE(KeepMaximum(9, running));
    EXPECT_EQ(running, 9);
}

}  // namespace universal_list_test
