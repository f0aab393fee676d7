// The clickable load labels of the 3D and plan views. Each load's labels stand beside its arrows
// and move together, further out along them, when a text or an edge is in the way. Where the loads
// stand so close that their labels cannot stand side by side along the channel (sixty loads on a
// six-metre channel would make one unreadable band of them), only the loads with the largest
// tension, shear and longitudinal shear are labelled, and a note in the picture says so.

#include <algorithm>
#include <cmath>

#include "AnbauteilFactory.h"
#include "CADDocument.h"
#include "CADFace.h"
#include "CADMText.h"
#include "CADUtilities.h"
#include "ChannelLoads.h"
#include "NumberFormat.h"
#include "PraxorParameter.h"
#include "TextProvider.h"
#include "VandrekCustomGrafik.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::DotProduct;
using CADUtilities::MidPoint3D;
using CADUtilities::NormalizeVector;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorLengthSqr;

namespace {

// "Only the loads with the largest tension or shear are labelled (%d of %d loads)."
constexpr int kTextGoverningLabelsOnly = 29002210;

// The picture interval a box covers along a picture direction.
struct TSpan {
    double from = 1e300, to = -1e300;
};

// P moved away from About by Factor within the plane across Normal: a label grown by Factor
// keeps its place relative to its load.
TPoint3D GrownAbout(const TPoint3D& P, const TPoint3D& About, const TPoint3D& Normal, double Factor) {
    if (Factor == 1.0 || VectorLengthSqr(Normal) <= 0.0) return P;
    const TPoint3D n = NormalizeVector(Normal);
    const TPoint3D d = SubPoint3D(P, About);
    const TPoint3D inPlane = SubPoint3D(d, ScaleVector(n, DotProduct(d, n)));
    return AddPoint3D(P, ScaleVector(inPlane, Factor - 1.0));
}

}  // namespace

TPoint3D TVandrekCustomGrafik::LoadOrigin() const {
    TPoint3D p{0, 0, 0};
    FPoints.GetVIP(kVIPLastUrsprung, p);
    return p;
}

std::vector<TVandrekCustomGrafik::TLabelledLoad> TVandrekCustomGrafik::LabelledLoads() const {
    std::vector<TLabelledLoad> out;
    const TChannelLoads& loads = FPositionModel->Loads();
    const TLoadList* list = loads.LoadList();
    if (!list) return out;
    switch (loads.LoadType()) {
        case ltSingle:
            if (const TLoad* load = list->GetLoad(0)) out.push_back({0, load, 0.0, false});
            break;
        case ltPair:
            // Both loads of a pair are the one stored load.
            if (const TLoad* load = list->GetLoad(0)) {
                out.push_back({0, load, 0.0, false});
                out.push_back({1, load, 0.0, false});
            }
            break;
        case ltRegular: {
            const auto* regular = dynamic_cast<const TLoadRegular*>(list);
            const TLoad* load = list->GetLoad(0);
            if (!regular || !load) break;
            for (int k = 0; k < regular->NumberOfLoads(); ++k)
                out.push_back({k, load, regular->DistanceLoads(), true});
            break;
        }
        case ltnonregular:
            for (int i = 0; i < list->Count(); ++i)
                if (const TLoad* load = list->GetLoad(i))
                    out.push_back({i, load, LabelledLoadPosition(i, load->x()), true});
            break;
        case ltBracket:
            break;
    }
    return out;
}

void TVandrekCustomGrafik::BuildLastMassketten() {
    NewGroup("MasskettenLasten", soMasskettenLasten);
    FLastMassList.clear();
    const std::vector<TLabelledLoad> loads = LabelledLoads();
    const size_t mark = TextMark();
    int m = 0;
    std::vector<std::vector<TMText_*>> drawn;
    for (const TLabelledLoad& load : loads) drawn.push_back(AddLastMassen(load, m));
    if (LabelsStandApart(drawn)) return;

    // Too close for every load to carry its labels: the governing loads only, and a note.
    ForgetTextsAfter(mark);
    if (TUniversalCADObject* g = ResetGroup("MasskettenLasten")) Document()->SetCurrentGroup(g);
    FLastMassList.clear();
    m = 0;
    std::vector<TMText_*> labels;
    const std::vector<size_t> governing = GoverningLoads(loads);
    for (const size_t i : governing)
        for (TMText_* t : AddLastMassen(loads[i], m)) labels.push_back(t);
    if (governing.size() < loads.size())
        AddLabelNote(labels, static_cast<int>(governing.size()), static_cast<int>(loads.size()));
}

