#pragma once
// The nine US tension checks, in chain order. Each runs over all anchor loads or all design
// loads of the load position; the actions are the amplified loads (ConventionsUS.h).

#include "ChannelInputsUS.h"
#include "LoadPositionUS.h"

void CheckZugAnker(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugAnkerSchiene(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugProfilschenkel(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugSchraube(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugBiegungSchiene(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugHerausziehen(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugBetonausbruch(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugZulageBewehrung(const TUSInputs& in, TLoadPositionUS& lp);
void CheckZugVerbundversagen(const TUSInputs& in, TLoadPositionUS& lp);

// The distances and factors to the member edges of an anchor at x, shared by breakout and
// pry-out: c1 the nearer of the edges c1,1 and c1,2, c2 the nearer of the edges c2,1 and c2,2.
struct TEdgeFactorsUS {
    double c1 = 0, Psi_edn = 1, c2 = 0, Psi_con = 1;
};
TEdgeFactorsUS EdgeFactorsUS(const TUSInputs& in, double x);
