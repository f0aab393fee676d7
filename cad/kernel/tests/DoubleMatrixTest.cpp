/*
 * Checks TMatrix against systems small enough to work out by hand: element access, elimination,
 * Cholesky, inversion, determinants, row and column editing, arithmetic and the binary stream
 * format. Matrices are written as literals through small builders, and thrown errors are turned
 * into text so that they can be compared like ordinary values. Several tests on refused input go
 * on to compare the matrix with its state before the call, because a failed operation is expected
 * to leave it unchanged. Tests that take their matrix from a parameter copy it first, since the
 * solvers work on the object they are called on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DoubleMatrix.h"
#include "MemoryStream.h"

namespace double_matrix_test {

namespace {

// Builds a matrix from its rows.
TMatrix Rows(std::initializer_list<std::initializer_list<double>> rows) {
    const int r = static_cast<int>(rows.size());
    // The first row sets the width, so the outer list needs at least one row. Values beyond that
    // width in a later row would be dropped, because SetItem ignores positions outside the matrix.
    const int c = static_cast<int>(rows.begin()->size());
    // The constructor takes columns before rows, and element indices run from 1 in the same
    // (column, row) order.
    TMatrix m(c, r);
    int y = 1;
    for (const auto& row : rows) {
        int x = 1;
        for (double v : row) m.SetItem(x++, y, v);
        ++y;
    }
    return m;
}

TMatrix Column(std::initializer_list<double> values) {
    TMatrix m(1, static_cast<int>(values.size()));
    int y = 1;
    for (double v : values) m.SetItem(1, y++, v);
    return m;
}

// Reads column 1 only, top to bottom; further columns are ignored.
std::vector<double> Values(const TMatrix& column) {
    std::vector<double> v;
    for (int y = 1; y <= column.RowCount(); ++y) v.push_back(column.GetItem(1, y));
    return v;
}

// With the default tolerance of 0 the elements must be equal. The size checks come first because
// GetItem reads 0 outside the matrix, which could hide a missing row or column. A failed ASSERT
// leaves only this helper, and the calling test carries on.
void ExpectSame(const TMatrix& expected, const TMatrix& actual, double tol = 0.0) {
    ASSERT_EQ(expected.ColCount(), actual.ColCount());
    ASSERT_EQ(expected.RowCount(), actual.RowCount());
    for (int x = 1; x <= expected.ColCount(); ++x)
        for (int y = 1; y <= expected.RowCount(); ++y)
            EXPECT_NEAR(expected.GetItem(x, y), actual.GetItem(x, y), tol) << x << "," << y;
}

// Runs f and returns the message of an E, or of a type derived from it. Other exception types pass
// through and fail the test, so the chosen E is part of what is checked.
template <class E>
std::string ErrorText(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

TEST(DoubleMatrix, AccessOutsideTheMatrixReadsZeroAndWritesNothing) {
    TMatrix m = Rows({{1, 2}, {3, 4}});
    EXPECT_EQ(0.0, m.GetItem(0, 1));
    EXPECT_EQ(0.0, m.GetItem(3, 1));
    m.SetItem(3, 1, 9);
    m.SetItem(1, 0, 9);
    ExpectSame(Rows({{1, 2}, {3, 4}}), m);
    // Swapped indices would give 3 here instead of 2.
    EXPECT_EQ(2.0, m.GetItem(2, 1));  // (column, row)
}

// One system a * x = b with its expected solution x, listed from the top row down.
struct SolveCase {
    std::string name;
    TMatrix a;
    TMatrix b;
    std::vector<double> x;
};

class PivotSolveTest : public testing::TestWithParam<SolveCase> {};

TEST_P(PivotSolveTest, SolvesHandSystems) {
    TMatrix a = GetParam().a;
    TMatrix x;
    a.DreieckSolve_WithPivot(GetParam().b, x);
    const std::vector<double> got = Values(x);
    // A fatal check, because the loop below uses the same index for both vectors.
    ASSERT_EQ(GetParam().x.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(GetParam().x[i], got[i], 1e-12);
}

// In exchange_rows the first diagonal element is 0, so elimination cannot start without swapping
// rows; the solution holds since 0*3 + 1*2 = 2 and 1*3 + 0*2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PivotSolveTest,
    testing::Values(
        SolveCase{"exchange_rows", Rows({{0, 1}, {1, 0}}), Column({2, 3}), {3, 2}},
        // 2+1+2 = 5, 4-6 = -2, -2+7+4 = 9.
        SolveCase{"three_by_three", Rows({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}}), Column({5, -2, 9}), {1, 1, 2}},
        SolveCase{"one_by_one", Rows({{4}}), Column({2}), {0.5}}),
    [](const auto& info) { return info.param.name; });

// Elimination in the given row order meets the pivots 2, -8 and 1, none of them zero, so this
// system needs no row exchange.
TEST(DoubleMatrix, SolveWithoutPivotingOnAStableSystem) {
    TMatrix a = Rows({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}});
    TMatrix x;
    a.DreieckSolve(Column({5, -2, 9}), x);
    const std::vector<double> got = Values(x);
    EXPECT_NEAR(1.0, got[0], 1e-12);
    EXPECT_NEAR(1.0, got[1], 1e-12);
    EXPECT_NEAR(2.0, got[2], 1e-12);
}

// A matrix without a unique solution, and the 1-based pivot at which the solver is expected to
// give up.
struct SingularCase {
    std::string name;
    TMatrix a;
    int pivotNumber;
};

class SingularSolveTest : public testing::TestWithParam<SingularCase> {};

TEST_P(SingularSolveTest, ReportedAndMatrixKept) {
    TMatrix a = GetParam().a;
    TMatrix x;
    // Caught by hand rather than through ErrorText because the pivot number has to be read from
    // the exception as well. FAIL also returns from the test, so the comparison at the end runs
    // only after an error was caught.
    try {
        a.DreieckSolve_WithPivot(Column({1, 1}), x);
        FAIL() << "no error";
    } catch (const EMatrixMathError& e) {
        EXPECT_STREQ("Null-Wert in der Matrixdiagonalen", e.what());
        EXPECT_EQ(GetParam().pivotNumber, e.PivotNumber());
    }
    // Elimination that had already begun must not show in the matrix: in last_pivot_zero the
    // failure comes only after the first column has been processed.
    ExpectSame(GetParam().a, a);
}

// With a first column of zeros no row exchange can supply a pivot, so step 1 fails. In the other
// case row 2 minus row 1 gives 0 at (2, 2), so step 2 fails.
INSTANTIATE_TEST_SUITE_P(Cases, SingularSolveTest,
                         testing::Values(SingularCase{"first_column_zero", Rows({{0, 1}, {0, 2}}), 1},
                                         // Elimination leaves a zero in the last diagonal place,
                                         // which the pivot loop never looks at.
                                         SingularCase{"last_pivot_zero", Rows({{1, 1}, {1, 1}}), 2}),
                         [](const auto& info) { return info.param.name; });

TEST(DoubleMatrix, SolversRefuseNonSquareSystems) {
    // Two columns and three rows: the right-hand side fits the rows, so the shape of the matrix
    // itself is what gets refused.
    TMatrix a(2, 3);
    TMatrix x;
    EXPECT_EQ("Matrix Not Square.", ErrorText<EMatrixMathError>([&] {
                  a.DreieckSolve_WithPivot(Column({1, 2, 3}), x);
              }));
    // Here the matrix is square but the right-hand side has three rows instead of two; this
    // mismatch is reported with the same text.
    TMatrix b = Rows({{1, 0}, {0, 1}});
    EXPECT_EQ("Matrix Not Square.", ErrorText<EMatrixMathError>([&] {
                  b.DreieckSolve(Column({1, 2, 3}), x);
              }));
    EXPECT_EQ("Matrix Not Square.", ErrorText<EMatrixMathError>([&] { a.InvertMatrix_LongWay(); }));
}

TEST(DoubleMatrix, CholeskyFactorAndSolve) {
    // The lower factor is {{2, 0}, {1, sqrt(2)}}: sqrt(4) = 2, then 2/2 = 1, then sqrt(3 - 1*1) =
    // sqrt(2). It replaces the elements of the matrix, so a no longer holds the original system
    // after the call.
    TMatrix a = Rows({{4, 2}, {2, 3}});
    TMatrix x;
    const TMatrix b = Column({6, 5});  // 4+2 = 6, 2+3 = 5
    a.CholeskySolve(&b, x);
    EXPECT_DOUBLE_EQ(2.0, a.GetItem(1, 1));
    EXPECT_DOUBLE_EQ(1.0, a.GetItem(1, 2));
    EXPECT_DOUBLE_EQ(1.0, a.GetItem(2, 1));  // the transposed factor above the diagonal
    EXPECT_DOUBLE_EQ(std::sqrt(2.0), a.GetItem(2, 2));
    EXPECT_NEAR(1.0, x.GetItem(1, 1), 1e-14);
    EXPECT_NEAR(1.0, x.GetItem(1, 2), 1e-14);

    // Symmetric but not positive definite: the second diagonal step would need the root of 1 - 2*2
    // = -3. The null right-hand side shows that the factorization is attempted, and can fail,
    // without a system to solve.
    TMatrix notDefinite = Rows({{1, 2}, {2, 1}});
    EXPECT_EQ("Die Matrix ist singulär und kann nicht zerlegt werden",
              ErrorText<EMatrixMathError>([&] { notDefinite.CholeskySolve(nullptr, x); }));
    ExpectSame(Rows({{1, 2}, {2, 1}}), notDefinite);
}

TEST(DoubleMatrix, CholeskyPreparationSkipsZerosAndSolvesTheSame) {
    // Each row sum is 5, 6 and 5, so the right-hand side below has the solution (1, 1, 1). The two
    // corner zeros are there to be skipped.
    TMatrix a = Rows({{4, 1, 0}, {1, 4, 1}, {0, 1, 4}});
    // Must come before CholeskyExecution, which solves with what this call leaves in the matrix.
    a.CholeskyPreparation();
    TMatrix x;
    const TMatrix b = Column({5, 6, 5});
    a.CholeskyExecution(&b, x);
    for (double v : Values(x)) EXPECT_NEAR(1.0, v, 1e-14);
    // Without a right-hand side the result argument keeps its old content.
    TMatrix untouched = Column({7});
    a.CholeskyExecution(nullptr, untouched);
    EXPECT_EQ(7.0, untouched.GetItem(1, 1));
}

TEST(DoubleMatrix, BothInversionsOfAHandMatrix) {
    const TMatrix inverse = Rows({{0.6, -0.7}, {-0.2, 0.4}});  // 1/10 * [[6, -7], [-2, 4]]
    // Each method gets its own matrix because inversion overwrites it.
    TMatrix a = Rows({{4, 7}, {2, 6}});
    a.InvertMatrix();
    ExpectSame(inverse, a, 1e-14);
    TMatrix b = Rows({{4, 7}, {2, 6}});
    b.InvertMatrix_LongWay();
    ExpectSame(inverse, b, 1e-14);
}

TEST(DoubleMatrix, InversionFailuresAreReportedAndKeepTheMatrix) {
    // Invertible, but with zeros on the diagonal. InvertMatrix fails on it while
    // InvertMatrix_LongWay succeeds, so the two are not interchangeable.
    TMatrix swap = Rows({{0, 1}, {1, 0}});
    EXPECT_EQ("Null-Wert in der Matrixdiagonalen", ErrorText<EMatrixMathError>([&] { swap.InvertMatrix(); }));
    ExpectSame(Rows({{0, 1}, {1, 0}}), swap);
    swap.InvertMatrix_LongWay();  // pivoting handles it; it is its own inverse
    ExpectSame(Rows({{0, 1}, {1, 0}}), swap);
    // The second row is twice the first, so no order of rows helps. The reported text is the one a
    // failed Cholesky factorization gives, not the one about the diagonal.
    TMatrix singular = Rows({{1, 2}, {2, 4}});
    EXPECT_EQ("Die Matrix ist singulär und kann nicht zerlegt werden",
              ErrorText<EMatrixMathError>([&] { singular.InvertMatrix_LongWay(); }));
    ExpectSame(Rows({{1, 2}, {2, 4}}), singular);
}

struct DeterminantCase {
    std::string name;
    TMatrix a;
    double det;
};

class DeterminantTest : public testing::TestWithParam<DeterminantCase> {};

TEST_P(DeterminantTest, BothMethodsAgreeWithHandValue) {
    // Both methods run on this one copy in turn, so the second check also fails if the first call
    // leaves elements with a different determinant.
    TMatrix a = GetParam().a;
    EXPECT_NEAR(GetParam().det, static_cast<double>(a.GetDeterminante()), 1e-12);
    EXPECT_NEAR(GetParam().det, static_cast<double>(a.GetDeterminate_2()), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeterminantTest,
    testing::Values(DeterminantCase{"exchange_is_minus_one", Rows({{0, 1}, {1, 0}}), -1.0},
                    // 2(-12 - 0) - 1(8 - 0) + 1(28 - 12) = -16.
                    DeterminantCase{"three_by_three", Rows({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}}), -16.0},
                    DeterminantCase{"zero_first_column", Rows({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}}), 0.0},
                    DeterminantCase{"one_by_one", Rows({{-3.5}}), -3.5},
                    DeterminantCase{"dependent_rows", Rows({{1, 2}, {2, 4}}), 0.0}),
    [](const auto& info) { return info.param.name; });

TEST(DoubleMatrix, DeterminantExchangeSetsReverseBit) {
    // Needs exactly one row exchange, which turns the sign of the determinant: 0*0 - 1*1 = -1.
    TMatrix a = Rows({{0, 1}, {1, 0}});
    a.GetDeterminante();
    EXPECT_TRUE(a.ReverseBit());
}

TEST(DoubleMatrix, RowAndColumnEditing) {
    TMatrix m(1, 5);
    m.FillMatrix(2);  // rows 1 ... 5 hold 1 ... 5
    // The arguments are the first and last row in either order, not a start and a count: rows 2
    // and 3 go. Two rows counted from row 3 would leave 1, 2, 5.
    m.DeleteRows(3, 2);
    EXPECT_EQ((std::vector<double>{1, 4, 5}), Values(m));
    TMatrix n(1, 5);
    n.FillMatrix(2);
    // The range is clipped to the rows that exist, so only 4 and 5 are removed.
    n.DeleteRows(4, 9);
    EXPECT_EQ((std::vector<double>{1, 2, 3}), Values(n));
    // Wholly beyond the three remaining rows, so nothing is removed.
    n.DeleteRows(6, 7);
    n.InsertRow(4);  // beyond the count: nothing
    EXPECT_EQ(3, n.RowCount());
    // The new row holds zeros and pushes the others down.
    n.InsertRow(1);
    EXPECT_EQ((std::vector<double>{0, 1, 2, 3}), Values(n));
    // Differs from InsertRow, which ignores count + 1. Column 5 in the next call lies beyond even
    // that and adds nothing, so the count stays at 2.
    n.InsertCol(2);  // ColCount + 1 appends
    n.InsertCol(5);
    EXPECT_EQ(2, n.ColCount());
    n.AddRow();
    EXPECT_EQ(5, n.RowCount());
}

TEST(DoubleMatrix, FillModes) {
    TMatrix m(2, 2);
    // Mode 3 counts down row after row and ends at 1; mode 1 gives the identity.
    m.FillMatrix(3);
    ExpectSame(Rows({{4, 3}, {2, 1}}), m);
    m.FillMatrix(1);
    ExpectSame(Rows({{1, 0}, {0, 1}}), m);
    // Only the range 0 to 3 is checked for mode 4, so the test depends on no particular values.
    m.FillMatrix(4);
    for (int x = 1; x <= 2; ++x)
        for (int y = 1; y <= 2; ++y) {
            EXPECT_GE(m.GetItem(x, y), 0.0);
            EXPECT_LE(m.GetItem(x, y), 3.0);
        }
}

TEST(DoubleMatrix, ArithmeticAndItsErrors) {
    TMatrix p;
    // The product sets the size of p, which starts out empty: 1*5 + 2*6 = 17 and 3*5 + 4*6 = 39.
    p.MulMatrix(Rows({{1, 2}, {3, 4}}), Column({5, 6}));
    ExpectSame(Column({17, 39}), p);
    EXPECT_EQ("Diese Matrizen können nicht multipliziert werden", ErrorText<EMatrixMathError>([&] {
                  // The left factor has one column and the right one two rows, so no product
                  // exists, and p keeps its earlier result.
                  p.MulMatrix(Column({1, 2}), Column({1, 2}));
              }));
    ExpectSame(Column({17, 39}), p);
    EXPECT_EQ("Appliyng Matrix Not Same Size",
              ErrorText<EMatrixMathError>([&] { p.AddMatrix(Column({1})); }));
    EXPECT_EQ("Evaluting Can't Complete Because Deviding By Zero",
              ErrorText<EMatrixDivByZero>([&] { p.DivMatrixPerDouble(0.0); }));
    TMatrix part;
    // p has a single column, so a part reaching to column 2 is refused instead of being cut off.
    EXPECT_EQ("index out of bounds in TMatrix.TakeMatrixPart",
              ErrorText<EMatrixError>([&] { p.TakeMatrixPart(1, 1, 2, 2, part); }));
    // The arguments are first column, first row, last column, last row, both ends included.
    Rows({{1, 2, 3}, {4, 5, 6}}).TakeMatrixPart(2, 1, 3, 2, part);
    ExpectSame(Rows({{2, 3}, {5, 6}}), part);
    TMatrix target(3, 3);
    target.PlaceMatrixPart(part, 2, 2);  // cut off at the last column and row
    ExpectSame(Rows({{0, 0, 0}, {0, 2, 3}, {0, 5, 6}}), target);
    // Only the top left element of the part still lands inside: 6 + 2 = 8 at (3, 3).
    target.AddAndPlaceMatrixPart(part, 3, 3);
    EXPECT_EQ(8.0, target.GetItem(3, 3));
}

TEST(DoubleMatrix, StreamRoundTripAndLayout) {
    const TMatrix m = Rows({{1, 2, 3}, {4, 5, 6}});
    TMemoryStream stream;
    m.SaveToStream(stream);
    // The header takes 16 bytes, followed by six doubles of 8 bytes. Its numbers are stored with
    // the low byte first.
    ASSERT_EQ(16u + 6u * 8u, stream.Size());
    const uint8_t* b = stream.Memory();
    EXPECT_EQ(3, b[0]);
    EXPECT_EQ('M', b[1]);
    EXPECT_EQ('E', b[3]);
    EXPECT_EQ(0x52, b[4]);  // 9554 = 0x2552
    EXPECT_EQ(0x25, b[5]);
    EXPECT_EQ(1, b[6]);
    EXPECT_EQ(1, b[7]);
    EXPECT_EQ(3, b[8]);   // columns
    EXPECT_EQ(2, b[12]);  // rows
    double second = 0;
    // Byte 24 is the second element, after the header and one double. Storing column after column
    // would put 4 there. Copying the bytes avoids reading a double through a byte pointer.
    std::memcpy(&second, b + 24, 8);
    EXPECT_EQ(2.0, second);  // row after row
    // Loading has to begin at the header again.
    stream.SetPosition(0);
    TMatrix loaded;
    loaded.LoadFromStream(stream);
    ExpectSame(m, loaded);
}

// Describes damage to a valid 2 by 2 stream: the byte at offset is replaced by value, then
// everything after keepBytes is cut off.
struct BadFileCase {
    std::string name;
    size_t offset;
    uint8_t value;
    size_t keepBytes;
    std::string error;
};

class BadMatrixStreamTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadMatrixStreamTest, RefusedWithTextAndMatrixKept) {
    TMemoryStream stream;
    Rows({{1, 2}, {3, 4}}).SaveToStream(stream);
    std::vector<uint8_t> bytes = ToByteVector(stream.Bytes());
    bytes[GetParam().offset] = GetParam().value;
    // The intact stream has 16 + 4*8 = 48 bytes, so a keepBytes of 100 cuts nothing. The byte is
    // replaced before the cut, so offset only has to lie below 48.
    bytes.resize(std::min(bytes.size(), GetParam().keepBytes));
    TMemoryStream bad(bytes);
    // Has another size than the stream's matrix, so a load that changed only the dimensions would
    // show too.
    TMatrix m = Column({9});
    EXPECT_EQ(GetParam().error, ErrorText<EMatrixError>([&] { m.LoadFromStream(bad); }));
    ExpectSame(Column({9}), m);
}

// Cases with offset 0 and value 3 rewrite the byte already there and so test the cut alone; 40
// bytes leave three of the four elements. Offset 11 is the high byte of the column count, making
// it 0x7f000002, and 0x80 at offset 15 makes the row count negative. Both must be refused before
// they are used as sizes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMatrixStreamTest,
    testing::Values(BadFileCase{"signature", 2, 'X', 100, "Wrong signature of matrix"},
                    BadFileCase{"header_word", 4, 0, 100, "Wrong header of matrix"},
                    BadFileCase{"version_word", 6, 2, 100, "Version of file not supported"},
                    BadFileCase{"elements_cut_short", 0, 3, 40, "Matrix data incomplete"},
                    BadFileCase{"huge_column_count", 11, 0x7f, 100, "Matrix data incomplete"},
                    BadFileCase{"negative_row_count", 15, 0x80, 100, "Matrix data incomplete"},
                    BadFileCase{"header_cut_short", 0, 3, 10, "Wrong signature of matrix"}),
    [](const auto& info) { return info.param.name; });

TEST(DoubleMatrix, FileRoundTrip) {
    const auto path = std::filesystem::temp_directory_path() / "ankorade_matrix_test.mme";
    // The values come back exactly, even 1e-300, because they are stored as binary doubles;
    // ExpectSame runs here without tolerance.
    const TMatrix m = Rows({{1.5, -2}, {0, 1e-300}});
    m.SaveToFile(path);
    TMatrix loaded;
    loaded.LoadFromFile(path);
    ExpectSame(m, loaded);
    // Also sets up the last check, which needs a path with no file behind it.
    std::filesystem::remove(path);
    EXPECT_EQ("Matrix file cannot be read", ErrorText<EMatrixError>([&] { loaded.LoadFromFile(path); }));
}

}  // namespace

}  // namespace double_matrix_test
