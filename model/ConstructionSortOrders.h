#pragma once
// The sort orders of the drawing's constructions: every construction a view builds carries one, a
// click in the drawing reports it to the input panels, and a panel highlights the constructions of
// the input the user is in by it. The numbers are fixed: they travel as the clicked construction's
// code and sit in the drawing documents, and the panels map them to their inputs (114 opens the
// rear overhang, ...). A dimension chain or load label has the number of the input it opens.
//
// An unscoped enumeration on purpose, as the change items beside it: the codes travel as plain
// integers (the drawing's node field, the click event, the numbered ranges below), and the
// numbered load constructions are computed from the range starts.

#include <cstdint>

enum TConstructionSortOrder : int32_t {
    // Constructions that are never picked (light, the reinforcement and concrete groups).
    soNone = 0,

    // The load group; the load builders' arrows, tolerance marks and auxiliary lines.
    soLasten = 10,
    soLastenReserve11 = 11,  // registered with the loads for picking, drawn by no builder today
    soLastenReserve12 = 12,  // likewise
    soLastenToleranz = 13,   // tolerance marks of the load arrows
    soHilfslinien = 14,      // auxiliary lines through the load point

    // Concrete member: body, rib, the four edge faces and the chamfer chain.
    soBeton = 20,
    soBetonRippe = 21,
    soBetonkanteC11 = 22,
    soBetonkanteC12 = 23,
    soBetonkanteC21 = 24,
    soBetonkanteC22 = 25,
    soFase = 26,

    // Channel, reinforcement, attachment part, bolts.
    soSchiene = 30,
    soBewehrungFeld = 41,  // surface reinforcement
    soBewehrungZug = 42,   // tension reinforcement
    soBewehrungQuer = 43,  // shear reinforcement
    soAnbauteil = 50,
    soSchrauben = 60,

    // Dimension chains: the group and the chain backgrounds, then one code per measured input.
    soMassketten = 100,
    soMassSchieneLaenge = 101,   // channel length
    soMassAnbauteildicke = 102,  // fixture thickness
    soMassAbstand = 103,         // stand-off distance
    soMassBetondicke = 104,      // member thickness
    soMassBetondeckung = 105,    // concrete cover
    soMassC11 = 106,             // edge distances
    soMassC12 = 107,
    soMassC21 = 108,
    soMassC22 = 109,
    soMassQuerAbstand = 111,         // spacing of the shear reinforcement
    soMassHoehe = 113,               // bracket height h
    soMassUe = 114,                  // rear (top-of-slab, general) or top (front-face) protrusion
    soMassDMinusUe = 115,            // front or bottom protrusion d - ue
    soMassReserve116 = 116,          // zoomed to with the loads, drawn by no builder today
    soMassBreite = 118,              // bracket width b
    soMassX1 = 119,                  // load distance from the left
    soMassY1 = 120,                  // load distance from the front (general) or from above (front-face)
    soMassZ1 = 121,                  // load distance from below (top-of-slab) or from the front (front-face)
    soMassReserve122 = 122,          // zoomed to with the loads, drawn by no builder today
    soMassStartX = 123,              // bracket position from the left channel end
    soMassLaschenabstand = 124,      // lip distance a
    soMassDruckleisteBreite = 131,   // pressure-strip (plate) width bp
    soMassDruckleisteAbstand = 132,  // pressure-strip (plate) distance cp
    soMassSchraubenabstand = 133,    // bolt spacing

    // The bracket's load labels.
    soLastN = 125,
    soLastVz = 126,
    soLastVy = 127,
    soLastMx = 128,
    soLastMy = 129,
    soLastMz = 130,

    // The load labels' group and their backgrounds.
    soMasskettenLasten = 200,
    soLastMassHintergrund = 201,

    // Numbered constructions: load label m at soLastMassketten_Start + m, load l at
    // soLasten_Start + l.
    soLastMassketten_Start = 10000,
    soLastMassketten_End = 19999,
    soLasten_Start = 20000,
    soLasten_End = 29999,
};
