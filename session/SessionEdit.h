#pragma once
// How a view hands an edit to the one who owns the project. The program's views send their edits
// to the design session; a test of a view without a session binds TDirectEdits instead.

#include <functional>

#include "ChangeItems.h"
#include "CurrentPosition.h"
#include "PraxorParameter.h"

// One edit: what it changes (its change item) and how it writes the current position.
struct TSessionEdit {
    int item = ciFullRefresh;
    std::function<void(TPosition&)> write;
};

// The edit, then a step of the caller's that must follow the write before anyone hears of the
// change (a grid taking the row of an added load).
inline TSessionEdit AndThen(TSessionEdit edit, std::function<void(TPosition&)> step) {
    return {edit.item, [write = std::move(edit.write), step = std::move(step)](TPosition& p) {
                if (write) write(p);
                if (step) step(p);
            }};
}

// An edit of the project rather than of its current position: the header values, another
// position's designation or piece count, the order of the positions.
struct TProjectEdit {
    int item = ciFullRefresh;
    std::function<void(TProject&)> write;
};

// Where an edit goes. Apply writes the edit into the current position at once, ApplyToProject
// into the project; the change protocol that follows may run later (see TDesignSession::Apply),
// never while the caller is still on the stack of an editor.
class ISessionEdits {
  public:
    virtual ~ISessionEdits() = default;
    virtual void Apply(const TSessionEdit& edit) = 0;
    virtual void ApplyToProject(const TProjectEdit& edit) = 0;
};

// Edits of a position without a session: written at once, the item recorded and the project
// marked changed, which raises the project's change notice there and then.
class TDirectEdits final : public ISessionEdits {
  public:
    TDirectEdits(TProject* project = nullptr, const ICurrentPosition* source = nullptr)
        : FProject(project), FSource(source) {}
    void Bind(TProject* project, const ICurrentPosition* source) {
        FProject = project;
        FSource = source;
    }
    void Apply(const TSessionEdit& edit) override {
        TPosition* position = FSource ? FSource->CurrentPosition() : nullptr;
        if (!position) return;
        if (edit.write) edit.write(*position);
        Record(edit.item);
    }
    void ApplyToProject(const TProjectEdit& edit) override {
        if (!FProject) return;
        if (edit.write) edit.write(*FProject);
        Record(edit.item);
    }

  private:
    void Record(int item) {
        if (!FProject) return;
        FProject->SetLastChangedItem(item);
        FProject->SetChanged(true);
    }

    TProject* FProject;
    const ICurrentPosition* FSource;
};
