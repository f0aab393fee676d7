/*
 * Stores a matrix as one vector per column and edits, combines, solves, inverts and serialises it.
 * Public positions are 1-based (column, row), while the private accessor A is 0-based (row,
 * column) and has no bounds test. Acol, Arow and the vector lengths must change together. The
 * solvers factor the matrix in place, then substitute a right-hand side read from the first column
 * of V1. CholeskyExecution needs a matrix already factored by CholeskyPreparation or
 * CholeskySolve, and can then serve several right-hand sides.
 */
#include "DoubleMatrix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

#include "MatrixGrid.h"
#include "MemoryStream.h"

namespace {

constexpr uint8_t SignatureLength = 3;
constexpr char SignatureText[3] = {'M', 'M', 'E'};
constexpr uint16_t HeaderWord = 9554;
constexpr uint16_t VersionWord = 257;
// One length byte, three letters, two 16-bit words and two 32-bit sizes: 1 + 3 + 2 + 2 + 4 + 4 =
// 16.
constexpr size_t HeaderBytes = 16;

}  // namespace

double TMatrix::GetItem(int x, int y) const {
    if (x < 1 || x > Acol || y < 1 || y > Arow) return 0.0;
    // The argument order turns round here: GetItem(3, 1), column 3 of row 1, reads A(0, 2).
    return A(y - 1, x - 1);
}

void TMatrix::SetItem(int x, int y, double v) {
    if (x < 1 || x > Acol || y < 1 || y > Arow) return;
    A(y - 1, x - 1) = v;
}

void TMatrix::RecreateMatrix(int x, int y) {
    Acol = std::max(0, x);
    Arow = std::max(0, y);
    AItems.assign(static_cast<size_t>(Acol), std::vector<double>(static_cast<size_t>(Arow), 0.0));
}

// FReverseBit is not taken over, whereas plain assignment copies it too.
void TMatrix::CopyFromMatrix(const TMatrix& z) {
    if (&z == this) return;
    Acol = z.Acol;
    Arow = z.Arow;
    AItems = z.AItems;
}

void TMatrix::AddRow() {
    for (auto& column : AItems) column.push_back(0.0);
    // Arow is counted separately because a matrix without columns has no vector to show its rows;
    // the next inserted column takes its length from Arow.
    ++Arow;
}

void TMatrix::AddCOl() { InsertCol(Acol + 1); }

void TMatrix::InsertRow(int x) {
    if (x < 1 || x > Arow) return;
    for (auto& column : AItems) column.insert(column.begin() + (x - 1), 0.0);
    ++Arow;
}

void TMatrix::InsertCol(int x) {
    if (x < 1 || x > Acol + 1) return;
    AItems.insert(AItems.begin() + (x - 1), std::vector<double>(static_cast<size_t>(Arow), 0.0));
    ++Acol;
}

void TMatrix::DeleteRow(int x) { DeleteRows(x, x); }
void TMatrix::DeleteCol(int x) { DeleteCols(x, x); }

void TMatrix::DeleteRows(int StartDelIndex, int EndDelIndex) {
    int first = std::min(StartDelIndex, EndDelIndex);
    int last = std::max(StartDelIndex, EndDelIndex);
    if (last < 1 || first > Arow) return;
    first = std::max(first, 1);
    last = std::min(last, Arow);
    // The end iterator is exclusive. With 4 rows, DeleteRows(5, 2) becomes first = 2, last = 4,
    // erases indices 1 to 3 of each column and leaves one row.
    for (auto& column : AItems) column.erase(column.begin() + (first - 1), column.begin() + last);
    Arow -= last - first + 1;
}

void TMatrix::DeleteCols(int StartDelIndex, int EndDelIndex) {
    int first = std::min(StartDelIndex, EndDelIndex);
    int last = std::max(StartDelIndex, EndDelIndex);
    if (last < 1 || first > Acol) return;
    first = std::max(first, 1);
    last = std::min(last, Acol);
    AItems.erase(AItems.begin() + (first - 1), AItems.begin() + last);
    Acol -= last - first + 1;
}