std::vector<TMText_*> TVandrekCustomGrafik::AddLastMassen(const TLabelledLoad& Load, int& m) {
    std::vector<TMText_*> texts;
    const int l = Load.Index;
    BeginTextGroup();
    auto add = [&](TLastMassWert kind, double value) {
        if (TMText_* t = AddLastMass(kind, l, m, value)) texts.push_back(t);
    };
    if (FPositionModel->Loads().Bemessungslasten()) {
        add(lwNd, Load.Load->Ndesign());
        add(lwVd, Load.Load->Vydesign());
        add(lwVxd, Load.Load->Vxdesign());
    } else {
        add(lwNg, Load.Load->Ng());
        add(lwNq, Load.Load->Nq());
        add(lwVg, Load.Load->Vyg());
        add(lwVq, Load.Load->Vyq());
        add(lwVxg, Load.Load->Vxg());
        add(lwVxq, Load.Load->Vxq());
    }
    if (Load.WithPos) add(lwL, Load.Pos);

    // The labels move away from the channel, the way they stand from their load.
    TPoint3D lo = MaxPoint3DValue, hi = MinPoint3DValue;
    for (TMText_* t : texts) t->max_min_extents(hi, lo);
    TPoint3D away{0, 0, 0};
    if (!texts.empty()) {
        const TPoint3D centre = MidPoint3D(lo, hi);
        const double originZ = LoadOrigin().z * 0.1;
        away = {0, centre.y, centre.z - originZ};
    }
    EndTextGroup(away);

    // One background behind all labels of the load; they move as one, so it stays behind them.
    AddConstruction("", "Massketten_Last" + std::to_string(l) + "_Hintergrund", soLastMassHintergrund, true);
    if (!texts.empty()) {
        TPoint3D c1, c2, c3, c4;
        GetMassTextCorners(hi, lo, c1, c2, c3, c4);
        AttachToText(texts.front(), AddMassTextBackground(c1, c2, c3, c4));
    }
    return texts;
}

TMText_* TVandrekCustomGrafik::AddLastMass(TLastMassWert Kind, int l, int& m, double Value) {
    const std::string text =
        LastMassText(Kind, FPositionModel->ProductMode(), FPositionModel->Loads().LoadType(), Value);
    TLastMass rec;
    rec.SortOrder = m + soLastMassketten_Start;
    rec.Typ = Kind;
    rec.LastIndex = l;
    rec.MassIndex = m;
    FLastMassList[rec.SortOrder] = rec;
    ++m;
    AddConstruction("", "Massketten_" + std::to_string(rec.MassIndex) + "_Last" + std::to_string(l),
                    rec.SortOrder, true);
    TMText_* drawn = nullptr;
    // The builders stand a label of a fixed height beside its load; where that would print too
    // small to read, the label grows, and its place beside the load (within the label's plane) with
    // it, so that the labels of one load keep their order and spacing.
    const TPoint3D load{
        l >= 0 && l < static_cast<int>(FLastList.size()) ? FLastList[static_cast<size_t>(l)] : 0.0,
        FLastMaxPos.y, FLastMaxPos.z};
    TGrafikAdders adders = Adders();
    adders.AddText = [this, &drawn, load](const std::string& s, const TPoint3D& p, const TPoint3D& ex,
                                          int f71, double h, double angle) {
        const double grown = ReadableHeight(h);
        drawn = AddTextClear(s, GrownAbout(p, load, ex, h > 0 ? grown / h : 1.0), ex, f71, grown, angle,
                             {0, 0, 0});
        return drawn;
    };
    std::unique_ptr<TCustomAnbauteil> b = Builder(TAnbauteilSlots::LastMasse);
    if (Is2DView())
        b->DrawLastMass2D(rec, text, *FPosition, FLastList, FLastMaxPos, FLastMassMax, FLastMassMin, adders);
    else
        b->DrawLastMass3D(rec, text, *FPosition, FLastList, FLastMaxPos, FLastMassMax, FLastMassMin, adders);
    return drawn;
}

