// The bolt assemblies of the design view: per load point a T-head in the channel, the threaded
// shank, and the nuts and washers on top of the attachment, with the stack of nuts and washers
// that fills the gap of a stand-off installation. Every part is drawn twice: an outline copy in
// colour 7 without lighting, and the textured body 0.05 mm inside it, so that the edges stay
// visible on the shaded body.

#include <cmath>

#include "Bracket.h"
#include "CADFace.h"
#include "CADLWPolyline.h"
#include "CADUtilities.h"
#include "Channel.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "Geometry.h"
#include "GrafikBasics.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "VandrekCustomGrafik.h"

using CADUtilities::AddPoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using grafik::kXPlus;
using grafik::kZPlus;

namespace {

constexpr double kInset = 0.05;

void Outline(TCAD_Entity* e) {
    if (!e) return;
    e->SetColIndex(7);
    e->SetQZFlag(0);
    e->EnableLightning(false);
}

}  // namespace

std::vector<TAbstandsmontagePart> AbstandsmontageStack(double g, double hn, double hw) {
    if (g >= 2 * hn + 2 * hw)
        return {{true, hw, hn}, {true, g - hw - hn, hn}, {false, 0, hw}, {false, g - hw, hw}};
    if (g >= 2 * hw + hn) return {{true, hw, hn}, {false, 0, hw}, {false, hw + hn, g - hw - hn}};
    if (g >= 2 * hw) return {{false, 0, hw}, {false, hw, g - hw}};
    return {{false, 0, g}};
}

TLWPolyline_* TVandrekCustomGrafik::AddExtrudedOutline(const TPoint3DList& Points, const TBulgelist& Bulges,
                                                       const TPoint3D& Position, const TPoint3D& Extrusion,
                                                       double Thickness, double Offset) {
    if (Points.Count() <= 1) return nullptr;
    TPoint3D at = Position;
    PointToOcs(Extrusion, at);
    at.z += Thickness > 0 ? Offset : Thickness < 0 ? -Offset : 0.0;
    TPoint3DList moved;
    for (int i = 0; i < Points.Count(); ++i) moved.Add(AddPoint3D(Points.GetItem(i), at));
    return AddPolyline(5, Extrusion, moved, Bulges, Thickness - 2 * Offset, 1);
}

void TVandrekCustomGrafik::AddBoltHead(const TBoltData& Bolt, const TPoint3D& P) {
    if (Bolt.HeadOutline.Count() > 0) {
        // The head outline lies across the channel and is extruded along it over the bolt width.
        const TPoint3D Q = SubPoint3D(P, ScaleVector(kXPlus, Bolt.w / 2));
        Outline(AddExtrudedOutline(Bolt.HeadOutline, Bolt.HeadBulges, Q, kXPlus, Bolt.w, 0));
        if (TLWPolyline_* body =
                AddExtrudedOutline(Bolt.HeadOutline, Bolt.HeadBulges, Q, kXPlus, Bolt.w, kInset)) {
            body->SetQZFlag(7);
            body->SetPrivateBrush("Mutter");
        }
        return;
    }
    // A box; with this corner order its normal points down, into the channel.
    const double hx = Bolt.px / 2, hy = Bolt.py / 2;
    if (TSolid_* box = AddExtrudedSolid(7, {P.x - hx, P.y - hy, P.z}, {P.x - hx, P.y + hy, P.z},
                                        {P.x + hx, P.y + hy, P.z}, {P.x + hx, P.y - hy, P.z}, Bolt.pz))
        box->SetPrivateBrush("Mutter");
}

void TVandrekCustomGrafik::AddBoltShank(const TBoltData& Bolt, const TPoint3D& P) {
    Outline(AddCircle(kZPlus, 0, 0, AddPoint3D(P, ScaleVector(kZPlus, Bolt.Ls)), Bolt.D / 2));
    if (TCircle_* body = AddCircle(kZPlus, Bolt.Ls, 0, P, Bolt.D / 2 - kInset)) {
        body->SetQZFlag(1);
        body->SetPrivateBrush("Gewindestab");
    }
}

void TVandrekCustomGrafik::AddNut(const TBoltData& Bolt, const TPoint3D& P, double Height) {
    const auto hexagon = [&P](double radius) {
        TPoint3DList pts;
        for (int k = 0; k <= 6; ++k) {
            const double a = k * M_PI / 3.0;
            pts.Add({P.x + radius * std::cos(a), P.y + radius * std::sin(a), P.z});
        }
        return pts;
    };
    if (TLWPolyline_* outline = AddPolyline(7, kZPlus, hexagon(Bolt.rn), {}, Height, 1))
        outline->EnableLightning(false);
    if (TLWPolyline_* body = AddPolyline(7, kZPlus, hexagon(Bolt.rn - kInset), {}, Height, 1)) {
        body->SetQZFlag(7);
        body->SetPrivateBrush("Mutter");
    }
}