void TMatrix::Exchange(int x, int y, int x2, int y2) {
    const double a = GetItem(x, y);
    const double b = GetItem(x2, y2);
    // Both positions must be valid before anything is written; otherwise SetItem would put the 0
    // read from the outside position into the valid one.
    if (x < 1 || x > Acol || y < 1 || y > Arow || x2 < 1 || x2 > Acol || y2 < 1 || y2 > Arow) return;
    SetItem(x, y, b);
    SetItem(x2, y2, a);
}

void TMatrix::ExchangeCols(int x1, int x2) {
    if (x1 < 1 || x1 > Acol || x2 < 1 || x2 > Acol) return;
    // Whole column vectors trade places without moving their elements, whereas ExchangeRows has to
    // swap one pair in each column.
    std::swap(AItems[static_cast<size_t>(x1 - 1)], AItems[static_cast<size_t>(x2 - 1)]);
}

void TMatrix::ExchangeRows(int y1, int y2) {
    if (y1 < 1 || y1 > Arow || y2 < 1 || y2 > Arow) return;
    for (auto& column : AItems)
        std::swap(column[static_cast<size_t>(y1 - 1)], column[static_cast<size_t>(y2 - 1)]);
}

void TMatrix::FillMatrix(int mode) {
    const int total = Acol * Arow;
    // One generator with a fixed seed serves all matrices, so a random fill depends on how many
    // numbers earlier fills have drawn.
    static std::minstd_rand random{20240614u};
    int n = 0;
    // n numbers the cells row after row: with 3 columns and 2 rows, mode 2 gives 1 2 3 / 4 5 6 and
    // mode 3 gives 6 5 4 / 3 2 1.
    for (int r = 0; r < Arow; ++r)
        for (int c = 0; c < Acol; ++c, ++n) {
            switch (mode) {
                case 0:
                    A(r, c) = 0.0;
                    break;
                case 1:
                    A(r, c) = (r == c) ? 1.0 : 0.0;
                    break;
                case 2:
                    A(r, c) = n + 1;
                    break;
                case 3:
                    A(r, c) = total - n;
                    break;
                case 4:
                case 5:
                    A(r, c) = static_cast<double>(random() % static_cast<unsigned>(total));
                    break;
                default:
                    // An unknown mode leaves at the first cell, before anything is written.
                    return;
            }
        }
}

void TMatrix::FillRow(int mode, int Row) {
    if (mode != 0 || Row < 1 || Row > Arow) return;
    for (int c = 0; c < Acol; ++c) A(Row - 1, c) = 0.0;
}

void TMatrix::FillMatrixWithValue(double z) {
    for (auto& column : AItems) std::fill(column.begin(), column.end(), z);
}

void TMatrix::RequireSameSize(const TMatrix& m) const {
    if (m.Acol != Acol || m.Arow != Arow) throw EMatrixMathError(MatrixNotSameSizeText);
}

void TMatrix::AddMatrix(const TMatrix& m) {
    RequireSameSize(m);
    for (int c = 0; c < Acol; ++c)
        for (int r = 0; r < Arow; ++r) A(r, c) += m.A(r, c);
}

void TMatrix::SubMatrix(const TMatrix& m) {
    RequireSameSize(m);
    for (int c = 0; c < Acol; ++c)
        for (int r = 0; r < Arow; ++r) A(r, c) -= m.A(r, c);
}

void TMatrix::MulMatrixPerDouble(double z) {
    for (auto& column : AItems)
        for (double& v : column) v *= z;
}

void TMatrix::DivMatrixPerDouble(double z) {
    // Tested before the loop, so a zero divisor leaves the elements unchanged.
    if (z == 0.0) throw EMatrixDivByZero();
    for (auto& column : AItems)
        for (double& v : column) v /= z;
}

