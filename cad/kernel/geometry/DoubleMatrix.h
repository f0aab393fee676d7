#pragma once
// A dense matrix of doubles with 1-based access, element (x, y) = (column, row), and the linear
// algebra the spline and leader construction need: elimination with and without pivoting,
// Cholesky factorisation, two inversions, two determinants and the "MME" binary format.
//
// Failures are exceptions with fixed texts (below); this class never shows anything to the user.
// A singular matrix is always reported, and a failed operation leaves the matrix as it was.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class TMemoryStream;
class IMatrixGrid;

// Texts of the mathematical errors.
inline constexpr const char* MatrixNotSquareText = "Matrix Not Square.";
inline constexpr const char* MatrixNotSameSizeText = "Appliyng Matrix Not Same Size";  // spelling kept
inline constexpr const char* ZeroOnDiagonalText = "Null-Wert in der Matrixdiagonalen";
inline constexpr const char* MatrixSingularText = "Die Matrix ist singulär und kann nicht zerlegt werden";
inline constexpr const char* MatricesNotMultipliableText = "Diese Matrizen können nicht multipliziert werden";
// Text of the division error.
inline constexpr const char* DivisionByZeroText = "Evaluting Can't Complete Because Deviding By Zero";
// Texts of the general errors.
inline constexpr const char* TakeMatrixPartBoundsText = "index out of bounds in TMatrix.TakeMatrixPart";
inline constexpr const char* WrongSignatureText = "Wrong signature of matrix";
inline constexpr const char* WrongHeaderText = "Wrong header of matrix";
inline constexpr const char* WrongVersionText = "Version of file not supported";
inline constexpr const char* TruncatedMatrixText = "Matrix data incomplete";
inline constexpr const char* MatrixFileText = "Matrix file cannot be read";

class EMatrixMathError : public std::runtime_error {
  public:
    // PivotNumber: the 1-based number of the diagonal element that was zero, 0 when not a pivot.
    explicit EMatrixMathError(const char* text, int PivotNumber = 0)
        : std::runtime_error(text), FPivotNumber(PivotNumber) {}
    int PivotNumber() const { return FPivotNumber; }

  private:
    int FPivotNumber;
};

class EMatrixDivByZero : public std::runtime_error {
  public:
    EMatrixDivByZero() : std::runtime_error(DivisionByZeroText) {}
};

class EMatrixError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TMatrix {
  public:
    TMatrix() = default;
    TMatrix(int x, int y) { RecreateMatrix(x, y); }

    int ColCount() const { return Acol; }
    int RowCount() const { return Arow; }
    bool ReverseBit() const { return FReverseBit; }

    // 0 for a position outside the matrix.
    double GetItem(int x, int y) const;
    // A position outside the matrix is ignored.
    void SetItem(int x, int y, double v);

    // x columns by y rows of zeros (a negative size counts as 0).
    void RecreateMatrix(int x, int y);
    void CopyFromMatrix(const TMatrix& z);
    void AddRow();
    void AddCOl();
    // Row/column x of zeros before the present x; InsertCol(ColCount + 1) appends, while a row
    // is appended only by AddRow. Outside 1 ... RowCount (1 ... ColCount + 1) nothing changes.
    void InsertRow(int x);
    void InsertCol(int x);
    // Outside 1 ... count nothing changes.
    void DeleteRow(int x);
    void DeleteCol(int x);
    // Bounds in either order; a range past the end stops at the last; a start beyond the count
    // changes nothing.
    void DeleteRows(int StartDelIndex, int EndDelIndex);
    void DeleteCols(int StartDelIndex, int EndDelIndex);
    void Exchange(int x, int y, int x2, int y2);
    void ExchangeCols(int x1, int x2);
    void ExchangeRows(int y1, int y2);

    // 0 zeros, 1 identity, 2 1, 2, 3 ... row after row, 3 the same counting down, 4 and 5 random
    // integers in 0 ... ColCount*RowCount - 1; other modes nothing.
    void FillMatrix(int mode);
    void FillRow(int mode, int Row);
    void FillMatrixWithValue(double z);

    void AddMatrix(const TMatrix& m);
    void SubMatrix(const TMatrix& m);
    void MulMatrixPerDouble(double z);
    void DivMatrixPerDouble(double z);
    // Self becomes s*t; s must have as many columns as t has rows.
    void MulMatrix(const TMatrix& s, const TMatrix& t);

    void TakeMatrixPart(int x, int y, int x1, int y1, TMatrix& A) const;
    // Columns x ... x1, rows y ... y1 into the existing A with (x, y) landing at (v, w); the last
    // two bounds are not used.
    void TakePartsOfMatrixPart(int x, int y, int x1, int y1, int v, int w, int unused1, int unused2,
                               TMatrix& A) const;
    void PlaceMatrixPart(const TMatrix& A, int x, int y);
    void AddAndPlaceMatrixPart(const TMatrix& A, int x, int y);

    // The matrix keeps its factors afterwards; solve again only after restoring it.
    void DreieckSolve(const TMatrix& V1, TMatrix& LoesV);
    void DreieckSolve_WithPivot(const TMatrix& V1, TMatrix& LoesV);
    // V1 may be null (factorisation only).
    void CholeskySolve(const TMatrix* V1, TMatrix& LoesV);
    void CholeskyPreparation();
    // Nothing when V1 is null.
    void CholeskyExecution(const TMatrix* V1, TMatrix& LoesV) const;
    void InvertMatrix();
    void InvertMatrix_LongWay();
    long double GetDeterminante();
    long double GetDeterminate_2() const;

    // The grid gets ColCount + x columns and RowCount + y rows; element (j + 1, i + 1) goes into
    // grid column x + j, row y + i, as MatrixCellText writes it with the grid's decimal separator.
    // Nothing for a null grid; a negative offset counts as 0.
    void FillGridWithMatrix(IMatrixGrid* Grid, int x, int y) const;

    void SaveToStream(TMemoryStream& AStream) const;
    void SaveToFile(const std::filesystem::path& Name) const;
    void LoadFromStream(TMemoryStream& AStream);
    void LoadFromFile(const std::filesystem::path& Name);

  private:
    // 0-based access, row r, column c.
    double& A(int r, int c) { return AItems[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
    double A(int r, int c) const { return AItems[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
    void RequireSquare(const TMatrix* V1) const;
    void RequireSameSize(const TMatrix& m) const;
    void Substitute(const std::vector<double>& b, TMatrix& LoesV) const;
    void CholeskyFactor(bool skipZeros);

    int Acol = 0;
    int Arow = 0;
    std::vector<std::vector<double>> AItems;  // one vector of Arow values per column
    bool FReverseBit = false;
};
