/*
 * Keeps a drawing's colours by index, the standard table first and added ones after it, and passes
 * them to the OpenGL state as front and back materials. BeginUse raises a colour's use count and
 * EndUse lowers it; a colour made with RefCountDeletion is destroyed when an EndUse finds or
 * brings its count at 0. Removal leaves a hole instead of shifting later colours, and AddColor
 * fills holes before it lengthens the list, so an index stays valid while its colour lives.
 * BlendColors mixes two colour values through the byte helpers at the end.
 */
#include "ACADColors.h"

#include <algorithm>
#include <cmath>

namespace {

// RRGGBB as written in colour tables, to the red-lowest colour value.
constexpr TColor Rgb(uint32_t rrggbb) {
    // Red and blue change places and green stays: 0xFF8000 becomes 0x0080FF.
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

}  // namespace

// Index 0 (by block) and 256 (by layer) are white and 7 is black: drawings are shown on white.
// The entries that break their row's pattern (24, 82, 94, 242) are the drawing world's own values.
const std::array<TColor, 257>& TZorvCADColors::StandardColors() {
    // One line per row of ten indexes, as the table is written.
    // clang-format off
    static constexpr std::array<TColor, 257> table{
        /*   0 */ Rgb(0xFFFFFF), Rgb(0xFF0000), Rgb(0xFFFF00), Rgb(0x00FF00), Rgb(0x00FFFF), Rgb(0x0000FF), Rgb(0xFF00FF), Rgb(0x000000), Rgb(0x808080), Rgb(0xC0C0C0),
        /*  10 */ Rgb(0xFF0000), Rgb(0xFF8080), Rgb(0xA60000), Rgb(0xA65353), Rgb(0x800000), Rgb(0x804040), Rgb(0x4C0000), Rgb(0x4C2626), Rgb(0x260000), Rgb(0x261313),
        /*  20 */ Rgb(0xFF4000), Rgb(0xFF9F80), Rgb(0xA62900), Rgb(0xA66853), Rgb(0x993300), Rgb(0x805040), Rgb(0x4C1300), Rgb(0x4C3026), Rgb(0x260A00), Rgb(0x261813),
        /*  30 */ Rgb(0xFF8000), Rgb(0xFFBF80), Rgb(0xA65300), Rgb(0xA67C53), Rgb(0x804000), Rgb(0x806040), Rgb(0x4C2600), Rgb(0x4C3926), Rgb(0x261300), Rgb(0x261D13),
        /*  40 */ Rgb(0xFFBF00), Rgb(0xFFDF80), Rgb(0xA67C00), Rgb(0xA69153), Rgb(0x806000), Rgb(0x807040), Rgb(0x4C3900), Rgb(0x4C4326), Rgb(0x261D00), Rgb(0x262113),
        /*  50 */ Rgb(0xFFFF00), Rgb(0xFFFF80), Rgb(0xA6A600), Rgb(0xA6A653), Rgb(0x808000), Rgb(0x808040), Rgb(0x4C4C00), Rgb(0x4C4C26), Rgb(0x262600), Rgb(0x262613),
        /*  60 */ Rgb(0xBFFF00), Rgb(0xDFFF80), Rgb(0x7CA600), Rgb(0x91A653), Rgb(0x608000), Rgb(0x708040), Rgb(0x394C00), Rgb(0x434C26), Rgb(0x1D2600), Rgb(0x212613),
        /*  70 */ Rgb(0x80FF00), Rgb(0xBFFF80), Rgb(0x53A600), Rgb(0x7CA653), Rgb(0x408000), Rgb(0x608040), Rgb(0x264C00), Rgb(0x394C26), Rgb(0x132600), Rgb(0x1D2613),
        /*  80 */ Rgb(0x40FF00), Rgb(0x9FFF80), Rgb(0x1EA600), Rgb(0x68A653), Rgb(0x208000), Rgb(0x508040), Rgb(0x134C00), Rgb(0x304C26), Rgb(0x0A2600), Rgb(0x182613),
        /*  90 */ Rgb(0x00FF00), Rgb(0x80FF80), Rgb(0x00A600), Rgb(0x53A653), Rgb(0x009000), Rgb(0x408040), Rgb(0x004C00), Rgb(0x264C26), Rgb(0x002600), Rgb(0x132613),
        /* 100 */ Rgb(0x00FF40), Rgb(0x80FF9F), Rgb(0x00A629), Rgb(0x53A668), Rgb(0x008020), Rgb(0x408050), Rgb(0x004C13), Rgb(0x264C30), Rgb(0x00260A), Rgb(0x132618),
        /* 110 */ Rgb(0x00FF80), Rgb(0x80FFBF), Rgb(0x00A653), Rgb(0x53A67C), Rgb(0x008040), Rgb(0x408060), Rgb(0x004C26), Rgb(0x264C39), Rgb(0x002613), Rgb(0x13261D),
        /* 120 */ Rgb(0x00FFBF), Rgb(0x80FFDF), Rgb(0x00A67C), Rgb(0x53A691), Rgb(0x008060), Rgb(0x408070), Rgb(0x004C39), Rgb(0x264C43), Rgb(0x00261D), Rgb(0x132621),
        /* 130 */ Rgb(0x00FFFF), Rgb(0x80FFFF), Rgb(0x00A6A6), Rgb(0x53A6A6), Rgb(0x008080), Rgb(0x408080), Rgb(0x004C4C), Rgb(0x264C4C), Rgb(0x002626), Rgb(0x132626),
        /* 140 */ Rgb(0x00BFFF), Rgb(0x80DFFF), Rgb(0x007CA6), Rgb(0x5391A6), Rgb(0x006080), Rgb(0x407080), Rgb(0x00394C), Rgb(0x26434C), Rgb(0x001D26), Rgb(0x132126),
        /* 150 */ Rgb(0x0080FF), Rgb(0x80BFFF), Rgb(0x0053A6), Rgb(0x537CA6), Rgb(0x004080), Rgb(0x406080), Rgb(0x00264C), Rgb(0x26394C), Rgb(0x001326), Rgb(0x131D26),
        /* 160 */ Rgb(0x0040FF), Rgb(0x809FFF), Rgb(0x0029A6), Rgb(0x5368A6), Rgb(0x002080), Rgb(0x405080), Rgb(0x00134C), Rgb(0x26304C), Rgb(0x000A26), Rgb(0x131826),
        /* 170 */ Rgb(0x0000FF), Rgb(0x8080FF), Rgb(0x0000A6), Rgb(0x5353A6), Rgb(0x000080), Rgb(0x404080), Rgb(0x00004C), Rgb(0x26264C), Rgb(0x000026), Rgb(0x131326),
        /* 180 */ Rgb(0x4000FF), Rgb(0x9F80FF), Rgb(0x2900A6), Rgb(0x6853A6), Rgb(0x200080), Rgb(0x504080), Rgb(0x13004C), Rgb(0x30264C), Rgb(0x0A0026), Rgb(0x181326),
        /* 190 */ Rgb(0x8000FF), Rgb(0xBF80FF), Rgb(0x5300A6), Rgb(0x7C53A6), Rgb(0x400080), Rgb(0x604080), Rgb(0x26004C), Rgb(0x39264C), Rgb(0x130026), Rgb(0x1D1326),
        /* 200 */ Rgb(0xBF00FF), Rgb(0xDF80FF), Rgb(0x7C00A6), Rgb(0x9153A6), Rgb(0x600080), Rgb(0x704080), Rgb(0x39004C), Rgb(0x43264C), Rgb(0x1D0026), Rgb(0x211326),
        /* 210 */ Rgb(0xFF00FF), Rgb(0xFF80FF), Rgb(0xA600A6), Rgb(0xA653A6), Rgb(0x800080), Rgb(0x804080), Rgb(0x4C004C), Rgb(0x4C264C), Rgb(0x260026), Rgb(0x261326),
        /* 220 */ Rgb(0xFF00BF), Rgb(0xFF80DF), Rgb(0xA6007C), Rgb(0xA65391), Rgb(0x800060), Rgb(0x804070), Rgb(0x4C0039), Rgb(0x4C2643), Rgb(0x26001D), Rgb(0x261321),
        /* 230 */ Rgb(0xFF0080), Rgb(0xFF80BF), Rgb(0xA60053), Rgb(0xA6537C), Rgb(0x800040), Rgb(0x804060), Rgb(0x4C0026), Rgb(0x4C2639), Rgb(0x260013), Rgb(0x26131D),
        /* 240 */ Rgb(0xFF0040), Rgb(0xFF809F), Rgb(0x9F0029), Rgb(0xA65368), Rgb(0x800020), Rgb(0x804050), Rgb(0x4C0013), Rgb(0x4C2630), Rgb(0x26000A), Rgb(0x261318),
        /* 250 */ Rgb(0x545454), Rgb(0x767676), Rgb(0x989898), Rgb(0xBBBBBB), Rgb(0xDDDDDD), Rgb(0xFFFFFF), Rgb(0xFFFFFF),
    };
    // clang-format on
    return table;
}

// ---- TZorvCADColor ---------------------------------------------------------------------------

TZorvCADColor::TZorvCADColor(TZorvCADColors* OwnerList, bool RefCountDeletion)
    : FRefCountDeletion(RefCountDeletion),
      FOwnerList(OwnerList),
      FFrontProperties(std::make_unique<TGLZorvFaceProperties>(this)),
      FBackProperties(std::make_unique<TGLZorvFaceProperties>(this)) {}

// Front and back are set one after the other, since each side has its own properties and may
// differ.
void TZorvCADColor::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)ParentDrawStates;
    FFrontProperties->Apply(rci, TCullFaceMode::cmFront);
    FBackProperties->Apply(rci, TCullFaceMode::cmBack);
}

