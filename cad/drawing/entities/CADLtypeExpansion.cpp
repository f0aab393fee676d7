/*
 * Turns a line type's pattern into line, point and text entities along another entity's outline.
 * BuildLineTypeEntities looks up the outline source registered for the entity's kind, builds a
 * pattern from the line type and hands both to ExpandLineType, which reports the pieces to a
 * TPieceSink. The sink passes them to the bound makers, which add them to the list. Sources and
 * makers have to be registered before an expansion; without them the list stays empty or lacks
 * those pieces.
 */
#include "CADLtypeExpansion.h"

#include <map>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLtype.h"
#include "CADStyles.h"
#include "VectorMath.h"

using CADUtilities::ScaleVector;

namespace {

// Built on the first call, so a kind can register from its own static initialiser whatever order
// the translation units start in.
std::map<uint8_t, TLineTypeOutlineSource>& OutlineSources() {
    static std::map<uint8_t, TLineTypeOutlineSource> Sources;
    return Sources;
}

class TPieceSink : public TLineTypeSink {
  public:
    TPieceSink(TCAD_Entity& E, const TCAD_LType& LType, TCAD_EntityList& List,
               const TLineTypePieceAttributes& A)
        : FEntity(E), FLType(LType), FList(List), FAttr(A) {}
    void Dash(const TPoint3D& A, const TPoint3D& B) override {
        if (LineTypePieceMakers().AddLine) LineTypePieceMakers().AddLine(FList, A, B, FAttr);
    }
    void Dot(const TPoint3D& P) override {
        if (LineTypePieceMakers().AddPoint) LineTypePieceMakers().AddPoint(FList, P, FAttr);
    }
    void GapText(int Index, const TPoint3D& A, const TPoint3D& P) override {
        const auto& Elements = FLType.Linestyle.complexelement;
        if (Index < 0 || Index >= static_cast<int>(Elements.size()) || !LineTypePieceMakers().AddText) return;
        const TComplexLineType& C = Elements[Index];
        if (C.Flag9.empty()) return;
        const double LTS = FEntity.LineTypeScale();
        const TLineTypeTextPlace Place =
            LineTypeTextPlace(A, P, (C.Flag74 & 1) != 0, C.Flag50, C.Flag44, C.Flag45, LTS);
        // Without a style the text is LTS high. A style height of 2.5 with Flag46 0.5 and LTS 2
        // gives 2.5; a style height of 0 counts as 1 and gives 1.
        double Height = 1.0 * LTS;
        TCAD_Document* Doc = FEntity.Document();
        if (const TCAD_Style* Style = Doc ? Doc->Styles().GetStyle_ByHandle(C.Flag340) : nullptr)
            Height = Style->Height > 0.0 ? Style->Height * C.Flag46 * LTS : C.Flag46 * LTS;
        LineTypePieceMakers().AddText(FList, {Place.Position, Place.RotationDeg, Height, C.Flag9}, FAttr);
    }

  private:
    TCAD_Entity& FEntity;
    const TCAD_LType& FLType;
    TCAD_EntityList& FList;
    TLineTypePieceAttributes FAttr;
};

}  // namespace

TLineTypePieceMakers& LineTypePieceMakers() {
    static TLineTypePieceMakers Makers;
    return Makers;
}

void RegisterLineTypeOutline(uint8_t Kind, TLineTypeOutlineSource Source) {
    OutlineSources()[Kind] = std::move(Source);
}

void BuildLineTypeEntities(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList& List) {
    List.ListType = TEntityListType::eltLinetype;
    // Cleared before the lookups, so the early returns leave an empty list and not the pieces of
    // an earlier expansion.
    List.Clear();
    const auto It = OutlineSources().find(Entity.EntityKind());
    if (It == OutlineSources().end()) return;
    TPointList World;
    TLineTypeOutline Kind = TLineTypeOutline::SingleSegment;
    if (!It->second(Entity, World, Kind) || World.size() < 2) return;
    TCAD_Document* Doc = Entity.Document();
    const double LTScale = Doc ? Doc->Globals().LTScale() : 1.0;

    TLineTypePattern Pattern;
    const auto& Lengths = LType.Linestyle.dashlength;
    // Flag73 may claim more lengths than are stored: 6 against 4 gives k = 4, which keeps the copy
    // inside the vector.
    const size_t k = std::min<size_t>(LType.Linestyle.Flag73, Lengths.size());
    Pattern.Lengths.assign(Lengths.begin(), Lengths.begin() + static_cast<std::ptrdiff_t>(k));
    Pattern.PatternLength = LType.Linestyle.PatternLength;
    Pattern.Scale = Entity.LineTypeScale() * LTScale;
    for (size_t i = 0; i < k; ++i)
        Pattern.HasText.push_back(i < LType.Linestyle.complexelement.size() &&
                                  (LType.Linestyle.complexelement[i].Flag74 & 2) != 0);

    TLineTypePieceAttributes Attr;
    Attr.ColIndex = Entity.ColIndex();
    Attr.LayerID = Entity.LayerID();
    // The pieces carry the table's first line type, not the entity's own, so that a dash is not
    // itself dashed.
    const TCAD_LType* Continuous = Doc ? Doc->LTypes().Item(0) : nullptr;
    Attr.LinetypeID = Continuous ? Continuous->ID : 0;
    Attr.LineWidth = Entity.LineWidth();
    Attr.Visible = Entity.Visibility();

    const double T = Entity.Thickness();
    const bool IsPolyline = Kind == TLineTypeOutline::Polyline;
    // A polyline is raised by a negative thickness too; for other outlines T = -3 counts as flat.
    const bool Raise = IsPolyline ? T != 0.0 : T > 0.0;
    const TPoint3D Offset = ScaleVector(Entity.Extrusion(), T);
    TPieceSink Sink(Entity, LType, List, Attr);
    List.BeginWrite();
    ExpandLineType(World, Kind, Pattern, Raise, Offset, Sink);
    List.EndWrite();
}

// Binds the expansion into every entity's drawing; kept by the linker like the entity kinds.
extern "C" {
bool AnkoradeCadEntityKind_LineTypeExpansion = [] {
    TCAD_Entity::LineTypeExpander() = BuildLineTypeEntities;
    return true;
}();
}
