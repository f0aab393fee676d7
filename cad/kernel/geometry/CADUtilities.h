#pragma once
// The geometric vocabulary of the CAD library in one include: value types, vector and matrix
// routines, containment and zoom factors, point and vertex lists, tessellation and spline
// fitting. The XML forms are in CADXml.h (target cad_kernel_xml).

#include "CADLimits.h"
#include "CADList.h"
#include "Containment.h"
#include "CubePoints.h"
#include "DrawTypes.h"
#include "MatrixMath.h"
#include "Point3DList.h"
#include "PointTypes.h"
#include "StreamString.h"
#include "Tessellation.h"
#include "VectorMath.h"
#include "VertexList.h"
