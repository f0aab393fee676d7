/*
 * Copies the settings of a drawing entity onto a light source object. The constructor takes that
 * source from the document or, without one, makes its own, and the destructor hands a document
 * source back. Setters, Assign and LoadFromXML change the fields first and then call
 * NotifyChangeL, which pushes the whole set across, so the fields are the master copy and the
 * source follows them. Visibility comes from the base entity instead and is also pushed by
 * NotifyChange.
 */
#include "Light.h"

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADXml.h"
#include "VectorMath.h"

using CADUtilities::BoolFromXML;
using CADUtilities::BoolToXML;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::SamePoint3D;

namespace {
// Red sits in the lowest byte. 0xFF8000 gives red 0x00 = 0.0, green 0x80 = 128/255, about 0.502,
// and blue 0xFF = 1.0; alpha is fixed at 1.
TGLColorVector ColourVector(TColor C) {
    return {static_cast<float>(C & 0xFF) / 255.0f, static_cast<float>((C >> 8) & 0xFF) / 255.0f,
            static_cast<float>((C >> 16) & 0xFF) / 255.0f, 1.0f};
}
// Rounds each coordinate to float precision, so that what reaches the light source is already a
// value a float can hold.
TPoint3D Single(const TPoint3D& P) {
    return {static_cast<float>(P.x), static_cast<float>(P.y), static_cast<float>(P.z)};
}
}  // namespace

TLight_::TLight_(TCAD_EntityList* List, const TPoint3D& P1_, bool AShining, TLightStyle ALightStyle,
                 int16_t ColIndex_, int32_t LayerID_)
    : TCAD_Entity(1, 1.0, true, ZAxis3D, ColIndex_, LayerID_, 0, 0.0, List, EntityKind::Light, ""),
      FShining(AShining),
      FLightStyle(ALightStyle),
      FP1(P1_) {
    // A null list, or a list without a document, leaves FLightDocument null, and that choice
    // decides for the entity's whole life who owns the source.
    FLightDocument = List ? List->Document() : nullptr;
    if (FLightDocument) {
        FLightSource = FLightDocument->AddLightSource();
    } else {
        // FOwnLight owns the source here; FLightSource is only a plain pointer to it, so the other
        // methods need not know which case applies.
        FOwnLight = std::make_unique<TGLLightSource>();
        FLightSource = FOwnLight.get();
    }
    // Must come after FLightSource is set, because NotifyChangeL dereferences it without a test.
    NotifyChangeL();
}

TLight_::~TLight_() {
    // Only a source obtained from the document is handed back. One held by FOwnLight is freed with
    // that member.
    if (FLightDocument) FLightDocument->RemoveLightSource(FLightSource);
}

// Pushes every setting, not just the changed one, so any caller that has altered several fields
// needs a single call at the end.
void TLight_::NotifyChangeL() {
    TGLLightSource& L = *FLightSource;
    L.Shining = FShining;
    L.SetVisible(Visibility());
    const TPoint3D P = Single(FP1);
    // The comparison uses the rounded point and tolerance 0, so a move too small to change a float
    // does not call SetPosition. Near 1000000 floats lie 0.0625 apart, so a shift of 0.01 from
    // there rounds back to the same position.
    if (!SamePoint3D(P, L.Position(), 0.0)) L.SetPosition(P);
    L.LinearAttenuation = FLinearAttenuation;
    L.QuadraticAttenuation = FQuadraticAttenuation;
    L.SpotCutOff = FSpotCutOff;
    L.SpotExponent = FSpotExponent;
    L.ConstAttenuation = FConstAttenuation;
    L.Specular = ColourVector(FSpecular);
    L.Diffuse = ColourVector(FDiffuse);
    L.Ambient = ColourVector(FAmbient);
    L.LightStyle = FLightStyle;
    L.SpotDirection = Single(FSpotDirection);
}

void TLight_::NotifyChange(const void* Sender) {
    // FLightSource is null until the constructor body has set it, hence the test.
    TCAD_Entity::NotifyChange(Sender);
    // Visibility reaches the light source at the next synchronisation; do it now.
    if (FLightSource) FLightSource->SetVisible(Visibility());
}

// Shared body of the setters for plain values. An equal value returns at once, so no one is
// notified without a change. The light source is updated before NotifyEntityDataChange, so whoever
// reacts to that notice finds the source already in step.
template <class T>
void TLight_::Store(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    NotifyChangeL();
    NotifyEntityDataChange(this);
}

void TLight_::SetShining(bool Value) { Store(FShining, Value); }
void TLight_::SetLinearAttenuation(float Value) { Store(FLinearAttenuation, Value); }
void TLight_::SetQuadraticAttenuation(float Value) { Store(FQuadraticAttenuation, Value); }
void TLight_::SetSpotCutOff(float Value) { Store(FSpotCutOff, Value); }
void TLight_::SetSpotExponent(float Value) { Store(FSpotExponent, Value); }
void TLight_::SetConstAttenuation(float Value) { Store(FConstAttenuation, Value); }
void TLight_::SetSpecular(TColor Value) { Store(FSpecular, Value); }
void TLight_::SetDiffuse(TColor Value) { Store(FDiffuse, Value); }
void TLight_::SetAmbient(TColor Value) { Store(FAmbient, Value); }
void TLight_::SetLightStyle(TLightStyle Value) { Store(FLightStyle, Value); }

void TLight_::SetSpotDirection(const TPoint3D& Value) {
    // Points are compared with a tolerance rather than with ==, which is why this setter and SetP1
    // do not go through Store.
    if (SamePoint3D(Value, FSpotDirection, 1e-10)) return;
    FSpotDirection = Value;
    NotifyChangeL();
    NotifyEntityDataChange(this);
}

