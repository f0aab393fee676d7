#pragma once
// The base of the entity kinds drawn with GLU quadrics (spheres, circles and their cylinders,
// cones and rings, arcs, ellipses): a placement point P1 in the object coordinate system, an
// angle whose meaning each kind gives, and how the quadric makes its normals.
//
// A point entity underneath: the object-to-world matrix carries the translation to P1, so every
// kind draws and tests its geometry about the local origin.

#include <cstdint>
#include <string>

#include "CADPoint.h"

struct GLUquadric;

enum class TNormalSmoothing : uint8_t { nsFlat, nsSmooth, nsNone };
enum class TNormalDirection : uint8_t { ndInside, ndOutside };

class TQuadricPoint_ : public TPoint_ {
  public:
    TQuadricPoint_(TCAD_EntityList* List, uint8_t Kind, const TPoint3D& P1_, double Angle_, double Thickness_,
                   const TPoint3D& Extr = ZAxis3D, int16_t ColIndex_ = 0, int32_t LayerID_ = 0,
                   int32_t LinetypeID_ = 0, uint8_t LineWidth_ = 1, double LineTypeScale_ = 1.0,
                   bool Visibility_ = true, const std::string& Handle = "");

    TNormalSmoothing Normals() const { return FNormals; }
    void SetNormals(TNormalSmoothing Value);
    TNormalDirection NormalDirection() const { return FNormalDirection; }
    void SetNormalDirection(TNormalDirection Value);

    void ApplyQuadricStyle(GLUquadric* Quadric, bool Textured) const;
    void ApplyOrientation(GLUquadric* Quadric) const;
    void ApplyReversedOrientation(GLUquadric* Quadric) const;
    // A flat disk (or ring) of the quadric in the local xy plane. Drawn as one ring of slices
    // whatever loops its kind keeps: every point of a flat disk has the same normal and texture
    // coordinates linear in x and y, so inner rings add triangles but nothing to the picture
    // (only a point light close to a large lit disk would shade it a colour step differently).
    // The loops still count where the kind tests the disk against a pick window.
    static void DrawFlatDisk(GLUquadric* Quadric, double Inner, double Outer, int Slices);
    // The stacks a quadric wall is drawn with. An entity drawn without lighting and without a
    // material shows one colour all over, and the stacks of a cone or cylinder only cut its flat
    // slice quads into coplanar pieces: one stack gives the same picture with a fraction of the
    // triangles. A texture stretches the same way over one stack only on a straight wall (equal
    // radii), where the quads are rectangles. Lit walls keep their stacks: a point light shades
    // them along their height.
    int WallStacks(int Stacks, bool Straight) const;

    void Assign(const TGLZorvSceneObject& Source) override;
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    // A local point on the window: the entity matrix combined with the context's matrix.
    TWinPoint ProjectLocal(const TFangContextInfo& FCI, const TPoint3D& Local);
    // A local point in world coordinates (through the block's matrix in a block list).
    TPoint3D WorldOfLocal(const TPoint3D& Local);
    // Offers a local point to the snap when the document's snap modes contain Flag.
    bool OfferLocal(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult, int32_t Flag,
                    const TPoint3D& Local);
    bool SnapModeOn(int32_t Flag) const;
    // The pick square about a window point.
    static void PickSquare(const TWinPoint& P_, const TFangContextInfo& FCI, TWinPoint& A, TWinPoint& B);
    // Reads one child of the kind's own; false when the value is unreadable.
    virtual bool LoadOwnXMLValue(const std::string& Name, pugi::xml_node Child);
    virtual void SaveOwnXMLValues(pugi::xml_node Entity);
    // After loading: rebuild whatever the kind derives from its fields.
    virtual void AfterLoad() {}

  private:
    TNormalSmoothing FNormals = TNormalSmoothing::nsSmooth;
    TNormalDirection FNormalDirection = TNormalDirection::ndOutside;
};
