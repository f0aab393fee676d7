/*
 * Exercises TPoint3DList as a growable array of points, from capacity growth and editing to
 * searching, extents, streaming and in-place transformation. Each test builds a small list and
 * reads it back. Indices outside the list are refused with false, ignored, or answered with
 * NullPoint3D, depending on the method. An empty list has defined answers too, which callers have
 * to recognise before they use them as real coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MemoryStream.h"
#include "Point3DList.h"

namespace point3_d_list_test {

namespace {

// The default tolerance of zero asks for exact equality; tests whose results are rounded pass
// their own.
void ExpectListPoint(const TPoint3D& expected, const TPoint3D& actual, double tol = 0.0) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

TEST(Point3DList, CapacityGrowsByFourSixteenAndAQuarter) {
    TPoint3DList list;
    std::vector<int> capacities;
    for (int i = 0; i < 100; ++i) {
        const int before = list.Capacity();
        ASSERT_TRUE(list.Add({double(i), 0, 0}));
        if (list.Capacity() != before) capacities.push_back(list.Capacity());
    }
    // Growth is 4 up to a capacity of 8, then 16 up to 60, then a quarter rounded down: 76 + 19 =
    // 95 and 95 + 23 = 118, which holds all 100 points.
    EXPECT_EQ((std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}), capacities);
    EXPECT_EQ(100, list.Count());
    ExpectListPoint({99, 0, 0}, list.Last());
}

TEST(Point3DList, CapacityNeverShrinksAndClearReleases) {
    TPoint3DList list;
    list.SetCapacity(50);
    // A request below the current capacity has no effect; Clear is what brings it back to 0.
    list.SetCapacity(10);
    EXPECT_EQ(50, list.Capacity());
    list.Add({1, 2, 3});
    list.Clear();
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(0, list.Capacity());
}

TEST(Point3DList, InsertAtCountAppendsBeyondIsRefused) {
    TPoint3DList list;
    list.Add({1, 0, 0});
    list.Add({2, 0, 0});
    EXPECT_TRUE(list.Insert(2, {3, 0, 0}));
    // The list holds three points by now, so index 3 would append and 4 would leave a gap.
    EXPECT_FALSE(list.Insert(4, {9, 0, 0}));
    EXPECT_FALSE(list.Insert(-1, {9, 0, 0}));
    EXPECT_TRUE(list.Insert(0, {0, 0, 0}));
    ASSERT_EQ(4, list.Count());
    // Had a refused insert left its point behind, the 9 would break this 0, 1, 2, 3 sequence.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(double(i), list.GetItem(i).x);
}

TEST(Point3DList, DeleteAndItemAccessOutsideTheList) {
    TPoint3DList list;
    list.Add({1, 0, 0});
    list.Add({2, 0, 0});
    EXPECT_FALSE(list.Delete(2));
    EXPECT_FALSE(list.Delete(-1));
    EXPECT_TRUE(list.Delete(0));
    ASSERT_EQ(1, list.Count());
    ExpectListPoint({2, 0, 0}, list.First());
    ExpectListPoint(NullPoint3D, list.GetItem(5));
    list.SetItem(5, {7, 7, 7});  // ignored
    list.SetItem(0, {7, 7, 7});
    ExpectListPoint({7, 7, 7}, list.GetItem(0));
}

TEST(Point3DList, EmptyListSentinelsAndDefaults) {
    const TPoint3DList list;
    // With no points the maximum is the low sentinel and the minimum the high one, so Maxx is less
    // than Minx. Code that builds a box from them has to check Count first.
    EXPECT_EQ(-2147483647.0, list.Maxx());
    EXPECT_EQ(2147483647.0, list.Minx());
    EXPECT_EQ(2147483647.0, list.Minz());
    ExpectListPoint(NullPoint3D, list.First());
    ExpectListPoint(NullPoint3D, list.Last());
    ExpectListPoint(NullPoint3D, list.GetCenter());
    EXPECT_EQ(0.0, list.MaxDistance());
    EXPECT_EQ(-1, list.IndexOf(NullPoint3D));
}

TEST(Point3DList, IndexOfAnswersTheLastMatch) {
    TPoint3DList list;
    list.Add({1, 1, 1});
    list.Add({2, 2, 2});
    // Differs from the first point by 1e-11 in z, which still counts as equal; the 0.001
    // difference tested below does not.
    list.Add({1, 1, 1 + 1e-11});
    EXPECT_EQ(2, list.IndexOf({1, 1, 1}));
    EXPECT_EQ(-1, list.IndexOf({1, 1, 1.001}));
}

TEST(Point3DList, ExtremesCentreAndMaxDistance) {
    TPoint3DList list;
    list.Add({0, 0, 0});
    list.Add({3, 4, 0});
    list.Add({3, 0, -2});
    EXPECT_EQ(3.0, list.Maxx());
    EXPECT_EQ(-2.0, list.Minz());
    // The three pairs are 5, sqrt(20) and sqrt(13) apart.
    EXPECT_EQ(5.0, list.MaxDistance());
    // The centre is the mean of the points, (6/3, 4/3, -2/3), and not the middle of their bounding
    // box, which would be (1.5, 2, -1).
    ExpectListPoint({2, 4.0 / 3.0, -2.0 / 3.0}, list.GetCenter(), 1e-15);
}

TEST(Point3DList, AssignAddListAndSubLists) {
    TPoint3DList source;
    source.SetID(7);
    for (int i = 0; i < 5; ++i) source.Add({double(i), 0, 0});
    TPoint3DList copy;
    copy.Add({9, 9, 9});
    copy.Assign(source);
    EXPECT_EQ(5, copy.Count());
    EXPECT_EQ(0, copy.ID());  // points only
    // Appending a list to itself must work from the count before the call; a loop that followed
    // the growing count would not end.
    copy.AddList(copy);       // appends each point once
    EXPECT_EQ(10, copy.Count());
    // Arguments are start index and number of points, so this takes items 3 and 4.
    EXPECT_EQ(2u, source.ToPointList(3, 2).size());
    EXPECT_EQ(2u, source.ToPointList(3, 99).size());  // cut to what exists
    EXPECT_TRUE(source.ToPointList(9, 2).empty());
}

TEST(Point3DList, StreamAppliesFactorOnSaveOnly) {
    TPoint3DList list;
    list.Add({1, 2, 3});
    list.Add({-0.5, 0, 4});
    TMemoryStream stream;
    const std::vector<uint8_t> oldContent(70, 0xAB);  // longer than the new record
    stream.Write(oldContent.data(), oldContent.size());
    list.SaveToStream(stream, 1000.0);
    // The record is a 4-byte count followed by three doubles per point, 52 bytes here. The
    // remaining 18 bytes of the old content must be cut off.
    EXPECT_EQ(4u + 24u * 2u, stream.Size());
    TPoint3DList loaded;
    loaded.Add({5, 5, 5});
    loaded.LoadFromSream(stream);
    ASSERT_EQ(2, loaded.Count());
    // Loading does not divide by the factor again, so the values stay scaled. It also replaces the
    // point already in the list.
    ExpectListPoint({1000, 2000, 3000}, loaded.GetItem(0));
    ExpectListPoint({-500, 0, 4000}, loaded.GetItem(1));
}

TEST(Point3DList, ShortStreamKeepsThePointsReadSoFar) {
    TMemoryStream stream;
    stream.WriteValue<int32_t>(1000000000);  // a count far beyond the bytes that follow
    // Four doubles make one whole point and 8 bytes over; the incomplete second point is dropped.
    // Reserving memory from the stated count would ask for 24 GB.
    for (double v : {1.0, 2.0, 3.0, 4.0}) stream.WriteValue(v);
    TPoint3DList list;
    list.LoadFromSream(stream);
    ASSERT_EQ(1, list.Count());
    ExpectListPoint({1, 2, 3}, list.GetItem(0));
    TMemoryStream empty;
    list.LoadFromSream(empty);
    EXPECT_EQ(0, list.Count());
}

TEST(Point3DList, TransformMoveScale) {
    TPoint3DList list;
    list.Add({1, 0, 0});
    list.Move({1, 1, 1});
    list.Scale(2.0);
    // Move comes before Scale, and Scale works about the origin: (1+1)*2 = 4 and (0+1)*2 = 2.
    ExpectListPoint({4, 2, 2}, list.GetItem(0));
    Matrix m = IdentityMatrix;
    // Row vectors keep the translation in the bottom row, so this shifts x by -4.
    m.val[3][0] = -4;
    list.Transform(m);
    ExpectListPoint({0, 2, 2}, list.GetItem(0));
    list.FromOcsToWcs({0, 0, -1});
    // For a normal of -Z the conversion negates x and z. It is its own inverse, which is why the
    // call back restores the point.
    ExpectListPoint({0, 2, -2}, list.GetItem(0), 1e-15);
    list.FromWcsToOcs({0, 0, -1});
    ExpectListPoint({0, 2, 2}, list.GetItem(0), 1e-15);
}

}  // namespace

}  // namespace point3_d_list_test
