#pragma once
// The change items of the change protocol: every edit records one of these as the project's last
// changed item (TProject::LastChangedItem) and the refresh that follows reads it. The numbers are
// the input controls' tags as well, so they are fixed: a panel binds an editor with the item it
// reports, and the ranges below (2002 to 2005 the edge switches, 6004 to 6006 the seismic options,
// ...) are tested as ranges by the panels.
//
// An unscoped enumeration on purpose: the items travel as the controls' integer tags and as the
// project's stored int, and case labels and range tests read them directly.

#include <cstdint>

enum TChangeItem : int32_t {
    // No particular item: the whole refresh runs (New, Open, the first activation).
    ciFullRefresh = 0,

    // Design method (menu actions).
    ciDesignMethodEurope = 1001,
    ciDesignMethodUSImperial = 1002,
    ciDesignMethodUSMetric = 1003,
    // Load introduction: directly on the channel or through a bracket.
    ciLoadDirect = 1021,
    ciLoadBracket = 1022,
    // Another position became the current one.
    ciPositionSwitched = 1041,
    // Position number or piece count, and the project name, edited in the project tree.
    ciPositionEdited = 1043,
    ciProjectNameEdited = 1044,
    // The project header strip: Bauvorhaben (project), Bauteil (member), the position choice.
    ciBauvorhaben = 1045,
    ciBauteil = 1046,
    ciPositionChoice = 1047,
    // The project data dialog.
    ciProjectData = 1048,
    // The options dialog.
    ciOptionStreckgrenze = 1051,
    ciOptionBetonsorten = 1052,
    ciOptionHintsAnzeigen = 1053,
    ciOptionAuslastung105 = 1054,
    ciOptionLagerware = 1055,

    // Member geometry: where the channel sits, the four edge switches and distances, thickness,
    // cover, chamfer, then the fixture and stand-off mounting.
    ciChannelPosition = 2001,
    ciHasC11 = 2002,
    ciHasC12 = 2003,
    ciHasC21 = 2004,
    ciHasC22 = 2005,
    ciC11 = 2006,
    ciC12 = 2007,
    ciC21 = 2008,
    ciC22 = 2009,
    ciBetondicke = 2010,       // member thickness
    ciBetondeckung = 2011,     // concrete cover
    ciBetonFase = 2012,        // chamfer
    ciAnbauteildicke = 2013,   // fixture thickness
    ciAbstand = 2014,          // stand-off distance
    ciAbstandsmontage = 2015,  // stand-off mounting on/off
    ciEinspanngrad = 2016,     // degree of restraint

    // Channel.
    ciMaterial = 3001,
    ciLaenge = 3002,           // length
    ciAnkeranzahl = 3003,      // anchor count
    ciUserAnkeranzahl = 3004,  // anchor count chosen by the user
    ciSchiene = 3005,          // channel type
    ciLaengenTyp = 3006,       // standard or cut length

    // Shear reinforcement.
    ciQuerAbstand = 4001,
    ciQuerAnzahl = 4002,
    ciQuerBerechnungsvorschrift = 4003,
    ciQuerDurchmesserRandstab = 4004,
    ciQuerDurchmesserZulage = 4005,
    ciQuerRandbewehrung = 4006,
    ciQuerTypZulage = 4007,
    ciQuerVerbundbereich = 4008,
    ciQuerHasRandstab = 4009,
    ciQuerHasZulage = 4010,

    // Concrete.
    ciNormalbeton = 5001,
    ciLeichtbeton = 5002,
    ciBetonRohdichte = 5003,     // density of lightweight concrete
    ciBetonguete = 5004,         // grade
    ciVerankerungsgrund = 5006,  // cracked or uncracked
    ciUseGammaCRed = 5007,

