#pragma once

#include <gtest/gtest.h>

#include "PointTypes.h"

// Each coordinate of `actual` within `tol` of `expected`'s.
inline void ExpectPoint(const TPoint3D& expected, const TPoint3D& actual, double tol = 1e-12) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}
