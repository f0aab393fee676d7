#pragma once
// The view from which the design view derives, and the two routines that draw the channel
// itself through a view's adders: the cross-section (open, or extruded over the channel length)
// and one anchor (a mesh of revolution for round anchors, an extruded plate for flat ones).
// Catalogue outlines are millimetres; the adders scale them.

#include "CustomGrafik.h"

class TDBRail;

class TPraxorCustomGrafik : public TCustomGrafik {
  public:
    using TCustomGrafik::TCustomGrafik;
};

// The channel's cross-section: each contour point turned by Angle in its plane, placed as a point
// of the object coordinate system of Extrusion and moved by P, drawn closed in colour 5 and
// extruded by Thickness along Extrusion (0: a flat outline). The design view passes angle pi and
// extrusion (1, 0, 0): the contour's x runs across the channel and its y down into the concrete.
// Null when the contour has fewer than two points or a value that is not a finite number.
TLWPolyline_* AddChannelProfile(TCustomGrafik& View, const TDBRail& Rail, const TPoint3D& P,
                                const TPoint3D& Extrusion, double Thickness, double Angle);

// One anchor at P along Extrusion, its outline x scaled by Factor and its ends lengthened by
// Extension: a polygon mesh of 32 rings for a round anchor, an extruded plate of the anchor width
// for a flat one. Null when the anchor contour has fewer than two points or a value that is not a
// finite number.
TCAD_Entity* AddChannelAnchor(TCustomGrafik& View, const TDBRail& Rail, const TPoint3D& P,
                              const TPoint3D& Extrusion, double Factor, double Extension);
