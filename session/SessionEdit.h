#pragma once
// How a view hands an edit of the current position to the one who owns it. The program's views
// send their edits to the design session; a view on a position of its own (a dialog, a test)
// writes through TDirectEdits instead.

#include <functional>

#include "ChangeItems.h"
#include "CurrentPosition.h"
#include "PraxorParameter.h"

// One edit: what it changes (its change item) and how it writes the current position.
struct TSessionEdit {
    int item = ciFullRefresh;
    std::function<void(TPosition&)> write;
};

// Where an edit goes. Apply writes the edit into the current position at once; the change
// protocol that follows may run later (see TDesignSession::Apply), never while the caller is still
// on the stack of an editor.
class ISessionEdits {
  public:
    virtual ~ISessionEdits() = default;
    virtual void Apply(const TSessionEdit& edit) = 0;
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
        if (!FProject) return;
        FProject->SetLastChangedItem(edit.item);
        FProject->SetChanged(true);
    }

  private:
    TProject* FProject;
    const ICurrentPosition* FSource;
};
