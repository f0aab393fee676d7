#pragma once
// Where two entities of a drawing meet. This is the one dispatch over the pairs of kinds: the
// intersection snap of every kind and the view's intersection pass call it, and it hands each
// pair to the GL-free routines of Intersections.h and PolyIntersections.h.
//
// Kinds that take part: lines and rays (a ray as the segment it draws, from P1 along its
// direction for its Length; none while the length is 0), circles, arcs, ellipses, polylines, lightweight
// polylines, 3D faces and solids, and block references (the entities of their block, through the reference's
// matrix). Meshes, texts, points and the other kinds have no outline to meet. Ellipses meet only the straight
// kinds and polylines (chords of bulges); every other pair of the kinds above yields its points.
// Lines are bounded to their segments.

#include <functional>

#include "CADEntity.h"

// The points where A and B meet, in world coordinates (an entity of a block list mapped through
// that list's matrix). Empty for a pair without a routine, for an entity with itself and for
// degenerate geometry.
TPointList IntersectEntities(TCAD_Entity& A, TCAD_Entity& B);

// The intersection snap shared by the kinds: Self meets every entity of Fangresult.EList from
// index inx on (itself and FCI.ExcludeEntity left out); each point found goes to Offer, which
// places it on the window and answers whether the snap took it. True when one was taken.
bool OfferIntersectionsWithPartners(TCAD_Entity& Self, int inx, const TFangContextInfo& FCI,
                                    TFangResult& Fangresult,
                                    const std::function<bool(const TPoint3D& World)>& Offer);
