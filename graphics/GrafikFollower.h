#pragma once
// The drawing's side of the session: it observes the session and carries out what the change
// table (GrafikChanges.h) asks of the drawing once a change is complete, a document has been
// replaced or a position switched to. Every change, a cancelled one too, turns the result drawing
// off as soon as it is applied (ChangeApplied), before the panels hear of it: the results it
// showed belong to the inputs of before. A calculation's answer or a choice made on it (the
// channel chosen in the results overview, its bolt, the edges the optimisation moved) turns it on
// and draws it (ResultRecorded). The window creates it beside the drawing, before the
// input panels' host, so that it hears ChangeApplied first; it subscribes in its constructor and
// unsubscribes in its destructor, so it must not outlive the session or the drawing it was given.
//
// The actions asked for are gathered and carried out in the fixed order of kGrafikOrder, one per
// pass, so that an action asked for while another is carried out still runs. Besides the table,
// the window asks for actions of its own (a bar opened zooms onto its subject, the load panel
// replaced by a new load introduction).

#include <QObject>
#include <set>

#include "DesignSession.h"
#include "Grafik.h"

class TGrafikFollower : public QObject, public ISessionObserver {
  public:
    TGrafikFollower(TDesignSession& session, TGrafik& grafik);
    ~TGrafikFollower() override;
    TGrafikFollower(const TGrafikFollower&) = delete;
    TGrafikFollower& operator=(const TGrafikFollower&) = delete;

    void Request(TGrafikUpdateAction action) { FPending.insert(action); }
    // Carries out what was asked for, after the events already posted (other than user input)
    // have run, unless it is asked inside a notice of the session, which runs no events; the
    // drawing reads the session's project and current position afresh first.
    void Process();
    // Builds the drawing afresh with its zoom reset (uaUpdateMessage's rebuild, once posted).
    void Rebuild();
    const std::set<TGrafikUpdateAction>& Pending() const { return FPending; }

    // ---- ISessionObserver ----
    void DocumentReplaced() override;
    void ChangeApplied(int item) override;
    void DataChanged(int item) override;
    void ResultRecorded() override;

  private:
    void PostRebuild();

    TDesignSession& FSession;
    TGrafik& FGrafik;
    std::set<TGrafikUpdateAction> FPending;
};
