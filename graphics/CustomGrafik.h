#pragma once
// The base of every design view of a position: one CAD host form in a panel of the graphics
// window, and the small fixed vocabulary through which all drawing of the design graphics goes.
// The views and the attachment-part builders create groups and constructions in the document's
// object tree (floor -> groups -> constructions) and add entities to the current construction.
//
// Every adder takes model millimetres and multiplies positions and lengths by 0.1 before it
// creates the entity: one drawing unit is 10 mm. Direction vectors (extrusions, spot and arrow
// directions) are never scaled. Two exceptions are deliberate: the vertices of a polygon mesh
// are taken as they are (its callers scale them), and the shaft radius of a curved arrow is
// multiplied by the square root of 0.1, because the curved-arrow entity squares its shaft radius.
//
// The current construction changes as a side effect: AddConstruction and NewConstruction make the
// new construction current, and AddMassText leaves its background construction current.
//
// Without an OpenGL context (the offscreen platform of the tests) the form has a document but no
// viewer: everything that builds the drawing works, zooming and pictures do nothing.

#include <QPointer>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CADMainForm.h"
#include "CommonTypeDefs.h"
#include "GLZorvObjects.h"
#include "LightSource.h"
#include "PointTypes.h"
#include "TextClearance.h"

class QWidget;
class TBaseObject;
class TCADMainForm;
class TCAD_Document;
class TCAD_Fang;
class TCAD_View;
class TCAD_Zoom;
class TCAD_Entity;
class TCAD_EntityList;
class TGLMaterialLibrary;
class TMetafile;
class TPoint3DList;
class TVertexList;
class TUniversalCADObject;
class TUniversalCADList;
class TLine_;
class TLWPolyline_;
class TCircle_;
class TSolid_;
class TPolygon_mesh_;
class TArrow_;
class TRoundArrow_;
class TLight_;
class TMText_;

class TCustomGrafik {
  public:
    // How the search routines treat several matching constructions.
    enum TConstructionFind : uint8_t {
        cfFirst,    // stop at the first match of a level
        cfAll,      // keep every match
        cfNearest,  // keep only the match nearest to the camera
    };
    struct TConstructionRecord {
        TUniversalCADObject* Construction = nullptr;  // not owned
        double Distance = 0.0;                        // from the camera; filled in by cfNearest only
    };
    using TConstructionList = std::vector<TConstructionRecord>;
    using TIntegerList = std::vector<int32_t>;
    using TGetBaseObject = std::function<TBaseObject*()>;

    // Hosts a new CAD form in ParentPanel, without scroll bars and zoom buttons, with the
    // textures of MathLib (may be null). Antialiasing is switched off by tests that compare
    // pixels.
    TCustomGrafik(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib, bool Antialiasing = true);
    virtual ~TCustomGrafik();
    TCustomGrafik(const TCustomGrafik&) = delete;
    TCustomGrafik& operator=(const TCustomGrafik&) = delete;

    TCAD_Document* Document() const;
    TCADMainForm* CADForm() const { return FCADForm; }
    TCAD_View* View() const;
    TCAD_Fang* Fang() const;
    TCAD_Zoom* ZoomTool() const;

    TCADFillmode Fillmode() const { return FFillmode; }
    void SetFillmode(TCADFillmode Value);
    // Kept for callers that ask the view for the object it shows; nothing here calls it.
    TGetBaseObject OnGetBaseObject;
    // Raised when the mouse state of the view changes (the graphics window follows it); stored
    // here until the view's mouse interaction reports states.
    std::function<void(int State)> OnCurrentStateChanged;

