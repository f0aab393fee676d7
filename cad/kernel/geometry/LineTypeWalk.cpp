/*
 * Turns an outline into dashes, dots and gap-text events by stepping through the pattern's
 * elements along each segment. WalkLineType checks the pattern once, then feeds the segments in
 * order to one TWalker, whose element index and unfinished remainder carry the pattern over the
 * vertices. ExpandLineType repeats the walk for a raised outline and joins both levels with walls
 * from the points recorded on the first walk. LineTypeTextPlace works on the two ends that a gap
 * text reports.
 */
#include "LineTypeWalk.h"

#include <cmath>

#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::Point3D;
using CADUtilities::RotatePointXY;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorAngleXY;
using CADUtilities::VectorLength;

namespace {

constexpr double kDotTolerance = 1e-8;
constexpr double kSamePoint = 1e-10;

// The scaled length of one pattern repeat as the elements add up (the stored pattern length
// may disagree with its elements).
double ScaledElementSum(const TLineTypePattern& Pattern) {
    double Sum = 0.0;
    for (double e : Pattern.Lengths) Sum += std::fabs(e);
    return Sum * std::fabs(Pattern.Scale);
}

bool HasTextAt(const TLineTypePattern& Pattern, int i) {
    return i >= 0 && i < static_cast<int>(Pattern.HasText.size()) && Pattern.HasText[i];
}

class TWalker {
  public:
    TWalker(TLineTypeOutline Kind, const TLineTypePattern& Pattern, TLineTypeSink& Sink, TPointList* Recorded)
        : FKind(Kind), FPattern(Pattern), FSink(Sink), FRecorded(Recorded) {
        // The smaller of the stored length and the real sum counts, so a stored length that is too
        // large cannot let a segment run to far more than 100 repeats.
        FSolidLimit = std::fmin(Pattern.PatternLength * Pattern.Scale, ScaledElementSum(Pattern));
    }

    void Segment(const TPoint3D& S, const TPoint3D& E) {
        const TPoint3D D = SubPoint3D(E, S);
        const double L = VectorLength(D);
        if (!(L > 0.0)) return;
        if (FKind == TLineTypeOutline::SingleSegment) {
            FIndex = 0;
            FCarry = 0.0;
        }
        // With a scaled pattern length of 2, a segment of 250 exceeds 100 * 2 and becomes one
        // dash. FIndex and FCarry stay as they are, so the next segment resumes the pattern where
        // it stood. The empty test also guards the indexing below.
        if (L * 0.01 > FSolidLimit || FPattern.Lengths.empty()) {
            AddDash(S, E);
            return;
        }
        const TPoint3D u = ScaleVector(D, 1.0 / L);
        const int k = static_cast<int>(FPattern.Lengths.size());
        TPoint3D P = S;
        double walked = 0.0;
        double e = FPattern.Lengths[FIndex];
        do {
            const TPoint3D A = P;
            const double step = FCarry > 0.0 ? FCarry : std::fabs(e) * FPattern.Scale;
            P = AddPoint3D(A, ScaleVector(u, step));
            walked += step;
            if (FKind == TLineTypeOutline::SingleSegment) {
                if (walked > L) P = E;
            } else {
                // The overshoot is the rest of the cut element. With elements 3, -1 at scale 1 and
                // a segment of 2, the dash reaches 3, is cut at E and leaves FCarry 1; the next
                // segment begins with the last 1 of that dash.
                FCarry = walked > L ? walked - L : 0.0;
                if (FCarry > 0.0) P = E;
            }
            if (e > 0.0) {
                AddDash(A, P);
            } else if (std::fabs(e) < kDotTolerance) {
                FSink.Dot(A);
                // Unlike a dash, a dot records one point, so it later gets one wall instead of
                // two.
                if (FRecorded) FRecorded->push_back(A);
            } else if (HasTextAt(FPattern, FIndex) && std::fabs(FCarry) < kDotTolerance) {
                // FCarry stays 0 for SingleSegment, so there this length test is what rejects a
                // gap clipped at the segment end: L - walked is then negative.
                const bool RestLongEnough = L - walked > std::fabs(e) * FPattern.Scale;
                if (FKind == TLineTypeOutline::Curve || RestLongEnough) FSink.GapText(FIndex, A, P);
            }
            // A cut element keeps its index so that its rest is walked next. The exact comparison
            // works because an uncut element sets FCarry to the literal 0.0.
            if (FKind == TLineTypeOutline::SingleSegment || FCarry == 0.0) {
                FIndex = FIndex + 1 < k ? FIndex + 1 : 0;
                e = FPattern.Lengths[FIndex];
            }
        } while (!(walked > L));
    }