// Passes the emission colour in the first colour place and black with zero shininess in the
// others, so the faces show their plain colour whatever lights are on.
void TZorvCADColor::ApplyUnlit(TRenderContextInfo& rci) const {
    const TGLColorVector black{0.0f, 0.0f, 0.0f, 1.0f};
    rci.GLStates.SetGLMaterialColors(TCullFaceMode::cmFront, FFrontProperties->Emission().Color(), black,
                                     black, black, 0.0f);
    rci.GLStates.SetGLMaterialColors(TCullFaceMode::cmBack, FBackProperties->Emission().Color(), black, black,
                                     black, 0.0f);
}

// The counterpart of ApplyUnlit: the same emission colour moves to the second and third places and
// the first turns black, so the shade now depends on the lights. Specular colour and shininess
// come from the face properties.
void TZorvCADColor::ApplyLit(TRenderContextInfo& rci) const {
    const TGLColorVector black{0.0f, 0.0f, 0.0f, 1.0f};
    const TGLColorVector front = FFrontProperties->Emission().Color();
    const TGLColorVector back = FBackProperties->Emission().Color();
    rci.GLStates.SetGLMaterialColors(TCullFaceMode::cmFront, black, front, front,
                                     FFrontProperties->Specular().Color(), FFrontProperties->Shininess());
    rci.GLStates.SetGLMaterialColors(TCullFaceMode::cmBack, black, back, back,
                                     FBackProperties->Specular().Color(), FBackProperties->Shininess());
}

