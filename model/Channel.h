#pragma once
// The channel part of a position (node "Channel", type id 3): which channel and bolt of the
// catalogue the position uses, how long the channel is and how many anchors it has.

#include "SerialClassInfo.h"
#include <cstdint>
#include <string>

#include "PraxorCustomParameter.h"

class TChannel : public TCustomParameter {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // GUID text of the channel in the channel catalogue (Text 1).
    std::string Typ() const { return GetText(1); }
    void SetTyp(const std::string& value) { SetText(1, value); }

    // Channel length in the mode's length unit (2/102/202; whole millimetres in the Europe tag,
    // 25 mm per inch so that 12 in is the 300 mm catalogue length).
    double Laenge() const { return GetTriple(2); }
    void SetLaenge(double value) { SetTriple(2, value, TConversion::LengthRound, true); }

    // Number of anchors (LongInt 3).
    int32_t Ankeranzahl() const { return GetInt(3); }
    void SetAnkeranzahl(int32_t value) { SetInt(3, value); }

    // GUID text of the bolt in the bolt catalogue (Text 4); empty for none.
    std::string Screw() const { return GetText(4); }
    void SetScrew(const std::string& value) { SetText(4, value); }

    // LongInt 5: 1 for rmA4, 0 for everything else; only a stored 1 reads rmA4.
    TRailMaterial Material() const;
    void SetMaterial(TRailMaterial value);

    // LongInt 6: 1 for clUser, 0 otherwise; only a stored 1 reads clUser.
    TChannelLength ChannelLength() const;
    void SetChannelLength(TChannelLength value);

    // The position is designed for the channel in Typ alone instead of every catalogue channel.
    bool EinzelSchiene() const { return GetBool(7); }
    void SetEinzelSchiene(bool value) { SetBool(7, value); }

    // The number of anchors is given by the user.
    bool UserAnkeranzahl() const { return GetBool(8); }
    void SetUserAnkeranzahl(bool value) { SetBool(8, value); }
};