void TLight_::SetP1(const TPoint3D& Value) {
    if (SamePoint3D(Value, FP1, 1e-10)) return;
    FP1 = Value;
    NotifyChangeL();
    NotifyEntityDataChange(this);
}

void TLight_::Assign(const TGLZorvSceneObject& Source) {
    TCAD_Entity::Assign(Source);
    // A source of another kind passes on only what the base Assign takes. FLightDocument,
    // FOwnLight and FLightSource are left out on purpose of ownership: each entity keeps its own
    // light source, and sharing the pointer would let one destructor remove the other's light.
    if (const auto* s = dynamic_cast<const TLight_*>(&Source)) {
        FShining = s->FShining;
        FLinearAttenuation = s->FLinearAttenuation;
        FQuadraticAttenuation = s->FQuadraticAttenuation;
        FSpotCutOff = s->FSpotCutOff;
        FSpotExponent = s->FSpotExponent;
        FConstAttenuation = s->FConstAttenuation;
        FSpecular = s->FSpecular;
        FDiffuse = s->FDiffuse;
        FAmbient = s->FAmbient;
        FLightStyle = s->FLightStyle;
        FSpotDirection = s->FSpotDirection;
        FP1 = s->FP1;
        // A copy must light like its source.
        NotifyChangeL();
    }
}

bool TLight_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // If the base fails, no light value is written.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    BoolToXML(FShining, e, "FShining");
    FloatToXML(e, "FLinearAttenuation", FLinearAttenuation);
    FloatToXML(e, "FQuadraticAttenuation", FQuadraticAttenuation);
    FloatToXML(e, "FSpotCutOff", FSpotCutOff);
    FloatToXML(e, "FSpotExponent", FSpotExponent);
    FloatToXML(e, "FConstAttenuation", FConstAttenuation);
    IntToXML(static_cast<int32_t>(FSpecular), e, "FSpecular");
    IntToXML(static_cast<int32_t>(FDiffuse), e, "FDiffuse");
    IntToXML(static_cast<int32_t>(FAmbient), e, "FAmbient");
    // The style is stored as its number, so reordering the enumerators would change the meaning of
    // saved drawings.
    IntToXML(static_cast<int32_t>(FLightStyle), e, "FLightStyle");
    Point3DToXML(FSpotDirection, e, "FSpotDirection");
    Point3DToXML(FP1, e, "FP1");
    return true;
}

bool TLight_::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!TCAD_Entity::LoadFromXML(aEntityNode)) return false;
    // A refused value clears ok but does not end the loop: the field keeps what it had, the
    // remaining children are still read, and the caller learns of it from the result.
    bool ok = true;
    const auto finite = [&](pugi::xml_node n, float& f) {
        // NaN is the fallback, so an unreadable number fails the isfinite test instead of passing
        // as a real setting. The 1e30 limit keeps the value well within float range before the
        // cast.
        const double v = FloatFromXML(n, NAN);
        if (std::isfinite(v) && std::fabs(v) < 1e30) f = static_cast<float>(v);
        else ok = false;
    };
    const auto point = [&](pugi::xml_node n, TPoint3D& P) {
        // Read into Q first, so that a point with one bad coordinate leaves P whole rather than
        // half replaced.
        TPoint3D Q{NAN, NAN, NAN};
        Point3DFromXML(n, Q);
        if (std::isfinite(Q.x) && std::isfinite(Q.y) && std::isfinite(Q.z)) P = Q;
        else ok = false;
    };
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        // Children with other names are skipped without clearing ok, since the base entity's
        // values are among them. The colours are cut to their lower 24 bits, so a stored -1
        // becomes 0xFFFFFF.
        if (name == "FShining") FShining = BoolFromXML(child, true);
        else if (name == "FLinearAttenuation") finite(child, FLinearAttenuation);
        else if (name == "FQuadraticAttenuation") finite(child, FQuadraticAttenuation);
        else if (name == "FSpotCutOff") finite(child, FSpotCutOff);
        else if (name == "FSpotExponent") finite(child, FSpotExponent);
        else if (name == "FConstAttenuation") finite(child, FConstAttenuation);
        else if (name == "FSpecular") FSpecular = static_cast<TColor>(IntFromXML(child, 0)) & 0xFFFFFF;
        else if (name == "FDiffuse") FDiffuse = static_cast<TColor>(IntFromXML(child, 0)) & 0xFFFFFF;
        else if (name == "FAmbient") FAmbient = static_cast<TColor>(IntFromXML(child, 0)) & 0xFFFFFF;
        else if (name == "FLightStyle") {
            const int32_t v = IntFromXML(child, -1);
            // The range test comes before the cast, so a stored 3 or a missing number (-1) never
            // becomes a TLightStyle.
            if (v >= 0 && v <= 2) FLightStyle = static_cast<TLightStyle>(v);
            else ok = false;
        } else if (name == "FSpotDirection") point(child, FSpotDirection);
        else if (name == "FP1") point(child, FP1);
    }
    // The loop wrote the fields directly, past the setters, so the light source is brought up to
    // date once here, also when some values were refused.
    NotifyChangeL();
    return ok;
}

// The factory passes only the list, so a light made this way starts with the constructor's
// defaults, shining and lsOmni, until its values are loaded.
CAD_REGISTER_ENTITY_KIND(Light, EntityKind::Light,
                         [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
                             return std::make_unique<TLight_>(&L);
                         })