void TMatrix::MulMatrix(const TMatrix& s, const TMatrix& t) {
    if (s.Acol != t.Arow) throw EMatrixMathError(MatricesNotMultipliableText);
    // The product is built apart and moved in at the end, so s or t may be this matrix itself.
    TMatrix product(t.Acol, s.Arow);
    for (int r = 0; r < s.Arow; ++r)
        for (int c = 0; c < t.Acol; ++c) {
            double sum = 0.0;
            for (int k = 0; k < s.Acol; ++k) sum += s.A(r, k) * t.A(k, c);
            product.A(r, c) = sum;
        }
    *this = std::move(product);
}

void TMatrix::TakeMatrixPart(int x, int y, int x1, int y1, TMatrix& A) const {
    if (x < 1 || y < 1 || x1 > Acol || y1 > Arow || x > x1 || y > y1)
        throw EMatrixError(TakeMatrixPartBoundsText);
    const int cols = x1 - x + 1, rows = y1 - y + 1;
    // A keeps its storage when the size already fits. It must be a different matrix from this one,
    // because rebuilding it clears its elements before the copy.
    if (A.Acol != cols || A.Arow != rows) A.RecreateMatrix(cols, rows);
    // The parameter A hides the accessor of the same name, hence this->A for the source.
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) A.A(r, c) = this->A(y - 1 + r, x - 1 + c);
}

// Nothing is resized or refused: source positions outside this matrix arrive as 0, and targets
// outside A are dropped. With (x, y) = (3, 4) and (v, w) = (2, 1), element (4, 4) lands at (3, 1).
void TMatrix::TakePartsOfMatrixPart(int x, int y, int x1, int y1, int v, int w, int, int, TMatrix& A) const {
    for (int c = x; c <= x1; ++c)
        for (int r = y; r <= y1; ++r) A.SetItem(v + (c - x), w + (r - y), GetItem(c, r));
}

void TMatrix::PlaceMatrixPart(const TMatrix& A, int x, int y) {
    for (int c = 1; c <= A.Acol; ++c)
        for (int r = 1; r <= A.Arow; ++r) SetItem(x + c - 1, y + r - 1, A.GetItem(c, r));
}

// The part is clipped at the edges of this matrix, because SetItem ignores positions outside it.
void TMatrix::AddAndPlaceMatrixPart(const TMatrix& A, int x, int y) {
    for (int c = 1; c <= A.Acol; ++c)
        for (int r = 1; r <= A.Arow; ++r)
            SetItem(x + c - 1, y + r - 1, GetItem(x + c - 1, y + r - 1) + A.GetItem(c, r));
}

// V1 only has to match in its number of rows; its column count is not tested.
void TMatrix::RequireSquare(const TMatrix* V1) const {
    if (Acol != Arow || (V1 && V1->Arow != Arow)) throw EMatrixMathError(MatrixNotSquareText);
}

// Forward and backward substitution with the unit lower and the upper factor held in place.
void TMatrix::Substitute(const std::vector<double>& b, TMatrix& LoesV) const {
    const int n = Arow;
    // Forward step: the lower factor has an implied diagonal of ones, so nothing is divided here.
    // The stored diagonal belongs to the upper factor.
    std::vector<double> z(b);
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j) z[i] -= A(i, j) * z[j];
    std::vector<double> x(static_cast<size_t>(n), 0.0);
    for (int i = n - 1; i >= 0; --i) {
        double sum = z[i];
        for (int j = i + 1; j < n; ++j) sum -= A(i, j) * x[j];
        // Elimination stops before the last row, so this is where a zero in the last diagonal
        // element is noticed.
        if (A(i, i) == 0.0) throw EMatrixMathError(ZeroOnDiagonalText, i + 1);
        x[i] = sum / A(i, i);
    }
    // LoesV is written only once the solution is complete, so it keeps its contents on a failure
    // and may be the same object as V1.
    LoesV.RecreateMatrix(1, n);
    for (int i = 0; i < n; ++i) LoesV.A(i, 0) = x[i];
}

