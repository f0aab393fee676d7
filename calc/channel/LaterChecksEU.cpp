/*
 * Empty bodies that let the European chain call its full sequence while leaving the load position
 * as it was. RunVerificationsEU calls all sixteen without a condition, so filling one in affects
 * every load position that goes through the chain.
 */
#include "LaterChecksEU.h"

// Each of these becomes its own file when its checks are built.
void CheckQuerZulageBewehrung(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerVerbundversagen(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerSchraubeX(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerSchraubeY(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerAnkerSchieneX(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerAnkerSchieneY(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerAufbiegungSchieneX(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerAufbiegungSchieneY(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerMitHebelarmX(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerMitHebelarmY(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerPryOut(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerTolvar(const TChannelInputs&, TLoadPositionEU&) {}
void CheckQuerBetonkantenbruch(const TChannelInputs&, TLoadPositionEU&) {}
void CheckBetondruckSpannung(const TChannelInputs&, TLoadPositionEU&) {}
void CheckDynamic(const TChannelInputs&, TLoadPositionEU&) {}
// Until this has a body, lb_Zug and lb_Quer keep the values the caller set before the chain, so
// callers that reuse a record must reset them.
void StoreAnchorageLengthsEU(const TChannelInputs&, TLoadPositionEU&) {}
