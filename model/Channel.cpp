#include "Channel.h"

// rmNone is never stored: a position always has a channel material, carbon steel unless A4.
TRailMaterial TChannel::Material() const { return GetInt(5) == 1 ? rmA4 : rmSt; }
void TChannel::SetMaterial(TRailMaterial value) { SetInt(5, value == rmA4 ? 1 : 0); }

TChannelLength TChannel::ChannelLength() const { return GetInt(6) == 1 ? clUser : clStandard; }
void TChannel::SetChannelLength(TChannelLength value) { SetInt(6, value == clUser ? 1 : 0); }