// Gaussian elimination in the given row order, so a zero pivot is an error even if another row
// could replace it. For rows (2, 1), (4, 3) and right side (3, 7) the factor is 2 and the second
// pivot 3 - 2 * 1 = 1; substitution gives 7 - 2 * 3 = 1, then x = (1, 1).
void TMatrix::DreieckSolve(const TMatrix& V1, TMatrix& LoesV) {
    RequireSquare(&V1);
    const TMatrix original = *this;
    const int n = Arow;
    for (int k = 0; k + 1 < n; ++k) {
        if (A(k, k) == 0.0) {
            *this = original;
            throw EMatrixMathError(ZeroOnDiagonalText, k + 1);
        }
        for (int i = k + 1; i < n; ++i) {
            const double f = A(i, k) / A(k, k);
            // The multiplier takes the place of the element it eliminates, which is where
            // Substitute looks for the lower factor.
            A(i, k) = f;
            for (int c = k + 1; c < n; ++c) A(i, c) -= f * A(k, c);
        }
    }
    std::vector<double> b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) b[i] = V1.A(i, 0);
    try {
        // Substitute can still throw on the last pivot, after the matrix has been overwritten, so
        // the copy is put back here as well.
        Substitute(b, LoesV);
    } catch (...) {
        *this = original;
        throw;
    }
}

void TMatrix::DreieckSolve_WithPivot(const TMatrix& V1, TMatrix& LoesV) {
    RequireSquare(&V1);
    const TMatrix original = *this;
    const int n = Arow;
    std::vector<int> order(static_cast<size_t>(n));  // the row exchanges, as a permutation
    std::iota(order.begin(), order.end(), 0);
    for (int k = 0; k + 1 < n; ++k) {
        // The row with the largest absolute value in column k becomes the pivot row. This keeps
        // the multipliers at 1 or below, and a pivot that is still zero means the whole rest of
        // the column is zero.
        int pivot = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(A(r, k)) > std::fabs(A(pivot, k))) pivot = r;
        if (pivot != k) {
            // The swap covers all columns, including the multipliers stored left of k, so that
            // they stay with their row.
            for (int c = 0; c < n; ++c) std::swap(A(k, c), A(pivot, c));
            std::swap(order[k], order[pivot]);
        }
        if (A(k, k) == 0.0) {
            *this = original;
            throw EMatrixMathError(ZeroOnDiagonalText, k + 1);
        }
        for (int i = k + 1; i < n; ++i) {
            const double f = A(i, k) / A(k, k);
            A(i, k) = f;
            for (int c = k + 1; c < n; ++c) A(i, c) -= f * A(k, c);
        }
    }
    std::vector<double> b(static_cast<size_t>(n));
    // The right side is read in the exchanged row order. V1 itself is not reordered, and the
    // solution needs no reordering because only rows were swapped.
    for (int i = 0; i < n; ++i) b[i] = V1.A(order[i], 0);
    try {
        Substitute(b, LoesV);
    } catch (...) {
        *this = original;
        throw;
    }
}

// Factors a symmetric matrix into L and its transpose. Only the diagonal and the lower triangle
// are read; the upper one is overwritten with the mirrored factor. Rows (4, 2), (2, 5) become (2,
// 1), (1, 2): root of 4, then 2 / 2, then the root of 5 - 1 * 1.
void TMatrix::CholeskyFactor(bool skipZeros) {
    const TMatrix original = *this;
    const int n = Arow;
    std::vector<std::vector<bool>> nonZero;  // marks computed factors that are not zero within 1e-12
    if (skipZeros) nonZero.assign(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n), false));
    // With skipZeros a product counts as 0 when either factor is marked as zero, although the tiny
    // value itself stays stored in the matrix.
    auto product = [&](int r1, int c1, int r2, int c2) {
        if (skipZeros && !(nonZero[r1][c1] && nonZero[r2][c2])) return 0.0;
        return A(r1, c1) * A(r2, c2);
    };
    for (int i = 0; i < n; ++i) {
        double d = 0.0;
        for (int j = 0; j < i; ++j) d += product(i, j, i, j);
        const double a = A(i, i);
        // For finite values both forms demand a - d of at least 1e-8. That keeps the root real and
        // the divisions by it away from zero; a matrix that is not positive definite ends here.
        const bool fails =
            skipZeros ? (a - d < 1e-8) : (i == 0 ? !(a >= 1e-8) : (d > a || std::fabs(d - a) < 1e-8));
        if (fails) {
            *this = original;
            throw EMatrixMathError(MatrixSingularText);
        }
        A(i, i) = std::sqrt(a - d);
        if (skipZeros) nonZero[i][i] = true;
        for (int j = i + 1; j < n; ++j) {
            double sum = A(j, i);
            for (int k = 0; k < i; ++k) sum -= product(j, k, i, k);
            const double l = sum / A(i, i);
            A(j, i) = l;
            // The mirrored copy lets the backward pass of CholeskyExecution read the transposed
            // factor along a row.
            A(i, j) = l;
            if (skipZeros) nonZero[j][i] = std::fabs(l) > 1e-12;
        }
    }
}