  private:
    void AddDash(const TPoint3D& A, const TPoint3D& B) {
        // A dash that starts at the very end of a segment has no length and draws nothing.
        if (SamePoint3D(A, B, kSamePoint)) return;
        FSink.Dash(A, B);
        if (FRecorded) {
            FRecorded->push_back(A);
            FRecorded->push_back(B);
        }
    }

    TLineTypeOutline FKind;
    const TLineTypePattern& FPattern;
    TLineTypeSink& FSink;
    TPointList* FRecorded;
    double FSolidLimit = 0.0;
    int FIndex = 0;
    double FCarry = 0.0;
};

// Lines the outline solid, for patterns that cannot advance.
void SolidOutline(const TPointList& Outline, TLineTypeSink& Sink, TPointList* Recorded) {
    for (size_t j = 1; j < Outline.size(); ++j) {
        if (SamePoint3D(Outline[j - 1], Outline[j], kSamePoint)) continue;
        Sink.Dash(Outline[j - 1], Outline[j]);
        if (Recorded) {
            Recorded->push_back(Outline[j - 1]);
            Recorded->push_back(Outline[j]);
        }
    }
}

}  // namespace

bool LineTypePatternAdvances(const TLineTypePattern& Pattern) {
    if (!std::isfinite(Pattern.Scale) || !(Pattern.Scale > 0.0)) return false;
    if (!std::isfinite(Pattern.PatternLength) || !(Pattern.PatternLength > 0.0)) return false;
    for (double e : Pattern.Lengths)
        if (!std::isfinite(e)) return false;
    // Elements that are all zero fail here: dots alone add nothing to the walked length, and the
    // loop in Segment would not end.
    const double Sum = ScaledElementSum(Pattern);
    return std::isfinite(Sum) && Sum > kDotTolerance;
}

void WalkLineType(const TPointList& Outline, TLineTypeOutline Kind, const TLineTypePattern& Pattern,
                  TLineTypeSink& Sink, TPointList* Recorded) {
    if (Outline.size() < 2) return;
    // An empty pattern goes past this check, because Segment draws it solid without reading an
    // element.
    if (!Pattern.Lengths.empty() && !LineTypePatternAdvances(Pattern)) {
        SolidOutline(Outline, Sink, Recorded);
        return;
    }
    TWalker Walker(Kind, Pattern, Sink, Recorded);
    for (size_t j = 1; j < Outline.size(); ++j) Walker.Segment(Outline[j - 1], Outline[j]);
}

void ExpandLineType(const TPointList& Outline, TLineTypeOutline Kind, const TLineTypePattern& Pattern,
                    bool Raise, const TPoint3D& Offset, TLineTypeSink& Sink) {
    // The recorded ends only serve the walls of a raised outline.
    TPointList Recorded;
    WalkLineType(Outline, Kind, Pattern, Sink, Raise ? &Recorded : nullptr);
    if (!Raise) return;
    TPointList Raised;
    Raised.reserve(Outline.size());
    for (const TPoint3D& P : Outline) Raised.push_back(AddPoint3D(P, Offset));
    WalkLineType(Raised, Kind, Pattern, Sink, nullptr);
    for (const TPoint3D& P : Recorded) Sink.Dash(AddPoint3D(P, Offset), P);
}

TLineTypeTextPlace LineTypeTextPlace(const TPoint3D& A, const TPoint3D& P, bool AbsoluteRotation,
                                     double RotationDeg, double OffsetX, double OffsetY, double EntityScale) {
    TLineTypeTextPlace Place;
    // With AbsoluteRotation set, A has no effect on the result.
    Place.RotationDeg = AbsoluteRotation ? RotationDeg : VectorAngleXY(SubPoint3D(P, A)) + RotationDeg;
    const TPoint3D Offset = RotatePointXY(
        NullPoint3D, Point3D(OffsetX * EntityScale, OffsetY * EntityScale, 0.0), Place.RotationDeg);
    Place.Position = AddPoint3D(P, Offset);
    return Place;
}
