#pragma once
// Handles of OpenGL objects that belong to a context share group: one display-list name
// (TGLListHandle) or one texture name (TGLTextureHandle).
//
// A name is only ever created or deleted while a context of its share group is current: OpenGL
// gives no way to free a name of another group, and a name freed with no context current leaks
// or hits the wrong context. A handle freed while no context of its group is current therefore
// hands its name to the group's waiting list, which the next render in that group empties
// (FlushDeferredDeletions). When the whole group goes away its names go with it, so the waiting
// list of a destroyed group is simply dropped.

#include <QOpenGLContext>
#include <QPointer>
#include <cstdint>

namespace scenegl {

enum class THandleKind : uint8_t { DisplayList, Texture };

// Deletes the names that waited for a context of the current context's share group. Call with a
// context current; the scene buffer does it at the start of every frame.
void FlushDeferredDeletions();
// Names waiting for their share group (tests use it to see that nothing leaks).
int DeferredDeletionCount();

}  // namespace scenegl

// One OpenGL name of a display list or a texture, allocated lazily in the current context.
class TGLObjectHandle {
  public:
    explicit TGLObjectHandle(scenegl::THandleKind Kind) : FKind(Kind) {}
    ~TGLObjectHandle() { DestroyHandle(); }
    TGLObjectHandle(const TGLObjectHandle&) = delete;
    TGLObjectHandle& operator=(const TGLObjectHandle&) = delete;

    // The name, 0 while the handle has none.
    uint32_t Handle() const { return FGroup ? FHandle : 0; }
    // The share group the name belongs to, nullptr while there is none (or once the group is
    // gone, taking the name with it).
    QOpenGLContextGroup* ShareGroup() const { return FGroup.data(); }
    // Allocates a name in the current context when the handle has none (or when its name
    // belongs to another share group than the current one). Answers the name, 0 when no context
    // is current or OpenGL gave none.
    uint32_t AllocateHandle();
    // Releases the name: deleted now when a context of its group is current, else deferred.
    void DestroyHandle();

  private:
    scenegl::THandleKind FKind;
    uint32_t FHandle = 0;
    QPointer<QOpenGLContextGroup> FGroup;
};

class TGLListHandle : public TGLObjectHandle {
  public:
    TGLListHandle() : TGLObjectHandle(scenegl::THandleKind::DisplayList) {}
};

class TGLTextureHandle : public TGLObjectHandle {
  public:
    TGLTextureHandle() : TGLObjectHandle(scenegl::THandleKind::Texture) {}
};
