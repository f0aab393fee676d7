#pragma once
// The US shear checks of the chain: bolt, connection, channel lips (two alternatives each with
// their interaction exponent), pry-out, and the anchor shear checks that run after the common
// chain. Actions are the magnitudes of the amplified shear loads (ConventionsUS.h).

#include "ChannelInputsUS.h"
#include "LoadPositionUS.h"

void CheckQuerSchraubeX(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerSchraubeY(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerAnkerSchieneX(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerAnkerSchieneY(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerAufbiegungSchieneX(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerAufbiegungSchieneY(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerMitHebelarmX(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerMitHebelarmY(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerPryOut(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerAnkerX(const TUSInputs& in, TLoadPositionUS& lp);
void CheckQuerAnkerY(const TUSInputs& in, TLoadPositionUS& lp);
