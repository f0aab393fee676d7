#pragma once
// What the main window and the input panels use of the graphics window: redrawing, zooming onto a
// subject, highlighting, the click on a drawn construction and the view tabs. The scene itself is
// built elsewhere; until it exists the program binds a placeholder, and tests bind a fake that
// records the calls.

#include <QPoint>
#include <functional>
#include <map>

#include "CommonTypeDefs.h"
#include "CurrentPosition.h"
#include "PraxorTypeDefs.h"

class TProject;
class TPosition;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrewslist;
class TDBScrewConnectionlist;
class QWidget;
class TMetafile;

// A click on a drawn construction: its sort-order code and the drawing's table of load dimensions
// (sort orders from 10000 upward).
using TLastMassList = std::map<int32_t, TLastMass>;
using TConstructionClicked = std::function<void(int32_t aSortOrder, const TLastMassList& aLastMassList)>;

class TGrafik {
  public:
    virtual ~TGrafik() = default;

    // The widget to place into the drawing panel.
    virtual QWidget* Widget() = 0;

    virtual void SetProject(TProject* project) = 0;
    // Where all views find the position they draw: they read the source's current position
    // whenever they draw, and keep none of their own (null: nothing to draw).
    virtual void SetPositionSource(const ICurrentPosition* source) = 0;
    virtual void SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist* railLengths, TDBScrewslist* screws,
                               TDBScrewConnectionlist* screwConnections) = 0;
    virtual void SetOnConstructionClicked(TConstructionClicked handler) = 0;
    virtual void SetOnXPBarCollapsed(TOnXPBarCollapsed handler) = 0;

    virtual void UpdateGrafik() = 0;
    virtual void UpdateGrafikAndResetZoom() = 0;
    // Each shows the dimension chains of its subject (the concrete, the channel, the loads, the
    // tension or the shear reinforcement) and brings the subject into sight: a view in which some
    // of it can be seen stays as the engineer left it; any other is zoomed to the subject.
    virtual void ZoomBeton() = 0;
    virtual void ZoomSchiene() = 0;
    virtual void ZoomLasten() = 0;
    virtual void ZoomBewehrungZug() = 0;
    virtual void ZoomBewehrungQuer() = 0;
    // Brings load aLastIndex with its labels into sight; a view in which it can be seen stays.
    virtual void ZoomAndHighlightLast(int aLastIndex) = 0;
    virtual void HighlightConstruction(int aSortOrder) = 0;
    virtual void UnHighlight() = 0;
    virtual void HighlightBauteilrand(TBauteilrand aBauteilrand) = 0;
    virtual void SetIsErgebnisGrafik(bool value) = 0;
    virtual void SetNextTabSheet() = 0;
    // Zooms by one step per notch; true when the wheel was used.
    virtual bool DoOnMouseWheel(int wheelDelta, QPoint mousePos) = 0;
    virtual void LoadResourceStrings() = 0;
    // Records the 3D, top, side or result view for printing; a null metafile is created first (the
    // caller owns it). The plain 2D view records nothing.
    virtual void DrawToMetafile(TMetafile*& metafile, TGrafikAnsicht view) = 0;
};
