/*
 * Answers whether a position is a bracket design and lists the geometry's properties for the XML
 * writer. Each entry ties a property name to a getter and setter of TGeometry, so values pass
 * through the same unit handling as elsewhere. An edge distance and the flag for that edge are
 * separate entries.
 */
#include "Geometry.h"

// Derived from the stored placement at each call, so it follows SetChannelPosition at once and
// cannot disagree with it. A placement outside the known range is judged as cpDecke. The load
// limit check relies on this answer to choose between the bracket's loads and the load list.
bool TGeometry::IsKonsole() const { return IsBracketPosition(ChannelPosition()); }

const TSerialClassInfo& TGeometry::SerialClass() {
    // Initialised once, on the first call; later calls return the same table, whose address
    // SerialObject passes on.
    static const TSerialClassInfo info = TSerialClassBuilder<TGeometry>("TGeometry")
                                             .Float("C1_1Schiene", &TGeometry::C1_1Schiene, &TGeometry::SetC1_1Schiene)
                                             .Float("C1_2Schiene", &TGeometry::C1_2Schiene, &TGeometry::SetC1_2Schiene)
                                             .Float("C2_1Schiene", &TGeometry::C2_1Schiene, &TGeometry::SetC2_1Schiene)
                                             .Float("C2_2Schiene", &TGeometry::C2_2Schiene, &TGeometry::SetC2_2Schiene)
                                             .Boolean("HasC1_1", &TGeometry::HasC1_1, &TGeometry::SetHasC1_1)
                                             .Boolean("HasC1_2", &TGeometry::HasC1_2, &TGeometry::SetHasC1_2)
                                             .Boolean("HasC2_1", &TGeometry::HasC2_1, &TGeometry::SetHasC2_1)
                                             .Boolean("HasC2_2", &TGeometry::HasC2_2, &TGeometry::SetHasC2_2)
                                             .Float("Betondicke", &TGeometry::Betondicke, &TGeometry::SetBetondicke)
                                             .Boolean("Abstandsmontage", &TGeometry::Abstandsmontage,
                                                      &TGeometry::SetAbstandsmontage)
                                             .Float("Anbauteildicke", &TGeometry::Anbauteildicke,
                                                    &TGeometry::SetAnbauteildicke)
                                             .Float("Abstand", &TGeometry::Abstand, &TGeometry::SetAbstand)
                                             .Float("Abstandsmontage_Alpham", &TGeometry::Abstandsmontage_Alpham,
                                                    &TGeometry::SetAbstandsmontage_Alpham)
                                             .Float("Betondeckung", &TGeometry::Betondeckung,
                                                    &TGeometry::SetBetondeckung)
                                             .Enumeration("ChannelPosition", "TChannelPosition",
                                                          &TGeometry::ChannelPosition, &TGeometry::SetChannelPosition)
                                             .Build();
    return info;
}
