/*
 * Creates and frees display-list and texture names, keeping each deletion within the share group
 * that owns the name. DestroyHandle deletes at once if that group is current and otherwise queues
 * the name in the map behind Pending, from which FlushDeferredDeletions later takes it. All
 * handles share this one map and nothing locks it, so they must be used from one thread.
 */
#include "GLHandles.h"

#include <GL/gl.h>

#include <QObject>
#include <QOpenGLContext>
#include <map>
#include <vector>

namespace {

struct TPendingName {
    scenegl::THandleKind Kind;
    uint32_t Name;
};

// Waiting names per share group. A group that is destroyed takes its names with it, so its
// entry is dropped when the group announces its end.
std::map<QOpenGLContextGroup*, std::vector<TPendingName>>& Pending() {
    static std::map<QOpenGLContextGroup*, std::vector<TPendingName>> pending;
    return pending;
}

void DeleteName(scenegl::THandleKind Kind, uint32_t Name) {
    if (Kind == scenegl::THandleKind::DisplayList) {
        glDeleteLists(Name, 1);
    } else {
        GLuint n = Name;
        glDeleteTextures(1, &n);
    }
}

QOpenGLContextGroup* CurrentGroup() {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    return ctx ? ctx->shareGroup() : nullptr;
}

}  // namespace

namespace scenegl {

void FlushDeferredDeletions() {
    QOpenGLContextGroup* group = CurrentGroup();
    if (!group) return;
    auto it = Pending().find(group);
    if (it == Pending().end()) return;
    for (const TPendingName& p : it->second) DeleteName(p.Kind, p.Name);
    Pending().erase(it);
}

int DeferredDeletionCount() {
    size_t n = 0;
    for (const auto& [group, names] : Pending()) n += names.size();
    return static_cast<int>(n);
}

}  // namespace scenegl

uint32_t TGLObjectHandle::AllocateHandle() {
    QOpenGLContextGroup* group = CurrentGroup();
    if (!group) return 0;
    if (FHandle != 0 && FGroup == group) return FHandle;
    // A name from another group goes to that group's waiting list here, before FHandle is
    // overwritten and the name lost.
    DestroyHandle();
    if (FKind == scenegl::THandleKind::DisplayList) {
        FHandle = glGenLists(1);
    } else {
        GLuint n = 0;
        glGenTextures(1, &n);
        FHandle = n;
    }
    FGroup = FHandle != 0 ? group : nullptr;
    return FHandle;
}

void TGLObjectHandle::DestroyHandle() {
    if (FHandle == 0) return;
    // The QPointer turns null by itself when the group is destroyed.
    if (!FGroup) {
        // The share group is gone and its names with it.
        FHandle = 0;
        return;
    }
    if (CurrentGroup() == FGroup) {
        DeleteName(FKind, FHandle);
    } else {
        QOpenGLContextGroup* group = FGroup.data();
        auto [it, inserted] = Pending().try_emplace(group);
        // Connected when the entry is created, not for each name. The lambda uses the group
        // pointer only as a key and never follows it, since the group is being destroyed by then.
        if (inserted) QObject::connect(group, &QObject::destroyed, [group] { Pending().erase(group); });
        it->second.push_back({FKind, FHandle});
    }
    FHandle = 0;
    FGroup = nullptr;
}