    // Loads.
    ciDynamischeBelastung = 6001,  // fatigue
    ciSeismicSwitch = 6002,
    ciSeismicKategorie = 6003,
    ciSeismicOptionB = 6004,
    ciSeismicOptionC = 6005,
    ciSeismicOptionD = 6006,
    ciSeismicValue = 6007,
    ciBemessungslasten = 6008,   // design loads instead of characteristic parts
    ciVerschiebebereich = 6009,  // sliding area
    ciDruckleiste = 6010,        // pressure strip
    ciLasttyp = 6011,            // load arrangement
    ciGammag = 6012,
    ciGammaq = 6013,
    ciLastabstand = 6014,  // distance of a load pair or of regular loads
    ciCharaktSchwingbreiteN = 6015,
    ciCharaktSchwingbreiteV = 6016,
    ciAnzahlLasten = 6017,  // number of regular loads
    ciToleranzfeld = 6018,  // sliding tolerance of user-defined loads
    // A value edited in a cell of the load, seismic or bracket-bolt grid, or a bracket bolt added
    // or deleted.
    ciGridCellEdited = 6019,
    ciLoadAdded = 6020,              // a user-defined load added
    ciLoadDeleted = 6021,            // a user-defined load deleted
    ciBrandbelastung = 6022,         // fire
    ciFeuerwiderstandsdauer = 6023,  // fire duration
    ciBeflammungsrichtung = 6024,    // fire exposure

    // Bracket and its loads.
    ciBracketToleranz = 7001,
    ciBracketUe = 7002,
    ciBracketD = 7003,  // shown as d minus Ue
    ciBracketX1 = 7004,
    ciBracketH = 7006,
    ciBracketStartX = 7007,
    ciBracketZ1 = 7008,
    ciBracketB = 7009,
    ciBracketUeFrontFace = 7010,
    ciBracketDFrontFace = 7011,
    ciBracketY1 = 7012,
    ciBracketZ1FrontFace = 7013,
    ciBracketA = 7014,
    ciBracketBp = 7015,  // pressure strip width
    ciBracketCp = 7016,  // pressure strip distance
    ciBoltSpacing = 7017,
    ciBoltCount = 7018,
    ciBracketN = 7019,
    // Dead (g) and live (q) parts of the bracket loads: their edits only report the item.
    ciBracketNg = 7020,
    ciBracketNq = 7021,
    ciBracketVy = 7022,
    ciBracketVyg = 7023,
    ciBracketVyq = 7024,
    ciBracketVz = 7025,
    ciBracketVzg = 7026,
    ciBracketVzq = 7028,
    ciBracketMx = 7029,
    ciBracketMxg = 7030,
    ciBracketMxq = 7031,
    ciBracketMy = 7032,
    ciBracketMyg = 7033,
    ciBracketMyq = 7034,
    ciBracketMz = 7035,
    ciBracketMzg = 7036,
    ciBracketMzq = 7038,
    // Seismic load portions (US modes).
    ciSeismicNuE = 7039,
    ciSeismicVyuE = 7040,
    ciSeismicVzuE = 7041,
    ciSeismicMxuE = 7042,
    ciSeismicMyuE = 7043,
    ciSeismicMzuE = 7044,

    // Surface reinforcement.
    ciFlaecheKeine = 8001,
    ciFlaecheNormal = 8002,
    ciFlaecheDicht = 8003,

    // Tension reinforcement.
    ciZugAnzahl = 9001,
    ciZugDurchmesser = 9002,
    ciZugVerbundbereich = 9003,
    ciZugBuegelForm = 9004,
    ciZugVorhanden = 9005,
};

// The design-method items, in the order of the menu.
inline constexpr bool IsDesignMethodItem(int item) {
    return item >= ciDesignMethodEurope && item <= ciDesignMethodUSMetric;
}

// The items that change what the papers' headers and parts list print (the project's texts, a
// position's designation and piece count, the order or number of the positions) and no input of
// the current position's design: its results, channel, bolt and printability stay.
inline constexpr bool IsProjectTextItem(int item) {
    return item >= ciPositionEdited && item <= ciProjectData;
}
