#pragma once
// Fills a closed outline with the GLU tessellator, so that concave outlines with bulge arcs come
// out right. The caller has a context current and has set its colour and material.

#include "PointTypes.h"

// Emits the filled polygon through the points (closed from the last to the first) with the given
// normal. Inverted reverses the winding, so that the face's other side is the front one;
// Textured adds texture coordinates from x and y.
void RenderTessellatedPolygon(const TPointList& Points, const TPoint3D& Normal, bool Inverted, bool Textured);
