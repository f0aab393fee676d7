/*
 * Draws CAD scene objects directly or through cached display lists, and carries changes of
 * colours, materials and polyline nodes to their owners. Render wraps DoRender, which either runs
 * BuildList or calls the list that GetHandle keeps up to date. The ocStructure flag links the two
 * sides: StructureChanged sets it, and a successful compilation in GetHandle clears it. The root
 * node manages a list of its own and leaves the drawing proper to OnRender.
 */
#include "GLZorvObjects.h"

#include <GL/gl.h>
#include <cxxabi.h>

#include <QOpenGLContext>
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "LightSource.h"

// ---- TGLZorvSceneObject ----------------------------------------------------------------------

TGLZorvSceneObject::TGLZorvSceneObject() = default;
TGLZorvSceneObject::~TGLZorvSceneObject() = default;

std::string TGLZorvSceneObject::ClassName() const {
    int status = 0;
    // typeid of *this gives the run-time class, so subclasses report their own name without
    // overriding this method.
    const char* raw = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    // __cxa_demangle allocates its result with malloc, so it is released with free, after the
    // string has copied it. On failure the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

void TGLZorvSceneObject::Assign(const TGLZorvSceneObject& Source) {
    (void)Source;
    DestroyHandle();
    // Set directly rather than through StructureChanged, so NotifyChange is not called.
    FChanges = TObjectChanges{TObjectChange::ocStructure};
}

void TGLZorvSceneObject::StructureChanged() {
    // A run of changes between two compilations notifies once. A new object starts with the flag
    // set, so it stays silent until its first list has been compiled.
    if (FChanges.Contains(TObjectChange::ocStructure)) return;
    FChanges.Include(TObjectChange::ocStructure);
    NotifyChange(this);
}

uint32_t TGLZorvSceneObject::GetHandle(TRenderContextInfo& rci) {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    // A list name means something only within its share group. One from another group counts as
    // missing, and AllocateHandle then replaces it.
    const bool ownGroup = ctx && FListHandle.ShareGroup() == ctx->shareGroup();
    uint32_t name = ownGroup ? FListHandle.Handle() : 0;
    if (name != 0 && !FChanges.Contains(TObjectChange::ocStructure)) return name;
    if (name == 0) name = FListHandle.AllocateHandle();
    if (name == 0) throw EGLZorvError("Handle=0 for " + ClassName());
    // GL_COMPILE records without drawing; DoRender draws with glCallList. Compiling under an
    // existing name replaces the old contents.
    glNewList(name, GL_COMPILE);
    try {
        BuildList(rci, TParentDrawStates{false});
    } catch (...) {
        // Without this, OpenGL would go on recording later commands into the list. The flag is
        // still set, so the next call compiles again.
        glEndList();
        throw;
    }
    glEndList();
    FChanges.Exclude(TObjectChange::ocStructure);
    return name;
}

void TGLZorvSceneObject::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    (void)ParentDrawStates;
}

void TGLZorvSceneObject::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                                  TParentDrawStates ParentDrawStates) {
    (void)renderChildren;
    if (!renderSelf) return;
    if (FObjectStyle.Contains(TGLObjectStyle::osDirectDraw))
        BuildList(rci, ParentDrawStates);
    else
        glCallList(GetHandle(rci));
}

void TGLZorvSceneObject::Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    // The matrix and the depth test come back even when drawing fails half-way.
    struct TRestore {
        TRenderContextInfo& rci;
        bool depth;
        ~TRestore() {
            // Switched on whatever its state was before Render, so whoever draws next finds the
            // depth test enabled.
            if (depth) rci.GLStates.Enable(TGLState::DepthTest);
            glPopMatrix();
        }
    } restore{rci, FObjectStyle.Contains(TGLObjectStyle::osIgnoreDepthBuffer)};
    if (restore.depth) rci.GLStates.Disable(TGLState::DepthTest);
    DoRender(rci, true, true, ParentDrawStates);
}

// ---- TGLZorvColor ----------------------------------------------------------------------------

