#pragma once
// Which class of input panel each bar hosts and how one is made. The concrete panels register
// their makers here; a kind without a maker gets a plain panel that only holds its bar's place, so
// the window is complete before every panel exists.

#include <functional>
#include <map>

#include "CustomEingabe.h"
#include "PraxorTypeDefs.h"

class TPosition;

enum class TInputPanelKind {
    SchieneSchraube,   // channel and bolt
    Beton,             // concrete
    BewehrungFlaeche,  // surface reinforcement
    BewehrungZug,      // tension reinforcement
    BewehrungQuer,     // shear reinforcement, European
    BewehrungQuerUS,   // shear reinforcement, US
    ProjektAnzeige,    // project header strip
    Projekt,           // project tree
    Seismic,           // seismic
    SchieneDirekt,     // loads acting directly on the channel
    TopOfSlabBracket,  // loads through a top-of-slab bracket
    FrontFaceBracket,  // loads through a front-face bracket
    GeneralBracket,    // loads through a general bracket
};

// The load panel by load type and channel position. A bracket load type whose channel position is
// no bracket (a damaged file) gets the direct-load panel, which shows the loads the position holds.
TInputPanelKind LoadPanelKind(TLoadType loadType, TChannelPosition channelPosition);
// The shear reinforcement panel by product mode.
TInputPanelKind TransversePanelKind(TProductMode mode);

using TInputPanelMaker = std::function<TfrmCustomEingabe*()>;

// Registers the maker of a kind (replacing one registered before); an empty maker removes it.
void RegisterInputPanel(TInputPanelKind kind, TInputPanelMaker maker);
// A new panel of the kind, without owner.
TfrmCustomEingabe* MakeInputPanel(TInputPanelKind kind);
// The kind a panel was made as.
TInputPanelKind PanelKindOf(const TfrmCustomEingabe* panel);
