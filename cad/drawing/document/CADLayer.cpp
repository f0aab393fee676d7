/*
 * Keeps the drawing's layers in an owning list and finds them by name, handle or ID with linear
 * scans from the end. A failed search gives -1, which Item turns into null, so the GetLayer
 * methods need no check of their own. The document supplies what the table cannot know: the
 * current layer, whether a layer is in use, and the warnings and questions put to the user.
 */
#include "CADLayer.h"

#include "CADDocument.h"

TCAD_Layer::TCAD_Layer(const std::string& LayerName, TCAD_LayerList* Layerlist_)
    : Name(LayerName), FParentLayerList(Layerlist_) {}

// The ID is copied too, since entities name their layer by it; it replaces the one NewLayer handed
// out.
void TCAD_Layer::assign(const TCAD_Layer& source) {
    Name = source.Name;
    ID = source.ID;
    Visible = source.Visible;
    ColIndex = source.ColIndex;
    LinetypeIndex = source.LinetypeIndex;
    Lay_Eigenschaften = source.Lay_Eigenschaften;
}

bool TCAD_Layer::IsLayerUsed() const {
    TCAD_Document* doc = FParentLayerList ? FParentLayerList->Document() : nullptr;
    return doc && doc->IsLayerUsed(ID);
}

TCAD_LayerList::TCAD_LayerList(TCAD_Document* Document) : FDocument(Document) {}

TCAD_Layer* TCAD_LayerList::Item(int Index) const {
    return Index >= 0 && Index < Count() ? FLayers[static_cast<size_t>(Index)].get() : nullptr;
}

// The pointer stays valid while the table grows, because the vector moves only the owning
// pointers; it ends when the layer is deleted or the table cleared.
TCAD_Layer* TCAD_LayerList::NewLayer(const std::string& Layer_Name) {
    auto layer = std::make_unique<TCAD_Layer>(Layer_Name, this);
    layer->ID = GetLocalFree_LayerID();
    FLayers.push_back(std::move(layer));
    return FLayers.back().get();
}

// Takes ownership but leaves the layer's ID and parent list as they are, so the caller has to set
// both beforehand.
int TCAD_LayerList::Add(std::unique_ptr<TCAD_Layer> Layer) {
    if (!Layer) return -1;
    FLayers.push_back(std::move(Layer));
    return Count() - 1;
}

void TCAD_LayerList::Clear(bool CreateStandardLayer) {
    // The document must never point to a freed layer.
    if (FDocument) FDocument->SetCurrentLayer(nullptr);
    FLayers.clear();
    if (CreateStandardLayer) {
        TCAD_Layer* zero = NewLayer("0");
        if (FDocument) FDocument->SetCurrentLayer(zero);
    }
}

void TCAD_LayerList::Assign(const TCAD_LayerList* Source) {
    // Without this check Clear would free the very layers about to be copied.
    if (Source == this) return;
    if (!Source) {
        Clear(false);
        return;
    }
    Clear(true);
    for (const auto& l : Source->FLayers) NewLayer(l->Name)->assign(*l);
}

bool TCAD_LayerList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    const int current = FDocument ? FDocument->GetCurrentLayerIndex() : -1;
    // A table without a layer "0" gives -1 here, which no valid Index equals.
    if (Index == IndexOfName("0") || (current >= 0 && Index == current)) {
        if (FDocument) FDocument->Warn(kTextCanNotDeleteLayer);
        return false;
    }
    FLayers.erase(FLayers.begin() + Index);
    return true;
}

// The index describes the table before the erase; afterwards it belongs to the layer that
// followed, if there was one.
int TCAD_LayerList::Remove(const std::string& Layer_Name) {
    const int i = IndexOfName(Layer_Name);
    if (i >= 0) Delete(i);
    return i;
}

int TCAD_LayerList::Remove_Empty_Layers() {
    // Candidates are fixed first: each layer is asked about once, whatever the answers do to
    // the table.
    std::vector<TCAD_Layer*> unused;
    for (const auto& l : FLayers)
        if (l->Name != "0" && l.get() != (FDocument ? FDocument->CurrentLayer() : nullptr) &&
            !l->IsLayerUsed())
            unused.push_back(l.get());
    for (TCAD_Layer* l : unused) {
        // Without a document nobody can be asked, so nothing is deleted.
        if (!FDocument || !FDocument->Confirm(kTextDeleteLayerQuestion, l->Name)) continue;
        for (size_t i = 0; i < FLayers.size(); ++i)
            if (FLayers[i].get() == l) {
                // The position is searched afresh for each layer, because every erase shifts the
                // later ones down.
                FLayers.erase(FLayers.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
    return 0;
}

int TCAD_LayerList::IndexOfName(const std::string& LayerName) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FLayers[static_cast<size_t>(i)]->Name == LayerName) return i;
    return -1;
}

int TCAD_LayerList::IndexOfHandle(const std::string& Layer_Handle) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FLayers[static_cast<size_t>(i)]->Handle == Layer_Handle) return i;
    return -1;
}

int TCAD_LayerList::IndexOfID(int32_t LayerID) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (FLayers[static_cast<size_t>(i)]->ID == LayerID) return i;
    return -1;
}

TCAD_Layer* TCAD_LayerList::GetLayer_ByName(const std::string& Name) const { return Item(IndexOfName(Name)); }
TCAD_Layer* TCAD_LayerList::GetLayer_ByHandle(const std::string& Handle) const {
    return Item(IndexOfHandle(Handle));
}
TCAD_Layer* TCAD_LayerList::GetLayer_ByID(int32_t ID) const { return Item(IndexOfID(ID)); }

// The smallest ID from 0 up that is not taken: with 0, 1 and 3 present it is 2. The ID of a
// deleted layer is therefore handed out again.
int32_t TCAD_LayerList::GetLocalFree_LayerID() const {
    for (int32_t id = 0;; ++id)
        if (IndexOfID(id) < 0) return id;
}