namespace {

float ByteToUnit(uint32_t b) { return static_cast<float>(b & 0xFF) / 255.0f; }
// Halves round away from zero and values outside 0..1 are clamped: 0.5 gives 127.5 and so 128,
// while 1.2 gives 306 and so 255.
uint32_t UnitToByte(float v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// There are no system colours here: the high byte of a colour value carries nothing.
TGLColorVector FromWinColor(TColor C) {
    // ByteToUnit masks off all but the lowest byte, so 0x0000FF becomes red, {1, 0, 0, 1}.
    return {ByteToUnit(C), ByteToUnit(C >> 8), ByteToUnit(C >> 16), 1.0f};
}

}  // namespace

std::unique_ptr<TGLZorvColor> TGLZorvColor::CreateInitialized(TGLNotifyOwner* AOwner,
                                                              const TGLColorVector& Color,
                                                              std::function<void(const void*)> ChangeEvent) {
    auto c = std::make_unique<TGLZorvColor>(AOwner);
    c->Initialize(Color);
    // Set after the colour, and Initialize is silent anyway, so creation fires no event.
    c->OnNotifyChange = std::move(ChangeEvent);
    return c;
}

void TGLZorvColor::SetComponent(int i, float V) {
    // The index is not checked; the setters pass 0 to 3.
    if (FColor[static_cast<size_t>(i)] == V) return;
    FColor[static_cast<size_t>(i)] = V;
    NotifyChange(this);
}

void TGLZorvColor::SetColor(const TGLColorVector& C) {
    // Unlike SetComponent, this notifies even when the colour is the same.
    FColor = C;
    NotifyChange(this);
}

TColor TGLZorvColor::AsWinColor() const {
    // Alpha is dropped: {1, 0.5, 0, 1} gives 0x0080FF.
    return UnitToByte(FColor[0]) | (UnitToByte(FColor[1]) << 8) | (UnitToByte(FColor[2]) << 16);
}

void TGLZorvColor::SetAsWinColor(TColor C) {
    FColor = FromWinColor(C);
    NotifyChange(this);
}

void TGLZorvColor::SetQZColor(TColor C) { FColor = FromWinColor(C); }

void TGLZorvColor::Assign(const TGLZorvColor& Source) {
    FColor = Source.FColor;
    NotifyChange(this);
}

void TGLZorvColor::NotifyChange(const void* Sender) {
    if (!Owner()) return;
    if (Owner()->IsSceneNode()) Owner()->StructureChanged();
    TGLUpdateAbleObject::NotifyChange(Sender);
}

// ---- TGLZorvFaceProperties -------------------------------------------------------------------

TGLZorvFaceProperties::TGLZorvFaceProperties(TGLNotifyOwner* AOwner)
    : TGLUpdateAbleObject(AOwner),
      FAmbient(std::make_unique<TGLZorvColor>(this)),
      FDiffuse(std::make_unique<TGLZorvColor>(this)),
      FSpecular(std::make_unique<TGLZorvColor>(this)),
      FEmission(std::make_unique<TGLZorvColor>(this)) {
    FAmbient->Initialize({0.2f, 0.2f, 0.2f, 1.0f});
    FDiffuse->Initialize({0.8f, 0.8f, 0.8f, 1.0f});
    FSpecular->Initialize({0.0f, 0.0f, 0.0f, 1.0f});
    FEmission->Initialize({0.0f, 0.0f, 0.0f, 1.0f});
}

void TGLZorvFaceProperties::SetAmbient(const TGLZorvColor& C) {
    // Initialize is silent, so the owner hears of the change once, from the call below, and not a
    // second time through the colour. The other three setters work the same way.
    FAmbient->Initialize(C.Color());
    NotifyChange(this);
}
void TGLZorvFaceProperties::SetDiffuse(const TGLZorvColor& C) {
    FDiffuse->Initialize(C.Color());
    NotifyChange(this);
}
void TGLZorvFaceProperties::SetSpecular(const TGLZorvColor& C) {
    FSpecular->Initialize(C.Color());
    NotifyChange(this);
}
void TGLZorvFaceProperties::SetEmission(const TGLZorvColor& C) {
    FEmission->Initialize(C.Color());
    NotifyChange(this);
}

void TGLZorvFaceProperties::SetShininess(uint8_t S) {
    // The upper limit is the largest shininess OpenGL accepts; 200 is stored as 128.
    FShininess = std::min<uint8_t>(S, 128);
    NotifyChange(this);
}

void TGLZorvFaceProperties::SetPolygonMode(TPolygonMode M) {
    FPolygonMode = M;
    NotifyChange(this);
}

void TGLZorvFaceProperties::Apply(TRenderContextInfo& rci, TCullFaceMode AFace) const {
    rci.GLStates.SetGLMaterialColors(AFace, FEmission->Color(), FAmbient->Color(), FDiffuse->Color(),
                                     FSpecular->Color(), FShininess);
}

void TGLZorvFaceProperties::Assign(const TGLZorvFaceProperties* Source) {
    // Assigning an object to itself changes nothing and notifies nobody.
    if (!Source || Source == this) return;
    FAmbient->Initialize(Source->FAmbient->Color());
    FDiffuse->Initialize(Source->FDiffuse->Color());
    FSpecular->Initialize(Source->FSpecular->Color());
    FShininess = Source->FShininess;
    FPolygonMode = Source->FPolygonMode;
    FEmission->Initialize(Source->FEmission->Color());
    NotifyChange(this);
}

// ---- TGLZorvBaseRootClass --------------------------------------------------------------------

void TGLZorvBaseRootClass::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    if (renderSelf) {
        if (ObjectStyle().Contains(TGLObjectStyle::osDirectDraw)) {
            BuildList(rci);
        } else {
            QOpenGLContext* ctx = QOpenGLContext::currentContext();
            // A list compiled in another share group, or lost with its group, cannot be called
            // here and has to be built again.
            if (!ctx || FListHandle.ShareGroup() != ctx->shareGroup()) FListCompiled = false;
            if (!FListCompiled) {
                // Unlike GetHandle, this does not raise an error without a name: the node's own
                // list is skipped and OnRender still runs.
                if (const uint32_t name = FListHandle.AllocateHandle()) {
                    glNewList(name, GL_COMPILE);
                    BuildList(rci);
                    glEndList();
                    FListCompiled = true;
                }
            }
            if (FListCompiled) glCallList(FListHandle.Handle());
        }
    }
    glPushMatrix();
    struct TPop {
        // Being a destructor, it restores the matrix even when OnRender throws.
        ~TPop() { glPopMatrix(); }
    } pop;
    // Called even when renderSelf is false; the callback receives both flags and decides for
    // itself.
    if (OnRender) OnRender(rci, renderSelf, renderChildren);
}