// ---- TZorvCADColors --------------------------------------------------------------------------

TZorvCADColors::TZorvCADColors() : FStdColor(std::make_unique<TZorvCADColor>(this, false)) {
    // The standard colours are added first, which makes the position in the table the colour's
    // index. They are created without RefCountDeletion, so EndUse does not remove them.
    FList.reserve(kStandardCount);
    for (TColor c : StandardColors()) AddColor(c, false);
}

TZorvCADColors::~TZorvCADColors() {
    // FStdColor is not part of FList and is released on its own; the listed colours then go from
    // the last to the first.
    FStdColor.reset();
    while (!FList.empty()) FList.pop_back();
}

// Takes ownership and returns the index, or -1 for null. The lowest empty slot is used first, so
// an index can be given again after its former colour was destroyed.
int TZorvCADColors::AddColor(std::unique_ptr<TZorvCADColor> ZorvCADColor) {
    if (!ZorvCADColor) return -1;
    // The colour may have been created for another list or for none, so it is tied to this one
    // here.
    ZorvCADColor->FOwnerList = this;
    // The search starts behind the standard colours, whose slots are not for reuse. While the
    // constructor fills the table the loop has nothing to visit and each colour is appended.
    for (size_t i = kStandardCount; i < FList.size(); ++i) {
        if (!FList[i]) {
            FList[i] = std::move(ZorvCADColor);
            return static_cast<int>(i);
        }
    }
    FList.push_back(std::move(ZorvCADColor));
    return Count() - 1;
}

// Gives both sides the same colour and adds an entry even if an equal one exists; AddOrGetColor is
// the variant that looks first.
int TZorvCADColors::AddColor(TColor Color, bool RefCountDeletion) {
    auto c = std::make_unique<TZorvCADColor>(this, RefCountDeletion);
    c->FrontProperties().QZSetColor(Color);
    c->BackProperties().QZSetColor(Color);
    return AddColor(std::move(c));
}