void TMatrix::CholeskySolve(const TMatrix* V1, TMatrix& LoesV) {
    // The size of V1 is checked before factoring, so a mismatch is reported while the matrix is
    // still unchanged.
    RequireSquare(V1);
    CholeskyFactor(false);
    if (V1) CholeskyExecution(V1, LoesV);
}

void TMatrix::CholeskyPreparation() {
    RequireSquare(nullptr);
    CholeskyFactor(true);
}

// Solves with the factors left by CholeskyFactor: first L * y = V1, then the transposed factor
// times x = y. The matrix is only read, so the call can be repeated for other right-hand sides.
void TMatrix::CholeskyExecution(const TMatrix* V1, TMatrix& LoesV) const {
    if (!V1) return;
    RequireSquare(V1);  // out-of-range reads are refused rather than left undefined
    const int n = Arow;
    std::vector<double> y(static_cast<size_t>(n)), x(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        double sum = V1->A(j, 0);
        for (int k = 0; k < j; ++k) sum -= A(j, k) * y[k];
        y[j] = sum / A(j, j);
    }
    for (int k = n - 1; k >= 0; --k) {
        double sum = y[k];
        for (int l = k + 1; l < n; ++l) sum -= A(k, l) * x[l];
        x[k] = sum / A(k, k);
    }
    LoesV.RecreateMatrix(1, n);
    for (int i = 0; i < n; ++i) LoesV.A(i, 0) = x[i];
}

// Inverts in place by exchanging one variable after another with its equation, without row swaps.
// A diagonal element that is zero when its turn comes is therefore an error even for an invertible
// matrix. Rows (2, 1), (4, 3) become (0.5, -0.5), (2, 1) after the first step and (1.5, -0.5),
// (-2, 1) after the second.
void TMatrix::InvertMatrix() {
    RequireSquare(nullptr);
    const TMatrix original = *this;
    const int n = Arow;
    for (int i = 0; i < n; ++i) {
        if (A(i, i) == 0.0 || !std::isfinite(A(i, i))) {
            *this = original;
            throw EMatrixMathError(ZeroOnDiagonalText, i + 1);
        }
        const double c = 1.0 / A(i, i);
        for (int j = 0; j < n; ++j) {
            if (j == i || A(i, j) == 0.0) continue;
            A(i, j) = -c * A(i, j);
            // This needs the old values of column i, so that column is scaled by c only after all
            // other columns are done.
            for (int k = 0; k < n; ++k)
                if (k != i && A(k, i) != 0.0) A(k, j) += A(i, j) * A(k, i);
        }
        A(i, i) = c;
        for (int k = 0; k < n; ++k)
            if (k != i && A(k, i) != 0.0) A(k, i) *= c;
    }
}

