#pragma once
// A drawing's palette: the 257 colours of the colour indexes 0 (by block), 1..255 and 256 (by
// layer), and colours added by value from index 257 on. Entities share one colour object per
// index and count their use (BeginUse/EndUse). A colour added with RefCountDeletion is freed
// when its last user gives it back; its index then stays empty and the next added colour takes
// it, so no other colour's index ever moves (an index stored by an entity or a list keeps
// naming the same colour).
//
// Creating and using the palette needs no OpenGL context; only drawing a colour does.

#include <array>
#include <memory>
#include <vector>

#include "GLZorvObjects.h"

class TZorvCADColors;

class TZorvCADColor : public TGLZorvSceneObject {
  public:
    TZorvCADColor(TZorvCADColors* OwnerList, bool RefCountDeletion);

    bool RefCountDeletion() const { return FRefCountDeletion; }
    int RefCount() const { return FRefCount; }
    TZorvCADColors* OwnerList() const { return FOwnerList; }
    TGLZorvFaceProperties& FrontProperties() { return *FFrontProperties; }
    TGLZorvFaceProperties& BackProperties() { return *FBackProperties; }
    const TGLZorvFaceProperties& FrontProperties() const { return *FFrontProperties; }
    const TGLZorvFaceProperties& BackProperties() const { return *FBackProperties; }
    void SetFrontProperties(const TGLZorvFaceProperties& P) { FFrontProperties->Assign(&P); }
    void SetBackProperties(const TGLZorvFaceProperties& P) { FBackProperties->Assign(&P); }
    // The palette colour (the front emission colour).
    TColor Color() const { return FFrontProperties->Emission().AsWinColor(); }

    // Both sides with their material as it stands.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    // The colour self-lit on both sides with no lit part (ambient, diffuse and specular black):
    // the exact palette colour whatever the lights.
    void ApplyUnlit(TRenderContextInfo& rci) const;
    // The colour as ambient and diffuse colour of both sides, no emission: shaded by the lights.
    void ApplyLit(TRenderContextInfo& rci) const;

  private:
    friend class TZorvCADColors;
    bool FRefCountDeletion;
    int FRefCount = 0;
    TZorvCADColors* FOwnerList;
    std::unique_ptr<TGLZorvFaceProperties> FFrontProperties;
    std::unique_ptr<TGLZorvFaceProperties> FBackProperties;
};

class TZorvCADColors {
  public:
    // Colours of the standard indexes 0..256, red in the lowest byte.
    static const std::array<TColor, 257>& StandardColors();
    static constexpr int kStandardCount = 257;

    TZorvCADColors();
    ~TZorvCADColors();
    TZorvCADColors(const TZorvCADColors&) = delete;
    TZorvCADColors& operator=(const TZorvCADColors&) = delete;

    // Takes the colour object (it must belong to this palette) and answers its index: the first
    // free slot from 257 on, else a new one at the end.
    int AddColor(std::unique_ptr<TZorvCADColor> ZorvCADColor);
    // A new colour object of that value (self-lit on both sides).
    int AddColor(TColor Color, bool RefCountDeletion);
    // The first index whose colour equals aColor (white gives 0, black 7), else a new colour.
    int AddOrGetColor(TColor aColor, bool aRefCountDeletion);
    // The colour at the index with its use counted, or the fallback colour (never in the list)
    // for -1, any other out-of-range index and an empty slot.
    TZorvCADColor* BeginUse(int ColorIndex);
    // Gives a colour back; a counted colour whose count reaches 0 is freed and its slot emptied.
    void EndUse(TZorvCADColor* ZorvCADColor);
    // By index: -1 gives back the fallback colour, an index of the list that colour; others
    // are ignored.
    void EndUse(int ColorIndex);
    // Slots in the list: 257 plus the added ones (empty slots inside included, empty slots at
    // the end dropped).
    int Count() const { return static_cast<int>(FList.size()); }
    // The colour at the index without counting, nullptr for an empty slot or out of range.
    TZorvCADColor* Colors(int Index) const;
    TZorvCADColor& StdColor() { return *FStdColor; }

    // The colour between aColor1 (intensity 0) and aColor2 (255), per channel rounded to the
    // nearest integer with halves to even.
    static TColor BlendColors(TColor aColor1, TColor aColor2, uint8_t aIntensity);

  private:
    void FreeIfReleased(TZorvCADColor* C);
    int IndexOf(const TZorvCADColor* C) const;
    std::vector<std::unique_ptr<TZorvCADColor>> FList;
    std::unique_ptr<TZorvCADColor> FStdColor;
};

namespace ACADColors {
std::array<uint8_t, 3> ColorToRGBBytes(TColor Color);
// red + green * 256 + blue * 65536.
TColor RGBBytesToColor(const std::array<uint8_t, 3>& Bytes);
}  // namespace ACADColors