void TGLZorvBaseRootClass::Assign(const TGLBaseSceneObject& Source) {
    TGLZorvBaseClass::Assign(Source);
    const auto* root = dynamic_cast<const TGLZorvBaseRootClass*>(&Source);
    if (!root) return;
    OnRender = root->OnRender;
    for (int i = root->Count() - 1; i >= 0; --i) {
        // Children that are not lights are passed over.
        if (const auto* light = dynamic_cast<const TGLLightSource*>(root->Child(i))) {
            auto copy = std::make_unique<TGLLightSource>();
            copy->Assign(*light);
            AddChild(std::move(copy));
        }
    }
}

// ---- Nodes -----------------------------------------------------------------------------------

void TGLNode::Changed() {
    // A node outside a collection has nobody to tell.
    if (FCollection) FCollection->NotifyChange();
}

void TGLNode::SetAsPoint(const TPoint3D& P) {
    // Notifies even when the point is the same, whereas the width setters below skip equal values.
    FPoint = P;
    Changed();
}

void TGLPolyLineNode::SetStartWidth(double W) {
    if (W == FStartWidth) return;
    FStartWidth = W;
    Changed();
}

void TGLPolyLineNode::SetEndWidth(double W) {
    if (W == FEndWidth) return;
    FEndWidth = W;
    Changed();
}

void TGLPolyLineNode::Assign(const TGLNode& Source) {
    if (const auto* n = dynamic_cast<const TGLPolyLineNode*>(&Source)) {
        FStartWidth = n->FStartWidth;
        FEndWidth = n->FEndWidth;
    }
    // Comes last because it notifies: the owner then finds the widths already in place. They were
    // written directly above, so the whole copy notifies once.
    TGLNode::Assign(Source);
}

TGLNode& TGLNodes::Add(const TPoint3D& P) {
    FItems.push_back(FWithWidths ? std::make_unique<TGLPolyLineNode>() : std::make_unique<TGLNode>());
    TGLNode& n = *FItems.back();
    // Must precede SetAsPoint, whose notification reaches the owner through this pointer.
    n.FCollection = this;
    n.SetAsPoint(P);
    // The node lives on the heap, so the reference survives growth of the vector and ends with
    // Delete or Clear.
    return n;
}

void TGLNodes::Delete(int i) {
    // An index out of range is ignored without notification. After a deletion the later nodes move
    // down by one.
    if (i < 0 || i >= Count()) return;
    FItems.erase(FItems.begin() + i);
    NotifyChange();
}

void TGLNodes::Clear() {
    FItems.clear();
    NotifyChange();
}

void TGLNodes::NotifyChange() {
    // The owner may be null. Repeated calls are cheap: adding 100 points to an object with an
    // up-to-date list marks it once, and the other 99 calls return early.
    if (FOwner) FOwner->StructureChanged();
}
