#pragma once
// A minimal entity kind for the tests: a box between two corners that records every time it is
// asked to draw, and a registration under a code no real kind uses.

#include <algorithm>
#include <string>
#include <vector>

#include "CADEntityList.h"

inline constexpr uint8_t kTestKind = 200;

class TTestEntity_ : public TCAD_Entity {
  public:
    explicit TTestEntity_(TCAD_EntityList* List, int16_t ColIndex = 0, int32_t LayerID = 0,
                          const std::string& Name = "", uint8_t Kind = kTestKind, double LineTypeScale = 1.0)
        : TCAD_Entity(1, LineTypeScale, true, ZAxis3D, ColIndex, LayerID, 0, 0.0, List, Kind, ""),
          Name(Name) {}
    ~TTestEntity_() override {
        if (Destroyed) *Destroyed = true;
    }
    bool* Destroyed = nullptr;

    std::string Name;
    TPoint3D P1, P2;
    int CalcExtentsCalls = 0;
    // Names of the entities drawn, in drawing order; shared by the entities of one test.
    std::vector<std::string>* DrawLog = nullptr;
    // Log the list's draw style with the name ("A1@S").
    bool LogStyle = false;

    void RenderEntity(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override {
        (void)rci;
        (void)ParentDrawStates;
        if (!DrawLog) return;
        if (!LogStyle) {
            DrawLog->push_back(Name);
            return;
        }
        static const char* styles[] = {"L", "S", "N", "-"};
        DrawLog->push_back(Name + "@" + styles[static_cast<int>(ParentEntityList()->DrawStyle())]);
    }
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override {
        (void)FCI;
        if (Check_closest_vertex(TWinPoint{static_cast<int32_t>(P1.x), static_cast<int32_t>(P1.y)}, P_,
                                 Fangresult, 1, P1))
            Fangresult.Entity = this;
    }
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override {
        return false;
    }
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }
    void Move_(const TPoint3D& d) override {
        P1 = {P1.x + d.x, P1.y + d.y, P1.z + d.z};
        P2 = {P2.x + d.x, P2.y + d.y, P2.z + d.z};
        NotifyChange(this);
    }
    void Assign(const TGLZorvSceneObject& Source) override {
        TCAD_Entity::Assign(Source);
        if (const auto* s = dynamic_cast<const TTestEntity_*>(&Source)) {
            P1 = s->P1;
            P2 = s->P2;
            Name = s->Name;
        }
    }
    using TCAD_Entity::GetPolygonMode;

  protected:
    void CalcExtents() override {
        ++CalcExtentsCalls;
        SetExtents({std::max(P1.x, P2.x), std::max(P1.y, P2.y), std::max(P1.z, P2.z)},
                   {std::min(P1.x, P2.x), std::min(P1.y, P2.y), std::min(P1.z, P2.z)});
    }
};
