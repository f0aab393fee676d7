/*
 * Works out which stirrups act for one anchor and sums their weights. BuildStirrups clears the
 * list, takes C1 from the sign of V, then lets PlaceSide walk outwards from the anchor once per
 * direction, adding stirrups at spacing a until the bound is passed or the leg gets too short. The
 * sums read what that run left in the list and in C1, so they belong after it.
 */
#include "Stirrups.h"

#include <algorithm>
#include <cmath>

#include "CommonTypeDefs.h"

namespace {
// Stands for no limit: std::min then picks the other bound, and x > t stays false, so legs keep
// their full length.
constexpr double kUnbounded = 1.7e308;
// A field of stirrups this long is no real design; it only guards the loop.
constexpr int kMaxStirrupsPerSide = 10000;
}  // namespace

const TTolvarBuegel& TTolvarBuegelList::AddBuegel(double Psi, double l, double x, double Einfluss) {
    FBuegel.push_back({Psi, l, x, Einfluss});
    return FBuegel.back();
}

double TTolvarBuegelList::AnzahlBuegel() const {
    double sum = 0;
    for (const TTolvarBuegel& b : FBuegel) sum += b.Einfluss;
    return sum;
}

double TTolvarBuegelList::SummeLj() const {
    double sum = 0;
    for (const TTolvarBuegel& b : FBuegel) sum += b.Einfluss * b.l;
    return sum;
}

double TTolvarBuegelList::Summe_Psi1_x_Psi4() const {
    if (!(C1 > 0)) return 0.0;
    double sum = 0;
    for (const TTolvarBuegel& b : FBuegel) sum += b.Psi1 * b.Einfluss * std::pow(b.l / C1, 0.4);
    return sum;
}

namespace {

double EdgeTowards(const TStirrupField& f, double V) {
    if (ModelIsZero(V)) return 0.0;
    if (V < 0) return f.hasC1_2 ? f.C1_2 : 0.0;
    return f.hasC1_1 ? f.C1_1 : 0.0;
}

void PlaceSide(const TStirrupField& f, const std::vector<TStirrupAnchor>& anchors, int k, int d, double x0,
               TTolvarBuegelList& list, double avail, double lmin, double boundFactor, double V) {
    const int last = static_cast<int>(anchors.size()) - 1;
    const bool endAnchor = d > 0 ? k == last : k == 0;
    double b, t;
    if (endAnchor) {
        const bool hasEnd = d > 0 ? f.hasC2_2 : f.hasC2_1;
        const double c2 = d > 0 ? f.C2_2 : f.C2_1;
        b = hasEnd ? f.overhang + c2 - f.cover : kUnbounded;
        t = f.overhang;
    } else {
        b = f.anchorSpacing / 2;
        // Legs shorten only beyond the channel width when the neighbour carries clearly less.
        const double ratio = ModelIsZero(V) ? 0.0 : anchors[static_cast<size_t>(k + d)].Vyd / V;
        t = ratio < 0.8 ? f.bch : kUnbounded;
    }
    b = std::min(b, boundFactor * list.C1);
    double l = avail;
    double x = x0;
    for (int n = 0; n < kMaxStirrupsPerSide && (x <= b || ModelSameValue(x, b)); ++n) {
        // With avail 200, t 50 and x 150 the leg is 200 - 0.7 * 100 = 130. Legs only shrink as x
        // grows, so the first one below lmin ends the side.
        if (x > t) l = avail - 0.7 * (x - t);
        if (l < lmin) break;
        const double psi1 = x > f.a && x > t ? 0.11 : 0.67;
        // A stirrup on the midpoint is shared with the neighbour. With anchorSpacing 200 and a
        // 100, an inner anchor in layout AtAnchor counts 1 + 0.5 + 0.5 = 2 stirrups, unless C1 or
        // lmin cuts the field short.
        const bool halfway = ModelSameValue(x, b) && !endAnchor;
        list.AddBuegel(psi1, l, d * x, halfway ? 0.5 : 1.0);
        if (f.mode != pmEurope) break;
        x += f.a;
    }
}

}  // namespace

void BuildStirrups(const TStirrupField& f, const std::vector<TStirrupAnchor>& anchors, int k,
                   TStirrupLayout layout, TTolvarBuegelList& list, double lmin, double boundFactor,
                   double V) {
    list.Clear();
    // C1 is set even if the list then stays empty. It is 0 for a zero V or a missing edge on the
    // loaded side, which leaves no leg to place.
    list.C1 = EdgeTowards(f, V);
    const double avail = list.C1 - f.cover;
    if (avail < lmin || k < 0 || k >= static_cast<int>(anchors.size())) return;
    // Without a stirrup spacing only a stirrup at the anchor can be placed.
    const bool spaced = f.a > 0 && !ModelIsZero(f.a);
    if (layout == TStirrupLayout::AtAnchor) {
        list.AddBuegel(0.67, avail, 0, 1.0);
        if (!spaced) return;
        PlaceSide(f, anchors, k, +1, f.a, list, avail, lmin, boundFactor, V);
        PlaceSide(f, anchors, k, -1, f.a, list, avail, lmin, boundFactor, V);
    } else {
        if (!spaced) return;
        PlaceSide(f, anchors, k, +1, f.a / 2, list, avail, lmin, boundFactor, V);
        PlaceSide(f, anchors, k, -1, f.a / 2, list, avail, lmin, boundFactor, V);
    }
}