bool TVandrekCustomGrafik::LabelsStandApart(const std::vector<std::vector<TMText_*>>& Loads) {
    // Each load's labels as one span along the channel, as the picture shows it.
    double au = 0, av = 0;
    PictureDirection({1, 0, 0}, au, av);
    if (au == 0 && av == 0) return true;
    std::vector<TSpan> spans;
    double gap = 0;
    for (const std::vector<TMText_*>& texts : Loads) {
        TSpan s;
        for (const TMText_* t : texts) {
            double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            if (!PictureRectOf(t, u0, v0, u1, v1)) continue;
            for (const double u : {u0, u1})
                for (const double v : {v0, v1}) {
                    s.from = std::min(s.from, u * au + v * av);
                    s.to = std::max(s.to, u * au + v * av);
                }
            gap = std::max(gap, t->TextHeight() / 5.0);
        }
        if (s.from <= s.to) spans.push_back(s);
    }
    std::sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.from < b.from; });
    for (size_t i = 0; i + 1 < spans.size(); ++i)
        if (spans[i + 1].from < spans[i].to + gap) return false;
    return true;
}

std::vector<size_t> TVandrekCustomGrafik::GoverningLoads(const std::vector<TLabelledLoad>& Loads) const {
    std::vector<size_t> out;
    if (Loads.empty()) return out;
    // A row of equal loads (single, pair, regular) has its first load govern.
    if (FPositionModel->Loads().LoadType() != ltnonregular) return {0};
    size_t n = 0, v = 0, vx = 0;
    auto larger = [](double a, double b) { return std::fabs(a) > std::fabs(b); };
    for (size_t i = 1; i < Loads.size(); ++i) {
        const int k = Loads[i].Index;
        if (larger(FPosition->GetLastNd(k), FPosition->GetLastNd(Loads[n].Index))) n = i;
        if (larger(FPosition->GetLastVyd(k), FPosition->GetLastVyd(Loads[v].Index))) v = i;
        if (larger(FPosition->GetLastVxd(k), FPosition->GetLastVxd(Loads[vx].Index))) vx = i;
    }
    out = {n, v, vx};
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void TVandrekCustomGrafik::AddLabelNote(const std::vector<TMText_*>& Labels, int Labelled, int Loads) {
    TPoint3D lo = MaxPoint3DValue, hi = MinPoint3DValue;
    for (TMText_* t : Labels) t->max_min_extents(hi, lo);
    if (lo.x > hi.x) return;
    TPoint3D n, d;
    double angle = 0;
    GetTextOrientation(n, d, angle);
    const double h = GetMassTextHeight();
    // Below the labels' far side, over the middle of the channel (model millimetres).
    const double xm = (FPosition->SchieneLinks() + FPosition->SchieneRechts()) / 2;
    const TPoint3D centre = ScaleVector(MidPoint3D(lo, hi), 10.0);
    TPoint3D at{xm, centre.y, centre.z};
    if (std::fabs(hi.y - lo.y) >= std::fabs(hi.z - lo.z))
        at.y = (centre.y < 0 ? lo.y * 10 - h : hi.y * 10 + h);
    else
        at.z = (centre.z < LoadOrigin().z ? lo.z * 10 - h : hi.z * 10 + h);
    AddConstruction("", "Massketten_Hinweis", soMasskettenLasten, true);
    AddText(FormatText(GetRes(kTextGoverningLabelsOnly),
                       {static_cast<long long>(Labelled), static_cast<long long>(Loads)}),
            at, n, 5, h, angle);
}
