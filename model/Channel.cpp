/*
 * Translates the channel's two stored integers into enumerations and back, and describes the
 * channel's properties by name for the object-to-XML writer.
 */
#include "Channel.h"

// rmNone is never stored: a position always has a channel material, carbon steel unless A4.
TRailMaterial TChannel::Material() const { return GetInt(5) == 1 ? rmA4 : rmSt; }
// Passing rmNone stores 0, so it reads back as rmSt.
void TChannel::SetMaterial(TRailMaterial value) { SetInt(5, value == rmA4 ? 1 : 0); }

TChannelLength TChannel::ChannelLength() const { return GetInt(6) == 1 ? clUser : clStandard; }
void TChannel::SetChannelLength(TChannelLength value) { SetInt(6, value == clUser ? 1 : 0); }

const TSerialClassInfo& TChannel::SerialClass() {
    // Built once, on the first call, and shared by all channels: it holds pointers to the getters
    // and setters, not values. The quoted names are separate from the methods, so renaming a
    // method leaves them unchanged.
    static const TSerialClassInfo info =
        TSerialClassBuilder<TChannel>("TChannel")
            .String("Typ", &TChannel::Typ, &TChannel::SetTyp)
            .Float("Laenge", &TChannel::Laenge, &TChannel::SetLaenge)
            .Integer("Ankeranzahl", &TChannel::Ankeranzahl, &TChannel::SetAnkeranzahl)
            .String("Screw", &TChannel::Screw, &TChannel::SetScrew)
            .Enumeration("Material", "TRailMaterial", &TChannel::Material, &TChannel::SetMaterial)
            .Enumeration("ChannelLength", "TChannelLength", &TChannel::ChannelLength, &TChannel::SetChannelLength)
            .Boolean("EinzelSchiene", &TChannel::EinzelSchiene, &TChannel::SetEinzelSchiene)
            .Boolean("UserAnkeranzahl", &TChannel::UserAnkeranzahl, &TChannel::SetUserAnkeranzahl)
            .Build();
    return info;
}
