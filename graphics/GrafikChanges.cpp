#include "GrafikChanges.h"

#include <algorithm>
#include <iterator>

#include "ChangeItems.h"
#include "PraxorParameter.h"

namespace {

// Where a row holds: everywhere, or only on a position whose loads sit on the channel directly or
// on one kind of bracket (the load panel the window hosts follows the same rule).
enum class TWhere { Any, Direct, TopOfSlab, FrontFace, General };

// What the drawing does for a row.
enum class TRedraw {
    Update,             // redrawn, the view stays where the engineer put it
    ZoomBeton,          // redrawn and zoomed onto the member
    ZoomSchiene,        // ... onto the channel
    ZoomLasten,         // ... onto the loads
    ZoomBewehrungZug,   // ... onto the tension reinforcement
    ZoomBewehrungQuer,  // ... onto the shear reinforcement
    ZoomTension,        // onto the tension reinforcement, or the member when there is none
    Rebuild,            // built afresh with the zoom reset
    RebuildMessage,     // built afresh once the events of the change have run, after settling
    RebuildLater,       // built afresh once the events of the change have run
};

struct TRow {
    int first;
    int last;
    TWhere where;
    TRedraw redraw;
};

// Items not listed leave the drawing as it is. Within one TWhere the ranges do not overlap.
constexpr TRow kRows[] = {
    // The window's items: a new or opened project, a design method (its panels are replaced), a
    // position switched to, the channel's load introduction changed.
    {ciFullRefresh, ciFullRefresh, TWhere::Any, TRedraw::RebuildMessage},
    {ciDesignMethodEurope, ciDesignMethodUSMetric, TWhere::Any, TRedraw::Rebuild},
    {ciPositionSwitched, ciPositionSwitched, TWhere::Any, TRedraw::RebuildLater},
    {ciChannelPosition, ciChannelPosition, TWhere::Any, TRedraw::Rebuild},

    // Member: the edge switches zoom onto it, distances, thickness, cover and chamfer only
    // redraw; fixture, stand-off and restraint belong to the channel.
    {ciHasC11, ciHasC22, TWhere::Any, TRedraw::ZoomBeton},
    {ciC11, ciBetonFase, TWhere::Any, TRedraw::Update},
    {ciAnbauteildicke, ciEinspanngrad, TWhere::Any, TRedraw::ZoomSchiene},
    // Channel (its material is not drawn).
    {ciLaenge, ciLaengenTyp, TWhere::Any, TRedraw::ZoomSchiene},
    // Shear reinforcement (the bond condition is not drawn).
    {ciQuerAbstand, ciQuerTypZulage, TWhere::Any, TRedraw::ZoomBewehrungQuer},
    {ciQuerHasRandstab, ciQuerHasZulage, TWhere::Any, TRedraw::ZoomBewehrungQuer},
    // Surface and tension reinforcement.
    {ciFlaecheKeine, ciFlaecheDicht, TWhere::Any, TRedraw::ZoomBeton},
    {ciZugAnzahl, ciZugBuegelForm, TWhere::Any, TRedraw::ZoomBewehrungZug},
    {ciZugVorhanden, ciZugVorhanden, TWhere::Any, TRedraw::ZoomTension},

    // Loads on the channel. A grid cell only redraws: its editor brings its load into sight when
    // it opens, and only when it is out of sight.
    {ciDynamischeBelastung, ciDynamischeBelastung, TWhere::Direct, TRedraw::ZoomLasten},
    {ciBemessungslasten, ciVerschiebebereich, TWhere::Direct, TRedraw::ZoomLasten},
    {ciLasttyp, ciToleranzfeld, TWhere::Direct, TRedraw::ZoomLasten},
    {ciGridCellEdited, ciGridCellEdited, TWhere::Direct, TRedraw::Update},
    {ciLoadAdded, ciLoadDeleted, TWhere::Direct, TRedraw::ZoomLasten},

    // Top-of-slab bracket.
    {ciBemessungslasten, ciDruckleiste, TWhere::TopOfSlab, TRedraw::ZoomLasten},
    {ciGammag, ciGammaq, TWhere::TopOfSlab, TRedraw::ZoomLasten},
    {ciBracketToleranz, ciBracketX1, TWhere::TopOfSlab, TRedraw::ZoomLasten},
    {ciBracketH, ciBracketH, TWhere::TopOfSlab, TRedraw::ZoomLasten},
    {ciBracketZ1, ciBracketB, TWhere::TopOfSlab, TRedraw::ZoomLasten},
    {ciBracketBp, ciBracketVy, TWhere::TopOfSlab, TRedraw::ZoomLasten},
    {ciBracketVz, ciBracketVzg, TWhere::TopOfSlab, TRedraw::ZoomLasten},
    {ciBracketVzq, ciBracketVzq, TWhere::TopOfSlab, TRedraw::ZoomLasten},

    // Front-face bracket (its design-load and sliding switches only change which rows show).
    {ciGammag, ciGammaq, TWhere::FrontFace, TRedraw::ZoomLasten},
    {ciBracketToleranz, ciBracketToleranz, TWhere::FrontFace, TRedraw::ZoomLasten},
    {ciBracketH, ciBracketH, TWhere::FrontFace, TRedraw::ZoomLasten},
    {ciBracketB, ciBracketA, TWhere::FrontFace, TRedraw::ZoomLasten},
    {ciBoltSpacing, ciBracketVy, TWhere::FrontFace, TRedraw::ZoomLasten},
    {ciBracketVz, ciBracketVzg, TWhere::FrontFace, TRedraw::ZoomLasten},
    {ciBracketVzq, ciBracketVzq, TWhere::FrontFace, TRedraw::ZoomLasten},

    // General bracket.
    {ciBemessungslasten, ciLasttyp, TWhere::General, TRedraw::ZoomLasten},
    {ciLastabstand, ciLastabstand, TWhere::General, TRedraw::ZoomLasten},
    {ciAnzahlLasten, ciAnzahlLasten, TWhere::General, TRedraw::ZoomLasten},
    {ciGridCellEdited, ciLoadDeleted, TWhere::General, TRedraw::ZoomLasten},
    {ciBracketToleranz, ciBracketB, TWhere::General, TRedraw::ZoomLasten},
    {ciBracketUeFrontFace, ciBracketN, TWhere::General, TRedraw::ZoomLasten},
    {ciBracketVy, ciBracketVzg, TWhere::General, TRedraw::ZoomLasten},
    {ciBracketVzq, ciBracketMzg, TWhere::General, TRedraw::ZoomLasten},
    {ciBracketMzq, ciBracketMzq, TWhere::General, TRedraw::ZoomLasten},
};

TWhere WhereOf(const TPosition& position) {
    if (position.Loads().LoadType() != ltBracket) return TWhere::Direct;
    switch (position.Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
            return TWhere::TopOfSlab;
        case cpFrontFaceBracket:
            return TWhere::FrontFace;
        case cpGeneralBracket:
            return TWhere::General;
        default:
            return TWhere::Direct;
    }
}

TGrafikFollowUp FollowUpOf(TRedraw redraw, const TPosition& position) {
    switch (redraw) {
        case TRedraw::Update:
            return {{uaUpdate}};
        case TRedraw::ZoomBeton:
            return {{uaUpdate, uaZoomBeton}};
        case TRedraw::ZoomSchiene:
            return {{uaUpdate, uaZoomSchiene}};
        case TRedraw::ZoomLasten:
            return {{uaUpdate, uaZoomLasten}};
        case TRedraw::ZoomBewehrungZug:
            return {{uaUpdate, uaZoomBewehrungZug}};
        case TRedraw::ZoomBewehrungQuer:
            return {{uaUpdate, uaZoomBewehrungQuer}};
        case TRedraw::ZoomTension:
            return {{uaUpdate,
                     position.ReinforcementTension().Typ() == rttZulage ? uaZoomBewehrungZug : uaZoomBeton}};
        case TRedraw::Rebuild:
            return {{uaRebuild}};
        case TRedraw::RebuildMessage:
            return {{uaUpdateMessage}};
        case TRedraw::RebuildLater:
            return {{}, true};
    }
    return {};
}

}  // namespace

TGrafikFollowUp GrafikFollowUpOf(int item, const TPosition& position) {
    const TWhere where = WhereOf(position);
    const auto row = std::find_if(std::begin(kRows), std::end(kRows), [&](const TRow& r) {
        return item >= r.first && item <= r.last && (r.where == TWhere::Any || r.where == where);
    });
    return row == std::end(kRows) ? TGrafikFollowUp{} : FollowUpOf(row->redraw, position);
}