void TMatrix::InvertMatrix_LongWay() {
    RequireSquare(nullptr);
    const int n = Arow;
    // The left half holds the matrix and the right half the identity. All the work happens in w,
    // and the result is copied back only at the end.
    TMatrix w(2 * n, n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) w.A(r, c) = A(r, c);
        w.A(r, n + r) = 1.0;
    }
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(w.A(r, i)) > std::fabs(w.A(pivot, i))) pivot = r;
        const double p = w.A(pivot, i);
        if (p == 0.0) throw EMatrixMathError(MatrixSingularText, i + 1);  // the matrix is untouched
        if (pivot != i)
            for (int c = i; c < 2 * n; ++c) std::swap(w.A(i, c), w.A(pivot, c));
        // The pivot's own column is skipped: the 1 on the diagonal and the zeros below it are
        // implied, never stored. The untouched w.A(j, i) thus stays available as the multiplier in
        // the loop below.
        for (int c = i + 1; c < 2 * n; ++c) w.A(i, c) /= p;
        for (int j = i + 1; j < n; ++j)
            for (int c = i + 1; c < 2 * n; ++c) w.A(j, c) -= w.A(j, i) * w.A(i, c);
    }
    // Back substitution on each right-hand column, from the bottom row up, because each row needs
    // the finished values of the rows below it.
    for (int c = n; c < 2 * n; ++c)
        for (int j = n - 1; j >= 0; --j)
            for (int k = j + 1; k < n; ++k) w.A(j, c) -= w.A(j, k) * w.A(k, c);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) A(r, c) = w.A(r, n + c);
}

// Eliminates on a copy, so the elements stay unchanged. FReverseBit is the only member written: it
// is true after an odd number of exchanges, each of which flips the sign, and stays readable
// through ReverseBit.
long double TMatrix::GetDeterminante() {
    FReverseBit = false;
    TMatrix m = *this;
    const int n = std::min(Arow, Acol);
    if (Arow <= Acol) {
        for (int i = 0; i + 1 < Arow; ++i) {
            // An exchange is made only for an exactly zero pivot, and the first row below with a
            // non-zero entry is taken, not the largest.
            if (m.A(i, i) == 0.0) {
                int row = -1;
                for (int j = i + 1; j < Arow && row < 0; ++j)
                    if (m.A(j, i) != 0.0) row = j;
                if (row >= 0)
                    m.ExchangeRows(i + 1, row + 1);
                else
                    m.ExchangeCols(i + 1, i + 2);
                FReverseBit = !FReverseBit;
                // No row had a non-zero entry in this column: the remaining block is singular.
                if (m.A(i, i) == 0.0) return 0.0L;
            }
            for (int j = i + 1; j < Arow; ++j) {
                const double f = -m.A(j, i) / m.A(i, i);
                for (int c = 0; c < Acol; ++c) m.A(j, c) += f * m.A(i, c);
            }
        }
    }
    long double det = 1.0L;
    for (int i = 0; i < n; ++i) det *= m.A(i, i);
    return FReverseBit ? -det : det;
}

// Works on the leading square block and pivots by columns instead of rows. An empty matrix gives
// 1, the value of an empty product.
long double TMatrix::GetDeterminate_2() const {
    const int n = std::min(Arow, Acol);
    if (n == 0) return 1.0L;
    TMatrix m = *this;
    long double result = 1.0L;
    for (int i = 0; i + 1 < n; ++i) {
        int best = i;
        double bestRatio = -1.0;
        for (int j = i; j < n; ++j) {
            double sum = 0.0;
            // A candidate is weighed against the sum of its column from row i down, so a column of
            // large numbers has no advantage: 3 in the column (3, 1) scores 0.75, 30 in (30, 90)
            // only 0.25.
            for (int k = i; k < n; ++k) sum += std::fabs(m.A(k, j));
            const double ratio = sum > 0.0 ? std::fabs(m.A(i, j)) / sum : 0.0;
            // The margin of 1e-15 lets the leftmost column win a tie, which avoids needless
            // exchanges.
            if (bestRatio < 0.0 || ratio > bestRatio + 1e-15) {
                best = j;
                bestRatio = ratio;
            }
        }
        if (bestRatio < 1e-15) return 0.0L;
        if (best != i) {
            m.ExchangeCols(i + 1, best + 1);
            // Each column exchange flips the sign of the determinant.
            result = -result;
        }
        if (std::fabs(m.A(i, i)) < 1e-15) return 0.0L;
        for (int j = i + 1; j < n; ++j) {
            // Row i is divided by the pivot first, so the update below needs no further division;
            // the pivot itself enters the result afterwards.
            m.A(i, j) /= m.A(i, i);
            for (int k = i + 1; k < n; ++k) m.A(k, j) -= m.A(i, j) * m.A(k, i);
        }
        result *= m.A(i, i);
    }
    // The loop ends before the last diagonal element, which has no rest to eliminate and is
    // multiplied in here.
    return result * m.A(n - 1, n - 1);
}