void TVandrekCustomGrafik::AddWasher(const TPoint3D& P, double R1, double R2, double Height) {
    Outline(AddCircle(kZPlus, 0, R1, P, R2));
    Outline(AddCircle(kZPlus, 0, R1, AddPoint3D(P, ScaleVector(kZPlus, Height)), R2));
    if (TCircle_* body = AddCircle(kZPlus, Height - kInset, R1 + kInset, P, R2 - kInset)) {
        body->SetQZFlag(3);
        body->SetPrivateBrush("Scheibe");
    }
}

void TVandrekCustomGrafik::BuildSchrauben() {
    const TPosition& p = *FPositionModel;
    const TGeometry& g = p.Geometry();
    const double a = FPosition->AbstandWhenAbstandsmontage();
    const double anbauteil = AnbauteildickeEU(g);
    const double hp = hpEU(p.Bracket());
    const double zTop = hp + anbauteil + a;

    const TDBScrew* screw = FScrewDB ? FScrewDB->GetScrewByGUID(p.Channel().Screw()) : nullptr;
    if (!screw)
        screw =
            TPreCalculation::GetShortestScrew(FRail, a, anbauteil, FScrewDB, FScrewConnectionDB, pmEurope);
    TBoltData bolt;
    TGewindeDurchmesserType thread = gdtM10;
    bool hasLength = false;
    if (screw && screw->EU()) {
        bolt.Type = screw->ScrewType();
        const double d = screw->EU()->DurchmesserAsValue(screw->Durchmesser());
        const double l = screw->EU()->Laenge();
        // A damaged catalogue row keeps the default bolt rather than drawing nothing.
        if (std::isfinite(d) && d > 0) bolt.D = d;
        if (std::isfinite(l) && l > 0) {
            bolt.Ls = hp + l;
            hasLength = true;
        }
        thread = screw->GewindeDurchmesserTyp();
    }

    AddConstruction("Schrauben", "Schrauben1", soSchrauben, true);

    double f = 0.0;
    if (const TDBRailData_EU* rail = FRail ? FRail->EU() : nullptr) {
        const double b = rail->Profilbreite(), h = rail->ProfilHoehe(), t = rail->t();
        f = rail->f();
        bolt.px = 0.45 * (b - 2 * t);
        bolt.py = 0.95 * (b - 2 * t);
        bolt.pz = 0.7 * (h - f - t);
    }
    TPositionGrafik::GetCADPointsBolt(bolt.Type, bolt.HeadOutline, bolt.HeadBulges);
    bolt.w = TPositionGrafik::GetScrewWidth(bolt.Type, bolt.D);
    TPreCalculation::GetAbmessungMutterDIN934(pmEurope, thread, bolt.hn, bolt.rn);

    // The lower washer sits on the concrete, the upper one on the attachment; only a stand-off
    // installation of a channel in the member takes the bolt type's own washer below.
    double hw = 0, r1 = 0, r2 = 0, hwTop = 0, r1Top = 0, r2Top = 0;
    const bool bracket = IsBracketPosition(g.ChannelPosition());
    TPreCalculation::GetAbmessungULScheibe(bolt.Type, !bracket && g.Abstandsmontage(), pmEurope, thread, hw,
                                           r1, r2);
    TPreCalculation::GetAbmessungULScheibe(bolt.Type, false, pmEurope, thread, hwTop, r1Top, r2Top);
    // A bolt type without a washer of its own (the default bolt) gets the plain washer rather
    // than a washer of no thickness.
    if (!(hw > 0 && r2 > r1)) TPreCalculation::GetAbmessungULScheibe_DIN125(pmEurope, thread, hw, r1, r2);
    if (!(hwTop > 0 && r2Top > r1Top))
        TPreCalculation::GetAbmessungULScheibe_DIN125(pmEurope, thread, hwTop, r1Top, r2Top);
    if (!hasLength) bolt.Ls = f + zTop + 6 + bolt.hn + hw;
    if (!std::isfinite(bolt.Ls) || !std::isfinite(zTop)) return;

    for (double x : FLastList) {
        AddBoltHead(bolt, {x, 0, -f});
        AddBoltShank(bolt, {x, 0, -f});
        if (g.Abstandsmontage()) {
            const double gap = AbstandEU(g);
            if (!bracket) {
                for (const TAbstandsmontagePart& part : AbstandsmontageStack(gap, bolt.hn, hw)) {
                    if (part.Nut)
                        AddNut(bolt, {x, 0, part.z}, part.Height);
                    else
                        AddWasher({x, 0, part.z}, r1, r2, part.Height);
                }
            } else if (gap > 0) {
                AddWasher({x, 0, 0}, r1, r2, anbauteil + gap);
            }
        }
        AddWasher({x, 0, zTop}, r1Top, r2Top, hwTop);
        AddNut(bolt, {x, 0, zTop + hwTop}, bolt.hn);
    }
}
