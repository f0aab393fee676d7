#include "GrafikFollower.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "ChangeItems.h"
#include "GrafikChanges.h"

TGrafikFollower::TGrafikFollower(TDesignSession& session, TGrafik& grafik)
    : FSession(session), FGrafik(grafik) {
    FSession.AddObserver(this);
}

TGrafikFollower::~TGrafikFollower() { FSession.RemoveObserver(this); }

void TGrafikFollower::DocumentReplaced() {
    Request(uaUpdateMessage);
    Process();
}

void TGrafikFollower::ChangeApplied(int item) {
    // A new name or header text changes nothing the result drawing shows.
    if (!IsProjectTextItem(item)) FGrafik.SetIsErgebnisGrafik(false);
}

void TGrafikFollower::ResultRecorded() {
    FGrafik.SetIsErgebnisGrafik(true);
    Request(uaUpdate);
    Process();
}

void TGrafikFollower::DataChanged(int item) {
    if (const TPosition* position = FSession.CurrentPosition()) {
        const TGrafikFollowUp followUp = GrafikFollowUpOf(item, *position);
        for (TGrafikUpdateAction action : followUp.actions) Request(action);
        if (followUp.rebuildLater) PostRebuild();
    }
    Process();
}

void TGrafikFollower::Process() {
    if (FPending.empty()) return;
    // Inside a notice of the session the events wait: one of them could start another change
    // while this one is still being told.
    if (!FSession.Notifying()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FGrafik.SetProject(FSession.Project());
    FGrafik.SetPositionSource(&FSession);
    while (!FPending.empty()) {
        bool carried = false;
        for (TGrafikUpdateAction action : kGrafikOrder) {
            if (!FPending.count(action)) continue;
            FPending.erase(action);
            carried = true;
            switch (action) {
                case uaUpdate:
                    FGrafik.UpdateGrafik();
                    break;
                case uaUpdateMessage:
                    PostRebuild();
                    break;
                case uaZoomBeton:
                    FGrafik.ZoomBeton();
                    break;
                case uaZoomSchiene:
                    FGrafik.ZoomSchiene();
                    break;
                case uaZoomLasten:
                    FGrafik.ZoomLasten();
                    break;
                case uaZoomBewehrungZug:
                    FGrafik.ZoomBewehrungZug();
                    break;
                case uaZoomBewehrungQuer:
                    FGrafik.ZoomBewehrungQuer();
                    break;
                case uaRebuild:
                    FGrafik.UpdateGrafikAndResetZoom();
                    break;
                default:
                    break;
            }
            break;  // one per pass, so that actions added meanwhile are seen
        }
        if (!carried) FPending.clear();  // only uaNone was left
    }
}

// Posted on this object: a rebuild still waiting when the follower goes is dropped with it.
void TGrafikFollower::PostRebuild() {
    QMetaObject::invokeMethod(
        this, [this] { Rebuild(); }, Qt::QueuedConnection);
}

void TGrafikFollower::Rebuild() {
    if (!FSession.Notifying()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!FSession.CurrentPosition()) return;
    FGrafik.SetProject(FSession.Project());
    FGrafik.SetPositionSource(&FSession);
    FGrafik.UpdateGrafikAndResetZoom();
}