void TMatrix::FillGridWithMatrix(IMatrixGrid* Grid, int x, int y) const {
    if (!Grid) return;
    x = std::max(x, 0);
    y = std::max(y, 0);
    // A grid cannot count past INT_MAX; cells that would lie beyond are left out.
    const auto Count = [](int n, int offset) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(n) + offset, INT_MAX));
    };
    const int cols = Count(Acol, x), rows = Count(Arow, y);
    Grid->SetColCount(cols);
    Grid->SetRowCount(rows);
    const std::string separator = Grid->DecimalSeparator();
    // The second bounds apply when Count has cut the size: with y = INT_MAX - 1 and 5 rows, rows -
    // y is 1, so one row is written and y + i cannot overflow.
    for (int i = 0; i < Arow && i < rows - y; ++i)
        for (int j = 0; j < Acol && j < cols - x; ++j)
            Grid->SetCellText(x + j, y + i, MatrixCellText(A(i, j), separator));
}

void TMatrix::SaveToStream(TMemoryStream& AStream) const {
    AStream.WriteValue(SignatureLength);
    AStream.Write(SignatureText, sizeof SignatureText);
    AStream.WriteValue(HeaderWord);
    AStream.WriteValue(VersionWord);
    AStream.WriteValue<int32_t>(Acol);
    AStream.WriteValue<int32_t>(Arow);
    // Elements go out row after row although they are stored by column; LoadFromStream reads them
    // in the same order.
    for (int r = 0; r < Arow; ++r)
        for (int c = 0; c < Acol; ++c) AStream.WriteValue(A(r, c));
}

void TMatrix::SaveToFile(const std::filesystem::path& Name) const {
    TMemoryStream stream;
    SaveToStream(stream);
    if (!stream.SaveToFile(Name)) throw EMatrixError(MatrixFileText);
}

void TMatrix::LoadFromStream(TMemoryStream& AStream) {
    uint8_t header[HeaderBytes];
    if (!AStream.ReadExact(header, HeaderBytes)) throw EMatrixError(WrongSignatureText);
    if (header[0] != SignatureLength || std::memcmp(header + 1, SignatureText, 3) != 0)
        throw EMatrixError(WrongSignatureText);
    uint16_t word = 0;
    // memcpy takes the fields out of the byte buffer without depending on their alignment. The
    // offsets 4, 6, 8 and 12 must follow the order of writes in SaveToStream.
    std::memcpy(&word, header + 4, 2);
    if (word != HeaderWord) throw EMatrixError(WrongHeaderText);
    std::memcpy(&word, header + 6, 2);
    if (word != VersionWord) throw EMatrixError(WrongVersionText);
    int32_t cols = 0, rows = 0;
    std::memcpy(&cols, header + 8, 4);
    std::memcpy(&rows, header + 12, 4);
    // Sizes come from a file: checked against the bytes that follow before anything is reserved.
    if (cols < 0 || rows < 0 ||
        static_cast<uint64_t>(cols) * static_cast<uint64_t>(rows) * 8u > AStream.Remaining())
        throw EMatrixError(TruncatedMatrixText);
    // Filled separately and moved in last, so a rejected header or size leaves the present matrix
    // as it was.
    TMatrix loaded(cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) AStream.ReadValue(loaded.A(r, c));
    *this = std::move(loaded);
}

void TMatrix::LoadFromFile(const std::filesystem::path& Name) {
    TMemoryStream stream;
    if (!stream.LoadFromFile(Name)) throw EMatrixError(MatrixFileText);
    LoadFromStream(stream);
}
