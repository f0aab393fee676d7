#pragma once
// Turns an entity's outline into the dashes, dots and texts of its line type. The walk itself is
// the kernel's (LineTypeWalk.h); this side knows which outline each kind has and how the pieces
// become entities of the expansion list.
//
// The pieces are made by the line, point and text kinds through the makers below, which receive
// the colour, layer and line type they are to carry: the document's current colour, layer and
// line type are never touched, so an expansion cannot leave them changed behind.

#include <functional>

#include "CADEntity.h"
#include "LineTypeWalk.h"

class TCAD_EntityList;
class TCAD_LType;

// What every piece of an expansion carries.
struct TLineTypePieceAttributes {
    int16_t ColIndex = 0;
    int32_t LayerID = 0;
    int32_t LinetypeID = 0;  // the table's first line type ("Continuous")
    uint8_t LineWidth = 1;
    bool Visible = true;
};

struct TLineTypeText {
    TPoint3D Position;
    double RotationDeg = 0.0;
    double Height = 1.0;
    std::string Text;
};

// Bound by the kinds that make the pieces; an unbound maker leaves its pieces out.
struct TLineTypePieceMakers {
    std::function<void(TCAD_EntityList& List, const TPoint3D& A, const TPoint3D& B,
                       const TLineTypePieceAttributes&)>
        AddLine;
    std::function<void(TCAD_EntityList& List, const TPoint3D& P, const TLineTypePieceAttributes&)> AddPoint;
    std::function<void(TCAD_EntityList& List, const TLineTypeText& Text, const TLineTypePieceAttributes&)>
        AddText;
};
TLineTypePieceMakers& LineTypePieceMakers();

// The world outline of an entity and how the pattern meets its vertices; false when the kind has
// none (nothing is expanded). Each kind with an outline registers its source.
using TLineTypeOutlineSource =
    std::function<bool(TCAD_Entity& Entity, TPointList& World, TLineTypeOutline& Kind)>;
void RegisterLineTypeOutline(uint8_t Kind, TLineTypeOutlineSource Source);

// Clears List and fills it with the expansion of the entity's outline in the line type.
void BuildLineTypeEntities(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList& List);