    // ---- the operations a view refines ----
    // Turns the freshly reset view to the view's standard direction. Called once at the end of
    // the constructor, where a derived view is not built yet (so only this empty version runs
    // there); a view calls it again whenever it resets.
    virtual void InitViewDirection() {}
    // The plane and direction of the texts of this view.
    virtual void GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle);
    // The four corners of a text background around the extents EMax/EMin (drawing units).
    virtual void GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1, TPoint3D& C2,
                                    TPoint3D& C3, TPoint3D& C4);
    virtual double GetMassTextHeight();
    // How the view's picture shows its texts, for keeping them apart: here along the normal of
    // the texts' plane; a turned view gives its standard turns.
    virtual TTextProjection TextProjection();
    // Raised by the snap tool after a click.
    virtual void ConstructionsSelected(TCAD_Fang* Sender);
    // Finds the group by name (creating it when missing), then creates the construction in it.
    virtual TUniversalCADObject* NewConstruction(const std::string& aGroup, const std::string& aConstr,
                                                 int32_t aSortOrder, bool aShellfang);
    // Empties the top-level group of that name, or creates it; a found group does not become
    // current.
    virtual TUniversalCADObject* ResetGroup(const std::string& aName);
    virtual void EnablePanMode(bool aValue);
    virtual void EnableRotateMode(bool aValue);
    // Zooms to the whole drawing and lets the document draw the view into the metafile at the
    // size the caller set. False (metafile untouched) when nothing can be drawn here.
    virtual bool DrawToMetafile(TMetafile& aMetafile);
    // The same framed on the constructions of the list (all when none of them has extents): the
    // rest of the drawing shows only as far as it reaches into that frame.
    bool DrawFramedToMetafile(TMetafile& aMetafile, const std::vector<int32_t>& Ids);
    // That frame in a picture fitted to the whole drawing (pixels, Y down, with the picture's
    // proportions): the constructions with some room around them, and whole every text the frame
    // would otherwise cut. None when the view cannot project or nothing listed is drawn.
    std::optional<QRectF> PictureFrame(TCAD_View& Fitted, const std::vector<int32_t>& Ids);
    // Widens the view on screen just enough to show whole every text its edge cuts; nothing before
    // the view can measure its picture.
    void TakeCutTextsWhole();
    // Told of the view each picture is drawn with, before it goes: what the picture shows where.
    std::function<void(TCAD_View& Drawn)> OnPictureDrawn;
    virtual void UnSelect(bool aInvalidate);
    virtual void ZoomIn(double aFaktor);
    virtual void ZoomOut(double aFaktor);

    // ---- constructions ----
    // A new group (always new, never searched) when aGroup is not empty, then a new construction
    // in the current group; both become current.
    TUniversalCADObject* AddConstruction(const std::string& aGroup, const std::string& aConstr,
                                         int32_t aSortOrder, bool aShellfang);

    // Frees every group and construction of the current floor (nothing is current afterwards,
    // nothing selected): the start of a rebuild.
    void ClearFloor();

    // ---- entity adders (model millimetres, see the opening comment) ----
    TLine_* AddLine(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, int aColor, int aLinewidth);
    // Null for an empty point list. Points are in the object coordinate system of Extrusion; the
    // first point's z is the elevation.
    TLWPolyline_* AddPolyline(int Col, const TPoint3D& Extrusion, const TPoint3DList& Points,
                              const TBulgelist& Bulges, double Thickness, int16_t Flag70);
    // P1 is in the object coordinate system of Extrusion; Angle is the inner radius of a ring.
    TCircle_* AddCircle(const TPoint3D& Extrusion, double Thickness, double Angle, const TPoint3D& P1,
                        double Radius);
    TSolid_* AddSolid(int Col, const TFourPoints& Points, const TPoint3D& Extrusion_);
    // A four-cornered solid extruded along the normal of its corners.
    TSolid_* AddExtrudedSolid(int Col, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                              const TPoint3D& P4, double Thickness);
    // The vertices are drawing units already.
    TPolygon_mesh_* AddPolygonMesh(int Col, const TVertexList& VertexList, uint8_t Flag70, uint8_t Flag71,
                                   uint8_t Flag72);
    TArrow_* AddArrow(const TPoint3D& P, const TPoint3D& Extr, int Color, int RadiusSchaft, int RadiusSpitze,
                      int LengthSpitze, int LengthSchaft);
    TRoundArrow_* AddRoundArrow(const TPoint3D& Extr, int ASegments, double AStartAngle, double AEndAngle,
                                double ARadius, double ARadiusSchaft, double ARadiusSpitze,
                                double ALengthSpitze, const TPoint3D& P1_);
    TLight_* AddLight(const TPoint3D& P, const TPoint3D& SpotDirection, float LinearAttenuation,
                      float QuadraticAttenuation, float SpotCutOff, float SpotExponent,
                      float ConstAttenuation, TColor Specular, TColor Diffuse, TColor Ambient,
                      TLightStyle LightStyle);
    // Colour 7; the insertion point P1_WCS is turned into the object coordinate system of
    // Extrusion; Angle in degrees. PlaceTexts moves it to the nearest free place when it stands
    // on a text or an edge.
    TMText_* AddText(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion, int Flag71,
                     double Textheight, double Angle);
    // The same, moved by PlaceTexts along Direction (model axes) rather than to the nearest free
    // place: a load label further out along its arrow.
    TMText_* AddTextClear(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion, int Flag71,
                          double Textheight, double Angle, const TPoint3D& Direction);

    // ---- keeping texts clear (see TextClearance.h) ----
    // Every text added since the drawing was cleared, in the order added, moved clear of the texts
    // placed before it and of what no text may cover: every line (a chain's, another chain's, the
    // loads' auxiliary and tolerance lines, the part's), the load arrows, and what is added while
    // SetKeptClear names it. A group of texts takes the whole box around them. A text moves with
    // what follows it (its background). A view calls it once its drawing is complete; texts already
    // placed stay.
    void PlaceTexts();
    // What the adders' entities other than lines and arrows are to every text from now on: nothing
    // (the default), loads (the curved arrows of moments), or the attachment part (its outlines,
    // circles and curved arrows).
    enum class TKeptClear : uint8_t { Nothing, Loads, Part };
    void SetKeptClear(TKeptClear Value) { FKeptClear = Value; }
    // The texts added between these move as one along Direction, given when the group is
    // complete (a load's labels, away from their load).
    void BeginTextGroup();
    void EndTextGroup(const TPoint3D& Direction);
    // Moves Follower along with Text when the text is placed (a background added after it).
    void AttachToText(const TMText_* Text, TCAD_Entity* Follower);
    // Keeps Text with the thing it names (a bolt's number), the segment A-B (model millimetres):
    // wherever the text moves to stand clear, the picture shows it nearer A-B than any other
    // pinned text's thing, by a fifth of its height. Where no free place is that near, it goes to
    // the nearest free place from which a leader to B passes no text, and the leader is drawn.
    void PinText(const TMText_* Text, const TPoint3D& A, const TPoint3D& B);
    // The texts waiting to be placed, and forgetting those added after Mark (their entities are
    // about to be freed).
    size_t TextMark() const { return FPending.size(); }
    void ForgetTextsAfter(size_t Mark);
    // The picture rectangle of a text's world extents as the placement sees it (drawing units);
    // false for a text without extents.
    bool PictureRectOf(const TMText_* Text, double& u0, double& v0, double& u1, double& v1);
    // The picture direction of a model direction (unit length, or zero when it does not show).
    void PictureDirection(const TPoint3D& Direction, double& du, double& dv);

    // ---- dimensions and their texts ----
    // One dimension between two model points; answers the point where its text goes. The next
    // AddMassText's text is placed further out along aDirection when a text or an edge stands
    // there.
    TPoint3D AddMassKette(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection,
                          TMassTextAnchorMode aAnchorMode, double aOffsetP1, double aOffsetP2);
    // A dimension text with its background; the background's construction stays current. Without
    // a chain just before it the text goes to the nearest free place.
    TMText_* AddMassText(const TPoint3D& P, const std::string& aText, int aFlag71);
    double GetMassTextDistance() { return GetMassTextHeight() / 2.0 + 20.0; }
    // A background solid behind a text; the corners are drawing units.
    TSolid_* AddMassTextBackground(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C,
                                   const TPoint3D& D);

    // ---- navigation ----
    // A perspective view fits in two passes; one that has not drawn its first frame yet does the
    // second after it.
    void ZoomAll();
    // Fitted to the constructions of the list, and then, as a picture is framed (PictureFrame),
    // with some room around them and whole every text the frame would cut.
    void ZoomToConstructionIDs(const TIntegerList* Ids);
    // The last zoom to constructions once more (at a new size of the view); nothing once the
    // drawing was cleared since.
    void ZoomToConstructionsAgain();
    void ZoomToConstructions(const TConstructionList& List);
    void ZoomSortOrder(int32_t aSortOrder, TConstructionFind aMode);

    // ---- selection and highlight ----
    void SelectConstructionIDs(const TIntegerList* Ids);
    void SelectConstructions(const TConstructionList& List);
    void HighlightConstructions(int32_t sortOrder) { HighlightSortOrder(sortOrder, cfAll); }
    void HighlightSortOrder(int32_t aSortOrder, TConstructionFind aMode);
    void HighlightGroup(int32_t aSortOrder, TConstructionFind aMode);
    // The ids the view shows as selected.
    TIntegerList SelectedIDs() const;

    // ---- searching ----
    void FindConstructions(int32_t aSortOrder, const TUniversalCADList* aNodes, bool aRecursive,
                           TConstructionFind aMode, TConstructionList* aList);
    void FindGroupConstructions(int32_t aSortOrder, TConstructionFind aMode, TConstructionList* aList);
    static TConstructionRecord NearestConstruction(const TConstructionList& aList);
    // The distance of the middle of the node's extents (children included) from the camera, in
    // drawing units; 0 for null.
    virtual double DistanceToCamera(const TUniversalCADObject* aNode);

  protected:
    // A new top-level group without the tree's standard construction; currents unchanged.
    TUniversalCADObject* NewBareGroup(const std::string& aName);
    // The entity list of the current construction; null when there is none.
    TCAD_EntityList* CurrentEntities() const;
    // The nodes of the current floor; null without one.
    TUniversalCADList* FloorNodes() const;

  private:
    // A text waiting for PlaceTexts: the one way it moves (a load label, a group), or else the
    // ways among which the shortest to a free place is taken (none: every way within its plane),
    // its group (-1: alone) and what moves with it.
    struct TPendingText {
        TMText_* Text = nullptr;
        TPoint3D Direction{0, 0, 0};
        std::vector<TPoint3D> Ways;
        int Group = -1;
        std::vector<TCAD_Entity*> Followers;
        bool Placed = false;
        // What the text names, drawing units (PinText).
        std::optional<std::pair<TPoint3D, TPoint3D>> Pin;
    };
    TMText_* NewText(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion, int Flag71,
                     double Textheight, double Angle);
    TMText_* Pending(TMText_* Text, const TPoint3D& Direction, std::vector<TPoint3D> Ways = {});
    // The ways a text without a way of its own may go: along and across its plane and on the
    // diagonals between.
    static std::vector<TPoint3D> WaysInPlane(const TMText_* Text);
    const TTextProjection& Projection();
    // Whether a pinned text's box, moved by a world shift, stands nearer its own pin in the picture
    // than any other pinned text's, by Margin (drawing units); empty when it has no rival.
    using TPlaceTest = std::function<bool(const TPoint3D& Shift)>;
    TPlaceTest StaysNearestItsPin(const TPendingText& Text, const TClearanceBox& Box, double Margin);
    // Where a pinned text goes: the nearest free place that keeps it nearest its pin; without one,
    // the nearest free place from which a leader to its pin passes no text, with that leader; else
    // it stays.
    TPoint3D PinnedPlace(const TPendingText& Text, const TClearanceBox& Box, double Gap);
    // A line from A to B (world, drawing units) into the list, kept clear of every text placed
    // after it.
    TLine_* AddWorldLine(TCAD_EntityList& List, const TPoint3D& A, const TPoint3D& B, int aColor,
                         int aLinewidth);
    // Edges and areas no text may cover, in drawing units (world).
    void KeepClearOfEdge(const TPoint3D& A, const TPoint3D& B);
    void KeepClearOfExtents(TCAD_Entity& Entity);
    void KeepClearOfOutline(TLWPolyline_& Outline);
    // The box a text takes with its background's margin, drawing units.
    static bool TakenBox(const TMText_* Text, TClearanceBox& Box);
    void FindConstructionsInto(int32_t aSortOrder, const TUniversalCADList* aNodes, bool aRecursive,
                               TConstructionFind aMode, TConstructionList& Found);
    template <class T>
    T* Append(std::unique_ptr<T> Entity);
    // The second pass of a perspective fit: at once where the view can measure its drawing, else
    // after its first frame unless another zoom came first.
    void FitPerspectiveAgain(const std::function<void(TCAD_Zoom&)>& Fit);
    // The view narrowed or widened to the frame of a picture of those constructions.
    void TakeTextsWhole(const TIntegerList& Ids);

    QPointer<TCADMainForm> FCADForm;
    TCADFillmode FFillmode = fmshaded;
    TTextClearance FTexts;  // its projection is found anew when the texts are placed
    TPoint3D FChainDirection{0, 0, 0}, FChainAlong{0, 0, 0};
    std::vector<TPendingText> FPending;
    int FOpenGroup = -1, FGroups = 0;
    TKeptClear FKeptClear = TKeptClear::Nothing;
    // Counts the zooms asked for: a second fit waiting for the first frame is dropped by a later one.
    int FFitRequests = 0;
    // The constructions the view was last zoomed to, while the drawing stands.
    TIntegerList FZoomedIds;
};

// A dimension text floats this far (mm) in front of its background, along the text's normal.
inline constexpr double kMassTextLift = 1.5;
