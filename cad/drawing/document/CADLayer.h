#pragma once
// The layer table. Entities name their layer by ID; layer "0" and the current layer can never be
// deleted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCAD_Document;
class TCAD_LayerList;

// Text id of the question whether an unused layer is to be deleted (%s: the layer's name).
constexpr int kTextDeleteLayerQuestion = 29002101;

class TCAD_Layer {
  public:
    TCAD_Layer(const std::string& LayerName, TCAD_LayerList* Layerlist_);
    // Name, ID, visibility, colour, line type and flags; not the handle, not the owner.
    void assign(const TCAD_Layer& source);

    std::string Name;
    std::string Handle;
    int32_t ID = 0;
    bool Visible = true;
    uint8_t ColIndex = 7;
    int32_t LinetypeIndex = 0;
    int32_t Lay_Eigenschaften = 0;  // layer flags of the exchange format
    // Entities of a hidden layer, and of a frozen one (flag 1 of the exchange format), are
    // neither drawn nor measured.
    bool Shown() const { return Visible && (Lay_Eigenschaften & 1) == 0; }
    TCAD_LayerList* ParentLayerList() const { return FParentLayerList; }
    // Whether an entity of the drawing (object tree or blocks) is on this layer.
    bool IsLayerUsed() const;

  private:
    TCAD_LayerList* FParentLayerList;
};

class TCAD_LayerList {
  public:
    explicit TCAD_LayerList(TCAD_Document* Document);
    TCAD_LayerList(const TCAD_LayerList&) = delete;
    TCAD_LayerList& operator=(const TCAD_LayerList&) = delete;

    int Count() const { return static_cast<int>(FLayers.size()); }
    TCAD_Layer* Item(int Index) const;
    int32_t UniObjectID() const { return FUniObjectID; }
    TCAD_Document* Document() const { return FDocument; }

    // A name already present is accepted again.
    TCAD_Layer* NewLayer(const std::string& Layer_Name);
    int Add(std::unique_ptr<TCAD_Layer> Layer);
    // The document's current layer becomes layer "0" (True) or none (False).
    void Clear(bool CreateStandardLayer);
    void Assign(const TCAD_LayerList* Source);
    // Refuses layer "0" and the current layer with a warning through the document.
    bool Delete(int Index);
    // Deletes the layer of that name; answers the index it was found at, also when the delete was
    // refused (then the layer is still there: IndexOfName says so), and -1 when there is none.
    int Remove(const std::string& Layer_Name);
    // Asks once for every layer no entity uses (not "0", not the current layer, which the
    // document still names) whether to delete it, and deletes it on Yes. Answers 0.
    int Remove_Empty_Layers();

    // Case-sensitive; the last match wins; -1 or null when none.
    int IndexOfName(const std::string& LayerName) const;
    int IndexOfHandle(const std::string& Layer_Handle) const;
    int IndexOfID(int32_t LayerID) const;
    TCAD_Layer* GetLayer_ByName(const std::string& Name) const;
    TCAD_Layer* GetLayer_ByHandle(const std::string& Handle) const;
    TCAD_Layer* GetLayer_ByID(int32_t ID) const;
    int32_t GetLocalFree_LayerID() const;

  private:
    std::vector<std::unique_ptr<TCAD_Layer>> FLayers;
    TCAD_Document* FDocument;
    int32_t FUniObjectID = -2;
};