// Searches from index 0, so duplicates resolve to the lowest one: pure red stands at 1 and 10 in
// the standard table, and 1 is returned. When a match is found, aRefCountDeletion has no effect on
// it, and the use count is not raised.
int TZorvCADColors::AddOrGetColor(TColor aColor, bool aRefCountDeletion) {
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i] && FList[i]->Color() == aColor) return static_cast<int>(i);
    return AddColor(aColor, aRefCountDeletion);
}

// Null means either an index out of range or a slot whose colour has been freed, so callers must
// check the result even for an index below Count().
TZorvCADColor* TZorvCADColors::Colors(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FList[static_cast<size_t>(Index)].get();
}

// Does not return null: an invalid index or an empty slot yields FStdColor. Every call needs a
// matching EndUse, best given the returned pointer, which names the right colour in both cases.
TZorvCADColor* TZorvCADColors::BeginUse(int ColorIndex) {
    TZorvCADColor* c = Colors(ColorIndex);
    if (!c) c = FStdColor.get();
    ++c->FRefCount;
    return c;
}

// Compares addresses, not colour values. FStdColor lives outside the list and therefore gives -1.
int TZorvCADColors::IndexOf(const TZorvCADColor* C) const {
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == C) return static_cast<int>(i);
    return -1;
}

// Destroys C only if it is unused, was made for deletion by count and is in this list. C must not
// be used after the call.
void TZorvCADColors::FreeIfReleased(TZorvCADColor* C) {
    if (C->FRefCount != 0 || !C->FRefCountDeletion) return;
    const int i = IndexOf(C);
    if (i < 0) return;
    // Suppose three added colours A, B and C follow the standard ones. Freeing B leaves a hole, so
    // C keeps its index; freeing C then drops both slots, and A is the last entry.
    FList[static_cast<size_t>(i)].reset();
    // Empty slots at the end are dropped; those inside stay empty so later indexes keep their colour.
    while (static_cast<int>(FList.size()) > kStandardCount && !FList.back()) FList.pop_back();
}

void TZorvCADColors::EndUse(TZorvCADColor* ZorvCADColor) {
    if (!ZorvCADColor) return;
    // The count stops at 0. A colour that was added with RefCountDeletion but not yet used is
    // already at 0, so an EndUse on it destroys it at once.
    if (ZorvCADColor->FRefCount > 0) --ZorvCADColor->FRefCount;
    FreeIfReleased(ZorvCADColor);
}

void TZorvCADColors::EndUse(int ColorIndex) {
    // -1 stands for FStdColor, the colour that BeginUse gives out for an index without a colour.
    if (ColorIndex == -1) {
        EndUse(FStdColor.get());
        return;
    }
    // An index without a colour is ignored.
    if (TZorvCADColor* c = Colors(ColorIndex)) EndUse(c);
}

// Mixes each channel linearly: intensity 0 gives aColor1 and 255 gives aColor2.
TColor TZorvCADColors::BlendColors(TColor aColor1, TColor aColor2, uint8_t aIntensity) {
    const auto a = ACADColors::ColorToRGBBytes(aColor1);
    const auto b = ACADColors::ColorToRGBBytes(aColor2);
    std::array<uint8_t, 3> r{};
    for (size_t i = 0; i < 3; ++i) {
        // Example: from 100 to 200 at intensity 51 is 100 + 100 * 51 / 255 = 120. The difference
        // is taken as a double, so it may be negative when the second channel is darker.
        const double c = a[i] + (static_cast<double>(b[i]) - a[i]) * aIntensity / 255.0;
        // Rounds to the nearest value instead of cutting off: from 10 to 20 at intensity 100 gives
        // 13.92, stored as 14. The clamp keeps the cast within a byte.
        r[i] = static_cast<uint8_t>(std::clamp(std::nearbyint(c), 0.0, 255.0));
    }
    return ACADColors::RGBBytesToColor(r);
}

namespace ACADColors {

// Red is the lowest byte and comes first: 0x0080FF gives {255, 128, 0}. Bits above the third byte
// are dropped.
std::array<uint8_t, 3> ColorToRGBBytes(TColor Color) {
    return {static_cast<uint8_t>(Color & 0xFF), static_cast<uint8_t>((Color >> 8) & 0xFF),
            static_cast<uint8_t>((Color >> 16) & 0xFF)};
}

// Reverses ColorToRGBBytes for the lower 24 bits; the byte above them is 0 in the result.
TColor RGBBytesToColor(const std::array<uint8_t, 3>& Bytes) {
    return static_cast<TColor>(Bytes[0]) + static_cast<TColor>(Bytes[1]) * 256u +
           static_cast<TColor>(Bytes[2]) * 65536u;
}

}  // namespace ACADColors
