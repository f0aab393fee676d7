/*
 * Turns an in-memory drawing into the complete text of an ASCII DXF file. ToDxf gives out the
 * handles of all fixed objects first, then writes the entities into a buffer of their own, which
 * draws more handles from the same counter. The header, classes, tables and blocks follow in a
 * second buffer, the entity text is appended to it, and the objects section and end mark close the
 * file. All output passes through TGroups, which formats pairs of group code and value and carries
 * the release that decides the text encoding. A drawing has to pass Check before ToDxf, because
 * the writing code relies on finite numbers, usable normals and known layers.
 */
#include "DxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "MatrixMath.h"
#include "UniStreamIO.h"

namespace {

// ---- values ---------------------------------------------------------------------------------

// Shortest text that reads back as the same double, always with a decimal point or an
// exponent, independent of any locale.
std::string Real(double v) {
    if (v == 0.0) return "0.0";  // also -0.0
    char buf[64];
    // to_chars writes no terminating zero, so the string is cut at res.ptr. The shortest form of a
    // double needs far fewer than 64 characters, and the call ignores the locale, which could
    // otherwise turn the point into a comma.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    // 420 comes out of to_chars as "420" and becomes "420.0", while 1e20 comes out as "1e+20" and
    // stays. Infinities and NaN have no DXF form, so v must be finite.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

// Upper-case hexadecimal without prefix or leading zeros: 26 gives "1A". Zero gives "0", which the
// callers use as the owner of objects that have none.
std::string Hex(uint32_t h) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", h);
    return buf;
}

// A UTF-8 text as the units of the file's encoding, one unit per character: a line break or
// other control character becomes a space (a group value is one line), and with mtext the
// characters MTEXT reads as codes are escaped.
std::vector<std::string> EncodeUnits(std::string_view text, TDxfRelease release, bool mtext) {
    std::vector<std::string> units;
    for (size_t i = 0; i < text.size();) {
        // The loop header has no step of its own: it advances because NextCodePoint moves i past
        // the character it reads.
        char32_t cp = NextCodePoint(text, i);
        if (cp < 0x20 || cp == 0x7F) cp = ' ';
        if (mtext && (cp == '\\' || cp == '{' || cp == '}')) {
            // The backslash and its character form one unit, so the code that cuts long MTEXT
            // values cannot separate them. The cast loses nothing because the three characters are
            // ASCII.
            units.push_back(std::string("\\") + static_cast<char>(cp));
            continue;
        }
        if (release == TDxfRelease::R2007) {
            std::string utf8;
            AppendUtf8(utf8, cp);
            units.push_back(utf8);
            continue;
        }
        // Zero is taken to mean that code page 1252 has no byte for the character. It cannot be
        // confused with a real character, since control characters have already become spaces. An
        // e with acute accent is one byte, E9, whereas U+4E2D has none and goes out as the seven
        // characters \U+4E2D.
        if (const unsigned char b = CodePointToCp1252(cp)) {
            units.emplace_back(1, static_cast<char>(b));
        } else {
            char buf[16];
            // This escape is built after the MTEXT step, so its own backslash is not doubled and
            // readers still see it as a character code.
            std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
            units.emplace_back(buf);
        }
    }
    return units;
}

// For names and other plain values. Backslashes and braces stay as they are, because they have no
// special meaning outside MTEXT.
std::string Encode(std::string_view text, TDxfRelease release) {
    std::string out;
    for (const std::string& u : EncodeUnits(text, release, false)) out += u;
    return out;
}

bool Finite(const TPoint3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The world point of an object-coordinate point.
TPoint3D ToWorld(const TPoint3D& normal, const TPoint3D& p) {
    // For the normal (0, 0, 1) the arbitrary-axis rule gives the world axes themselves, so the
    // point needs no conversion and keeps its exact digits.
    if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0) return p;
    return CADUtilities::OcsToWcsPoint(normal, p);
}

// The vector must not be zero, or the division yields NaN. Check refuses such normals before a
// drawing is written.
TPoint3D Unit(const TPoint3D& v) {
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

// ---- group output ---------------------------------------------------------------------------

class TGroups {
  public:
    explicit TGroups(TDxfRelease release) : FRelease(release) {}
    // The one place where a pair is written: code line, then value line, both ended by CR LF. The
    // value goes out unchanged, so it must already be in the file's encoding and free of line
    // breaks; Text takes care of that for UTF-8 input.
    void Str(int code, std::string_view value) {
        Code(code);
        FOut += value;
        FOut += "\r\n";
    }
    void Text(int code, std::string_view utf8) { Str(code, Encode(utf8, FRelease)); }
    void Int(int code, long long value) { Str(code, std::to_string(value)); }
    void Dbl(int code, double value) { Str(code, Real(value)); }
    void Handle(int code, uint32_t h) { Str(code, Hex(h)); }
    // DXF spreads a point over three codes ten apart: code 10 gives 10, 20 and 30, and code 210
    // gives 210, 220 and 230.
    void Point(int code, const TPoint3D& p) {
        Dbl(code, p.x);
        Dbl(code + 10, p.y);
        Dbl(code + 20, p.z);
    }
    void Point2(int code, double x, double y) {
        Dbl(code, x);
        Dbl(code + 10, y);
    }
    // Gives write access to the buffer itself. ToDxf uses it to append one writer's text to
    // another and to move the finished text out without a copy.
    std::string& Out() { return FOut; }
    TDxfRelease Release() const { return FRelease; }

  private:
    void Code(int code) {
        char buf[16];
        // Codes are right-aligned to three places, so 0 is written as two spaces and "0", and 210
        // fills the field.
        std::snprintf(buf, sizeof buf, "%3d\r\n", code);
        FOut += buf;
    }
    TDxfRelease FRelease;
    std::string FOut;
};

// Handles of everything that is not an entity, given out before the entities so that every
// owner is known when its children are written.
struct THandles {
    // Starts at 1 because handle 0 stands for "no owner". It is at all times the lowest handle not
    // yet given out, which is the value the header's seed needs.
    uint32_t next = 1;
    uint32_t New() { return next++; }
    uint32_t vportTable, ltypeTable, layerTable, styleTable, viewTable, ucsTable, appidTable, dimstyleTable,
        blockRecordTable;
    uint32_t vportActive, ltByBlock, ltByLayer, ltContinuous, styleStandard, appidAcad, dimStandard;
    // Parallel to the drawing's layer list: WriteTables reads the handle and the layer with the
    // same index, so both must have the same length and order.
    std::vector<uint32_t> layers;
    uint32_t modelRecord, paperRecord, modelBlock, modelEndBlk, paperBlock, paperEndBlk;
    uint32_t rootDict, groupDict, layoutDict, modelLayout, paperLayout;
    uint32_t mlineDict, mlineStandard, plotStyleDict, plotStyleNormal, plotSettingsDict;
};

void BeginSection(TGroups& g, const char* name) {
    g.Str(0, "SECTION");
    g.Str(2, name);
}
void EndSection(TGroups& g) { g.Str(0, "ENDSEC"); }

// Opens a table whose owner is 0, as tables belong to no other object. The count must agree with
// the records the caller then writes, and the caller closes the table with ENDTAB.
void BeginTable(TGroups& g, const char* name, uint32_t handle, int count) {
    g.Str(0, "TABLE");
    g.Str(2, name);
    g.Handle(5, handle);
    g.Handle(330, 0);
    g.Str(100, "AcDbSymbolTable");
    g.Int(70, count);
}

// Writes the common start of a table record, owned by its table. The handle code is a parameter
// because dimension styles carry their handle under 105; group 5 has another meaning there.
void BeginRecord(TGroups& g, const char* type, uint32_t handle, uint32_t table, const char* subclass,
                 int handleCode = 5) {
    g.Str(0, type);
    g.Handle(handleCode, handle);
    g.Handle(330, table);
    g.Str(100, "AcDbSymbolTableRecord");
    g.Str(100, subclass);
}

// Each variable is a name under group 9 followed by its value under a code that suits its type.
// The handle seed must lie above all handles in the file, so the entities have to be numbered
// before this call.
void WriteHeader(TGroups& g, const std::pair<TPoint3D, TPoint3D>& ext, uint32_t handseed) {
    BeginSection(g, "HEADER");
    g.Str(9, "$ACADVER");
    g.Str(1, DxfVersionCode(g.Release()));
    g.Str(9, "$ACADMAINTVER");
    g.Int(70, 0);
    // Release 2007 readers take the file as UTF-8 whatever this says; it names the code page
    // the older releases are written in.
    g.Str(9, "$DWGCODEPAGE");
    g.Str(3, "ANSI_1252");
    g.Str(9, "$INSBASE");
    g.Point(10, {});
    g.Str(9, "$EXTMIN");
    g.Point(10, ext.first);
    g.Str(9, "$EXTMAX");
    g.Point(10, ext.second);
    g.Str(9, "$LIMMIN");
    g.Point2(10, 0.0, 0.0);
    g.Str(9, "$LIMMAX");
    g.Point2(10, 420.0, 297.0);
    g.Str(9, "$CLAYER");
    // The current layer, text style, line type and dimension style named here must exist in the
    // tables. The drawing's constructor provides layer 0, and WriteTables writes the other three.
    g.Str(8, "0");
    g.Str(9, "$TEXTSTYLE");
    g.Str(7, "Standard");
    g.Str(9, "$CELTYPE");
    g.Str(6, "ByLayer");
    g.Str(9, "$DIMSTYLE");
    g.Str(2, "Standard");
    g.Str(9, "$LUNITS");
    g.Int(70, 2);
    g.Str(9, "$AUNITS");
    g.Int(70, 0);
    // Millimetres, metric.
    g.Str(9, "$INSUNITS");
    g.Int(70, 4);
    g.Str(9, "$MEASUREMENT");
    g.Int(70, 1);
    g.Str(9, "$HANDSEED");
    g.Handle(5, handseed);
    EndSection(g);
}

// The object classes the objects section uses.
void WriteClasses(TGroups& g) {
    BeginSection(g, "CLASSES");
    const std::pair<const char*, const char*> classes[] = {
        {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
        {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
        {"LAYOUT", "AcDbLayout"}};
    for (const auto& [name, cpp] : classes) {
        g.Str(0, "CLASS");
        g.Str(1, name);
        g.Str(2, cpp);
        g.Str(3, "ObjectDBX Classes");
        g.Int(90, 0);
        // Group 91 is the number of objects of the class and is left out for release 2000. It has
        // to match WriteObjects, which writes two layouts and one object of each of the other two
        // classes.
        if (g.Release() != TDxfRelease::R2000) g.Int(91, std::string_view(name) == "LAYOUT" ? 2 : 1);
        g.Int(280, 0);
        g.Int(281, 0);
    }
    EndSection(g);
}

void WriteTables(TGroups& g, const THandles& h, const std::vector<TDxfLayer>& layers,
                 const std::pair<TPoint3D, TPoint3D>& ext) {
    BeginSection(g, "TABLES");

    // The active viewport shows the drawing's extents from above.
    BeginTable(g, "VPORT", h.vportTable, 1);
    BeginRecord(g, "VPORT", h.vportActive, h.vportTable, "AcDbViewportTableRecord");
    g.Str(2, "*Active");
    g.Int(70, 0);
    g.Point2(10, 0.0, 0.0);
    g.Point2(11, 1.0, 1.0);
    g.Point2(12, (ext.first.x + ext.second.x) / 2, (ext.first.y + ext.second.y) / 2);
    g.Point2(13, 0.0, 0.0);
    g.Point2(14, 10.0, 10.0);
    g.Point2(15, 10.0, 10.0);
    g.Point(16, {0.0, 0.0, 1.0});
    g.Point(17, {0.0, 0.0, 0.0});
    // The view height is the largest of the drawing's height, its width divided by the aspect
    // ratio 1.5 written in group 41, and 1, plus a tenth as margin. A drawing 300 wide and 100
    // high gives max(100, 200, 1) * 1.1 = 220. The floor of 1 keeps an empty or flat drawing from
    // getting a view of zero height.
    const double height =
        std::max({ext.second.y - ext.first.y, (ext.second.x - ext.first.x) / 1.5, 1.0}) * 1.1;
    g.Dbl(40, height);
    g.Dbl(41, 1.5);
    g.Dbl(42, 50.0);
    g.Dbl(43, 0.0);
    g.Dbl(44, 0.0);
    g.Dbl(50, 0.0);
    g.Dbl(51, 0.0);
    g.Int(71, 0);
    g.Int(72, 1000);
    g.Int(73, 1);
    g.Int(74, 3);
    g.Int(75, 0);
    g.Int(76, 0);
    g.Int(77, 0);
    g.Int(78, 0);
    g.Str(0, "ENDTAB");

    BeginTable(g, "LTYPE", h.ltypeTable, 3);
    // The number of entries here must stay equal to the 3 announced in the table head above.
    const std::pair<uint32_t, const char*> ltypes[] = {
        {h.ltByBlock, "ByBlock"}, {h.ltByLayer, "ByLayer"}, {h.ltContinuous, "Continuous"}};
    for (const auto& [handle, name] : ltypes) {
        BeginRecord(g, "LTYPE", handle, h.ltypeTable, "AcDbLinetypeTableRecord");
        g.Str(2, name);
        g.Int(70, 0);
        g.Str(3, std::string_view(name) == "Continuous" ? "Solid line" : "");
        g.Int(72, 65);
        g.Int(73, 0);
        g.Dbl(40, 0.0);
    }
    g.Str(0, "ENDTAB");

    BeginTable(g, "LAYER", h.layerTable, static_cast<int>(layers.size()));
    for (size_t i = 0; i < layers.size(); ++i) {
        BeginRecord(g, "LAYER", h.layers[i], h.layerTable, "AcDbLayerTableRecord");
        // Layer names come from the caller as UTF-8, so they go through Text. BeginEntity does the
        // same, which keeps the name in an entity byte for byte equal to the one in the table.
        g.Text(2, layers[i].Name);
        g.Int(70, 0);
        g.Int(62, layers[i].Colour);
        g.Str(6, "Continuous");
        g.Int(370, -3);
        // Points forward to the plot style placeholder that WriteObjects writes near the end of
        // the file. The link works because its handle was given out beforehand.
        g.Handle(390, h.plotStyleNormal);
    }
    g.Str(0, "ENDTAB");

    BeginTable(g, "STYLE", h.styleTable, 1);
    BeginRecord(g, "STYLE", h.styleStandard, h.styleTable, "AcDbTextStyleTableRecord");
    g.Str(2, "Standard");
    g.Int(70, 0);
    g.Dbl(40, 0.0);
    g.Dbl(41, 1.0);
    g.Dbl(50, 0.0);
    g.Int(71, 0);
    g.Dbl(42, 2.5);
    g.Str(3, "txt");
    g.Str(4, "");
    g.Str(0, "ENDTAB");

    // Tables without records are still written with their handle and a count of 0, so that the set
    // of nine is complete.
    BeginTable(g, "VIEW", h.viewTable, 0);
    g.Str(0, "ENDTAB");
    BeginTable(g, "UCS", h.ucsTable, 0);
    g.Str(0, "ENDTAB");

    BeginTable(g, "APPID", h.appidTable, 1);
    BeginRecord(g, "APPID", h.appidAcad, h.appidTable, "AcDbRegAppTableRecord");
    g.Str(2, "ACAD");
    g.Int(70, 0);
    g.Str(0, "ENDTAB");

    BeginTable(g, "DIMSTYLE", h.dimstyleTable, 1);
    // The dimension style table has a second subclass marker after the common one, which the other
    // tables lack.
    g.Str(100, "AcDbDimStyleTable");
    g.Int(71, 1);
    BeginRecord(g, "DIMSTYLE", h.dimStandard, h.dimstyleTable, "AcDbDimStyleTableRecord", 105);
    g.Str(2, "Standard");
    g.Int(70, 0);
    g.Handle(340, h.styleStandard);
    g.Str(0, "ENDTAB");

    // Block record, layout and block refer to one another: the record names its layout here,
    // WriteLayout names the record in its last group, and WriteBlock makes the record the owner of
    // BLOCK and ENDBLK. Changing one handle without the others breaks the chain.
    BeginTable(g, "BLOCK_RECORD", h.blockRecordTable, 2);
    BeginRecord(g, "BLOCK_RECORD", h.modelRecord, h.blockRecordTable, "AcDbBlockTableRecord");
    g.Str(2, "*Model_Space");
    g.Handle(340, h.modelLayout);
    BeginRecord(g, "BLOCK_RECORD", h.paperRecord, h.blockRecordTable, "AcDbBlockTableRecord");
    g.Str(2, "*Paper_Space");
    g.Handle(340, h.paperLayout);
    g.Str(0, "ENDTAB");

    EndSection(g);
}

// Writes a block without content. What belongs to model space stands in the ENTITIES section and
// is tied to it by the owner handle instead. Group 67 marks the begin and end of the paper-space
// block.
void WriteBlock(TGroups& g, const char* name, uint32_t block, uint32_t endblk, uint32_t record, bool paper) {
    g.Str(0, "BLOCK");
    g.Handle(5, block);
    g.Handle(330, record);
    g.Str(100, "AcDbEntity");
    if (paper) g.Int(67, 1);
    g.Str(8, "0");
    g.Str(100, "AcDbBlockBegin");
    g.Str(2, name);
    g.Int(70, 0);
    g.Point(10, {});
    g.Str(3, name);
    g.Str(1, "");
    g.Str(0, "ENDBLK");
    g.Handle(5, endblk);
    g.Handle(330, record);
    g.Str(100, "AcDbEntity");
    if (paper) g.Int(67, 1);
    g.Str(8, "0");
    g.Str(100, "AcDbBlockEnd");
}

// The part all entities share, up to the layer. The entity's own subclass marker and data must
// follow directly, and the layer name must be one from the layer table.
void BeginEntity(TGroups& g, const char* type, uint32_t handle, uint32_t owner, const std::string& layer) {
    g.Str(0, type);
    g.Handle(5, handle);
    g.Handle(330, owner);
    g.Str(100, "AcDbEntity");
    g.Text(8, layer);
}

void WriteEntity(TGroups& g, THandles& h, const TDxfLwPolyline& e) {
    BeginEntity(g, "LWPOLYLINE", h.New(), h.modelRecord, e.Layer);
    g.Str(100, "AcDbPolyline");
    // Readers take this many vertices, so it has to equal the number of points written in the loop
    // below.
    g.Int(90, static_cast<long long>(e.Vertices.size()));
    g.Int(70, e.Closed ? 1 : 0);
    g.Dbl(43, 0.0);
    // Elevation and thickness are left out at 0, the value a reader assumes when the group is
    // missing.
    if (e.Elevation != 0.0) g.Dbl(38, e.Elevation);
    if (e.Thickness != 0.0) g.Dbl(39, e.Thickness);
    for (size_t i = 0; i < e.Vertices.size(); ++i) {
        g.Point2(10, e.Vertices[i].x, e.Vertices[i].y);
        // A bulge list shorter than the vertices counts as straight for the rest. The bulge is
        // written right after its vertex because group 42 belongs to the point before it and bends
        // the segment that starts there.
        const double bulge = i < e.Bulges.size() ? e.Bulges[i] : 0.0;
        if (bulge != 0.0) g.Dbl(42, bulge);
    }
    g.Point(210, e.Normal);
}

void WriteEntity(TGroups& g, THandles& h, const TDxfPolygonMesh& e) {
    // Kept in a variable because the vertices and the closing SEQEND name the POLYLINE, not the
    // model space, as their owner. A 2 by 2 mesh therefore uses six handles: one for the polyline,
    // four for vertices and one for SEQEND.
    const uint32_t polyline = h.New();
    BeginEntity(g, "POLYLINE", polyline, h.modelRecord, e.Layer);
    g.Str(100, "AcDbPolygonMesh");
    g.Int(66, 1);
    g.Point(10, {});
    // Flag 16 makes the polyline a mesh and closes it in neither direction, so a closed surface
    // has to repeat its first row of vertices as the last.
    g.Int(70, 16);
    g.Int(71, e.M);
    g.Int(72, e.N);
    // Vertices go out in stored order, with the N index running fastest, which is the order a
    // reader expects for the M and N written above.
    for (const TPoint3D& v : e.Vertices) {
        BeginEntity(g, "VERTEX", h.New(), polyline, e.Layer);
        g.Str(100, "AcDbVertex");
        g.Str(100, "AcDbPolygonMeshVertex");
        g.Point(10, v);
        g.Int(70, 64);
    }
    BeginEntity(g, "SEQEND", h.New(), polyline, e.Layer);
}

void WriteEntity(TGroups& g, THandles& h, const TDxfMText& e) {
    BeginEntity(g, "MTEXT", h.New(), h.modelRecord, e.Layer);
    g.Str(100, "AcDbMText");
    g.Point(10, e.Insert);
    g.Dbl(40, e.Height);
    g.Dbl(41, e.Width);
    g.Int(71, e.AttachmentPoint);
    g.Int(72, e.DrawingDirection);
    // Values longer than 250 bytes go in chunks of group 3 before the last part in group 1,
    // never splitting a character or an escape.
    std::string chunk;
    for (const std::string& unit : EncodeUnits(e.Text, g.Release(), true)) {
        // The test comes before the append, so a chunk never passes 250 bytes: with 249 bytes
        // collected and a two-byte escape next, the 249 go out and the escape opens the next
        // chunk.
        if (chunk.size() + unit.size() > 250) {
            g.Str(3, chunk);
            chunk.clear();
        }
        chunk += unit;
    }
    // Written even when the text is empty or ended exactly at a chunk border, because group 1
    // marks the end of the text.
    g.Str(1, chunk);
    g.Str(7, "Standard");
    const TPoint3D normal = e.Normal.value_or(TPoint3D{0.0, 0.0, 1.0});
    if (e.Normal) g.Point(210, normal);
    // The axes come from the same normal that is written above, or from (0, 0, 1) when none is
    // set. With normal (-1, 0, 0) the object axes are (0, -1, 0) and (0, 0, 1), so a quarter turn
    // gives the direction (0, 0, 1).
    if (e.Rotation) {
        // The object x axis turned by the rotation in the text's plane, as a world vector.
        const TPoint3D ax = ToWorld(normal, {1.0, 0.0, 0.0});
        const TPoint3D ay = ToWorld(normal, {0.0, 1.0, 0.0});
        const double c = std::cos(*e.Rotation), s = std::sin(*e.Rotation);
        // In doubles the cosine of a quarter turn is about 6e-17 instead of 0. Cutting such
        // remainders keeps the direction vector exactly along the axis.
        auto clean = [](double v) { return std::abs(v) < 1e-15 ? 0.0 : v; };
        g.Point(11, {clean(c * ax.x + s * ay.x), clean(c * ax.y + s * ay.y), clean(c * ax.z + s * ay.z)});
    }
}

void WritePlotSettings(TGroups& g) {
    g.Str(100, "AcDbPlotSettings");
    g.Str(1, "");
    g.Str(2, "none_device");
    g.Str(4, "");
    g.Str(6, "");
    // The ten codes from 40 to 49 are all lengths; 44 and 45 hold the paper's width and height and
    // the rest are 0. The same 420 by 297 appears as the limits in the header and in both layouts.
    for (int code = 40; code <= 49; ++code) g.Dbl(code, code == 44 ? 420.0 : code == 45 ? 297.0 : 0.0);
    g.Dbl(140, 0.0);
    g.Dbl(141, 0.0);
    g.Dbl(142, 1.0);
    g.Dbl(143, 1.0);
    g.Int(70, 688);
    g.Int(72, 1);
    g.Int(73, 0);
    g.Int(74, 5);
    g.Str(7, "");
    g.Int(75, 16);
    g.Int(76, 0);
    g.Int(77, 2);
    g.Int(78, 300);
    g.Dbl(147, 1.0);
    g.Dbl(148, 0.0);
    g.Dbl(149, 0.0);
}

void WriteLayout(TGroups& g, uint32_t handle, uint32_t owner, const char* name, int tabOrder,
                 uint32_t record) {
    g.Str(0, "LAYOUT");
    g.Handle(5, handle);
    g.Handle(330, owner);
    // The plot settings must come before the AcDbLayout marker. Codes such as 1, 70 and 76 occur
    // in both parts with different meanings, and the marker is what tells them apart.
    WritePlotSettings(g);
    g.Str(100, "AcDbLayout");
    g.Str(1, name);
    g.Int(70, 1);
    g.Int(71, tabOrder);
    g.Point2(10, 0.0, 0.0);
    g.Point2(11, 420.0, 297.0);
    g.Point(12, {});
    // The lower corner lies above the upper one, the usual DXF way of saying that the extents are
    // empty.
    g.Point(14, {1e20, 1e20, 1e20});
    g.Point(15, {-1e20, -1e20, -1e20});
    g.Dbl(146, 0.0);
    g.Point(13, {});
    g.Point(16, {1.0, 0.0, 0.0});
    g.Point(17, {0.0, 1.0, 0.0});
    g.Int(76, 1);
    // The second 330 of the object: the one before the markers names the owning dictionary, this
    // one the block record the layout shows.
    g.Handle(330, record);
}

// The root dictionary comes first and lists the others by name and handle; each of those names the
// root as its owner in turn. A new dictionary needs an entry here, a handle from ToDxf and an
// object of its own below.
void WriteObjects(TGroups& g, const THandles& h) {
    BeginSection(g, "OBJECTS");
    g.Str(0, "DICTIONARY");
    g.Handle(5, h.rootDict);
    g.Handle(330, 0);
    g.Str(100, "AcDbDictionary");
    g.Int(281, 1);
    g.Str(3, "ACAD_GROUP");
    g.Handle(350, h.groupDict);
    g.Str(3, "ACAD_LAYOUT");
    g.Handle(350, h.layoutDict);
    g.Str(3, "ACAD_MLINESTYLE");
    g.Handle(350, h.mlineDict);
    g.Str(3, "ACAD_PLOTSETTINGS");
    g.Handle(350, h.plotSettingsDict);
    g.Str(3, "ACAD_PLOTSTYLENAME");
    g.Handle(350, h.plotStyleDict);

    g.Str(0, "DICTIONARY");
    g.Handle(5, h.groupDict);
    g.Handle(330, h.rootDict);
    g.Str(100, "AcDbDictionary");
    g.Int(281, 1);

    g.Str(0, "DICTIONARY");
    g.Handle(5, h.layoutDict);
    g.Handle(330, h.rootDict);
    g.Str(100, "AcDbDictionary");
    g.Int(281, 1);
    // The entry names must be the same as the layout names passed to WriteLayout at the end of
    // this function.
    g.Str(3, "Layout1");
    g.Handle(350, h.paperLayout);
    g.Str(3, "Model");
    g.Handle(350, h.modelLayout);

    // The standard multi-line style and the plot style the layers name: readers of the
    // AutoCAD family expect both even when nothing uses them.
    g.Str(0, "DICTIONARY");
    g.Handle(5, h.mlineDict);
    g.Handle(330, h.rootDict);
    g.Str(100, "AcDbDictionary");
    g.Int(281, 1);
    g.Str(3, "Standard");
    g.Handle(350, h.mlineStandard);
    g.Str(0, "MLINESTYLE");
    g.Handle(5, h.mlineStandard);
    // The reactor group between the braces repeats the owning dictionary; the 330 after the
    // closing brace is the owner proper.
    g.Str(102, "{ACAD_REACTORS");
    g.Handle(330, h.mlineDict);
    g.Str(102, "}");
    g.Handle(330, h.mlineDict);
    g.Str(100, "AcDbMlineStyle");
    g.Str(2, "Standard");
    g.Int(70, 0);
    g.Str(3, "");
    g.Int(62, 256);
    g.Dbl(51, 90.0);
    g.Dbl(52, 90.0);
    // The number of lines in the style, which has to match the offsets in the loop that follows.
    g.Int(71, 2);
    for (double offset : {0.5, -0.5}) {
        g.Dbl(49, offset);
        g.Int(62, 256);
        g.Str(6, "BYLAYER");
    }

    g.Str(0, "DICTIONARY");
    g.Handle(5, h.plotSettingsDict);
    g.Handle(330, h.rootDict);
    g.Str(100, "AcDbDictionary");
    g.Int(281, 1);

    g.Str(0, "ACDBDICTIONARYWDFLT");
    g.Handle(5, h.plotStyleDict);
    g.Handle(330, h.rootDict);
    g.Str(100, "AcDbDictionary");
    g.Int(281, 1);
    g.Str(3, "Normal");
    g.Handle(350, h.plotStyleNormal);
    g.Str(100, "AcDbDictionaryWithDefault");
    // The default of this dictionary is the placeholder also listed under "Normal", the one the
    // layers refer to.
    g.Handle(340, h.plotStyleNormal);
    g.Str(0, "ACDBPLACEHOLDER");
    g.Handle(5, h.plotStyleNormal);
    g.Str(102, "{ACAD_REACTORS");
    g.Handle(330, h.plotStyleDict);
    g.Str(102, "}");
    g.Handle(330, h.plotStyleDict);

    WriteLayout(g, h.modelLayout, h.layoutDict, "Model", 0, h.modelRecord);
    WriteLayout(g, h.paperLayout, h.layoutDict, "Layout1", 1, h.paperRecord);
    EndSection(g);
}

}  // namespace

const char* DxfVersionCode(TDxfRelease release) {
    switch (release) {
        case TDxfRelease::R2000:
            return "AC1015";
        case TDxfRelease::R2004:
            return "AC1018";
        case TDxfRelease::R2007:
            return "AC1021";
    }
    return "AC1015";
}

// Layer 0 has to exist in any drawing: new entities start on it, and the header and both blocks
// name it.
TDxfDrawing::TDxfDrawing() { FLayers.push_back({"0", 7}); }

void TDxfDrawing::AddLayer(const std::string& name, int colour) {
    for (TDxfLayer& l : FLayers)
        if (l.Name == name) {
            l.Colour = colour;
            return;
        }
    FLayers.push_back({name, colour});
}

TDxfLwPolyline& TDxfDrawing::AddLightWeightPolyline(const std::vector<TPoint2D>& vertices) {
    TDxfLwPolyline p;
    p.Vertices = vertices;
    // Starting with one zero per vertex makes all segments straight until the caller replaces the
    // list.
    p.Bulges.assign(vertices.size(), 0.0);
    // The entities are kept in a deque because appending to it leaves references to earlier
    // elements valid, which a vector would not.
    return std::get<TDxfLwPolyline>(FEntities.emplace_back(std::move(p)));
}

TDxfPolygonMesh& TDxfDrawing::AddPolygonMesh(int M, int N) {
    TDxfPolygonMesh m;
    m.M = M;
    m.N = N;
    // The factors are widened before they are multiplied, so large sizes do not overflow an int. A
    // size of 0 or less leaves the mesh without vertices, and Check then reports it.
    if (M > 0 && N > 0) m.Vertices.assign(static_cast<size_t>(M) * static_cast<size_t>(N), TPoint3D{});
    return std::get<TDxfPolygonMesh>(FEntities.emplace_back(std::move(m)));
}

TDxfMText& TDxfDrawing::AddMText(const TPoint3D& insert, double width, const std::string& text) {
    TDxfMText t;
    t.Insert = insert;
    t.Width = width;
    t.Text = text;
    return std::get<TDxfMText>(FEntities.emplace_back(std::move(t)));
}

std::optional<std::pair<TPoint3D, TPoint3D>> TDxfDrawing::Extents() const {
    std::optional<std::pair<TPoint3D, TPoint3D>> box;
    auto add = [&box](const TPoint3D& p) {
        if (!box) {
            box.emplace(p, p);
            return;
        }
        box->first = {std::min(box->first.x, p.x), std::min(box->first.y, p.y), std::min(box->first.z, p.z)};
        box->second = {std::max(box->second.x, p.x), std::max(box->second.y, p.y),
                       std::max(box->second.z, p.z)};
    };
    for (const TDxfEntity& e : FEntities) {
        if (const auto* p = std::get_if<TDxfLwPolyline>(&e)) {
            for (const TPoint2D& v : p->Vertices) {
                // The normal is scaled to length 1 first, so that elevation and thickness count as
                // distances. Both the base plane and the extruded plane are added; with thickness
                // 0 the two points coincide, which does no harm.
                add(ToWorld(Unit(p->Normal), {v.x, v.y, p->Elevation}));
                add(ToWorld(Unit(p->Normal), {v.x, v.y, p->Elevation + p->Thickness}));
            }
        } else if (const auto* m = std::get_if<TDxfPolygonMesh>(&e)) {
            for (const TPoint3D& v : m->Vertices) add(v);
        } else if (const auto* t = std::get_if<TDxfMText>(&e)) {
            add(t->Insert);
        }
    }
    return box;
}

// Stops at the first problem and returns its description. Layers are looked at before the
// entities, which are taken in drawing order.
std::string TDxfDrawing::Check() const {
    auto hasLayer = [this](const std::string& name) {
        return std::any_of(FLayers.begin(), FLayers.end(),
                           [&](const TDxfLayer& l) { return l.Name == name; });
    };
    auto normalOk = [](const TPoint3D& n) { return Finite(n) && (n.x != 0.0 || n.y != 0.0 || n.z != 0.0); };
    for (const TDxfLayer& l : FLayers)
        if (l.Name.empty() || l.Colour < 1 || l.Colour > 255)
            return "layer without a name or with a bad colour";
    for (const TDxfEntity& e : FEntities) {
        if (const auto* p = std::get_if<TDxfLwPolyline>(&e)) {
            if (!hasLayer(p->Layer)) return "polyline on an unknown layer";
            if (!normalOk(p->Normal) || !std::isfinite(p->Thickness) || !std::isfinite(p->Elevation))
                return "polyline with a bad normal, thickness or elevation";
            for (const TPoint2D& v : p->Vertices)
                if (!std::isfinite(v.x) || !std::isfinite(v.y)) return "polyline vertex not finite";
            for (double b : p->Bulges)
                if (!std::isfinite(b)) return "polyline bulge not finite";
        } else if (const auto* m = std::get_if<TDxfPolygonMesh>(&e)) {
            if (!hasLayer(m->Layer)) return "mesh on an unknown layer";
            // The range is tested before the product is formed, so negative sizes are never
            // converted to size_t.
            if (m->M < 2 || m->N < 2 || m->M > 32767 || m->N > 32767 ||
                m->Vertices.size() != static_cast<size_t>(m->M) * static_cast<size_t>(m->N))
                return "mesh size out of range";
            for (const TPoint3D& v : m->Vertices)
                if (!Finite(v)) return "mesh vertex not finite";
        } else if (const auto* t = std::get_if<TDxfMText>(&e)) {
            if (!hasLayer(t->Layer)) return "text on an unknown layer";
            if (!Finite(t->Insert) || !std::isfinite(t->Width) || !std::isfinite(t->Height) ||
                t->Height <= 0.0)
                return "text with a bad insertion point or size";
            if (t->Normal && !normalOk(*t->Normal)) return "text with a bad normal";
            if (t->Rotation && !std::isfinite(*t->Rotation)) return "text rotation not finite";
            if (t->AttachmentPoint < 1 || t->AttachmentPoint > 9) return "text attachment out of range";
        }
    }
    return {};
}

std::string TDxfDrawing::ToDxf(TDxfRelease release) const {
    THandles h;
    // The comma operator runs from left to right, so the handles are consecutive: tables 1 to 9,
    // their fixed records 10 to 16, and layers from 17. With layer 0 alone the last fixed object
    // gets 33, and the first entity gets 34, written as 22. All members but next start without a
    // value, so a new one must be assigned here before a writer reads it.
    h.vportTable = h.New(), h.ltypeTable = h.New(), h.layerTable = h.New(), h.styleTable = h.New();
    h.viewTable = h.New(), h.ucsTable = h.New(), h.appidTable = h.New(), h.dimstyleTable = h.New();
    h.blockRecordTable = h.New();
    h.vportActive = h.New(), h.ltByBlock = h.New(), h.ltByLayer = h.New(), h.ltContinuous = h.New();
    h.styleStandard = h.New(), h.appidAcad = h.New(), h.dimStandard = h.New();
    for (size_t i = 0; i < FLayers.size(); ++i) h.layers.push_back(h.New());
    h.modelRecord = h.New(), h.paperRecord = h.New();
    h.modelBlock = h.New(), h.modelEndBlk = h.New(), h.paperBlock = h.New(), h.paperEndBlk = h.New();
    h.rootDict = h.New(), h.groupDict = h.New(), h.layoutDict = h.New();
    h.modelLayout = h.New(), h.paperLayout = h.New();
    h.mlineDict = h.New(), h.mlineStandard = h.New(), h.plotStyleDict = h.New(), h.plotStyleNormal = h.New();
    h.plotSettingsDict = h.New();

    // Entities first into their own buffer: the header needs the handle seed they leave.
    TGroups entities(release);
    BeginSection(entities, "ENTITIES");
    // The entity's type selects the WriteEntity overload, so a type added to TDxfEntity does not
    // compile until it has one. The handles are passed by reference because the calls advance the
    // counter.
    for (const TDxfEntity& e : FEntities) std::visit([&](const auto& x) { WriteEntity(entities, h, x); }, e);
    EndSection(entities);

    const auto ext = Extents().value_or(std::pair<TPoint3D, TPoint3D>{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}});
    TGroups g(release);
    // No handle may be given out after this line, as the seed is now fixed in the text.
    WriteHeader(g, ext, h.next);
    WriteClasses(g);
    WriteTables(g, h, FLayers, ext);
    BeginSection(g, "BLOCKS");
    WriteBlock(g, "*Model_Space", h.modelBlock, h.modelEndBlk, h.modelRecord, false);
    WriteBlock(g, "*Paper_Space", h.paperBlock, h.paperEndBlk, h.paperRecord, true);
    EndSection(g);
    g.Out() += entities.Out();
    WriteObjects(g, h);
    g.Str(0, "EOF");
    // Out returns a reference, so without the move the whole file text would be copied.
    return std::move(g.Out());
}
