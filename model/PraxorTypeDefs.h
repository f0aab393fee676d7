#pragma once
// Types of the design model, the calculation and the user interface. As in CommonTypeDefs.h the
// ordinals are stored values: append only.

#include <cstdint>
#include <functional>

#include "CommonTypeDefs.h"

// ---------------------------------------------------------------------------------------------
// Enumerations

// Stored as the ordinal; anything else reads as ltSingle.
enum TLoadType : uint8_t { ltSingle, ltPair, ltRegular, ltnonregular, ltBracket };
ANKORADE_ENUM_COUNT(TLoadType, 5);

// Stored 0/1; anything but 1 reads as VBI.
enum TVerbundbereich : uint8_t { VBI, VBII };
ANKORADE_ENUM_COUNT(TVerbundbereich, 2);

enum TReinforcementTypeShearZulage : uint8_t { rtbNone, rtbZulage, rtbRegular };
ANKORADE_ENUM_COUNT(TReinforcementTypeShearZulage, 3);

enum TReinforcementTypeShear : uint8_t { rtsStab, rtsHaken };
ANKORADE_ENUM_COUNT(TReinforcementTypeShear, 2);

enum TReinforcementTypeTension : uint8_t { rttNone, rttZulage };
ANKORADE_ENUM_COUNT(TReinforcementTypeTension, 2);

// US bar sizes #3 to #6 (3/8, 1/2, 5/8, 3/4 inch).
enum TReinforcementBarSizeType : uint8_t { rbstNone, rbst3, rbst4, rbst5, rbst6 };
ANKORADE_ENUM_COUNT(TReinforcementBarSizeType, 5);

// The last three make the position a bracket design.
enum TChannelPosition : uint8_t {
    cpDecke,
    cpWand,
    cpBoden,
    cpRippeUnten,
    cpRippeSeitlich,
    cpTopOfSlabBracket,
    cpFrontFaceBracket,
    cpGeneralBracket,
};
ANKORADE_ENUM_COUNT(TChannelPosition, 8);

// A bracket design: its loads come from the bracket. Every position a position can hold is one of
// the eight above (an unknown stored code reads as cpDecke).
constexpr bool IsBracketPosition(TChannelPosition position) {
    return position == cpTopOfSlabBracket || position == cpFrontFaceBracket || position == cpGeneralBracket;
}

enum TChannelLength : uint8_t { clStandard, clUser };
ANKORADE_ENUM_COUNT(TChannelLength, 2);

// Severity in ascending order; comparisons by ordinal are meaningful.
enum TPlausibilityType : uint8_t { ptNone, ptLokalHinweis, ptGlobalHinweis, ptLokalError, ptGlobalError };
ANKORADE_ENUM_COUNT(TPlausibilityType, 5);

enum TBemessungsvorschrift : uint8_t { bvCEN, bvETAG };
ANKORADE_ENUM_COUNT(TBemessungsvorschrift, 2);

enum TBewehrungsTyp : uint8_t { btKeine, btNormal, btDicht };
ANKORADE_ENUM_COUNT(TBewehrungsTyp, 3);

enum TBauteilrand : uint8_t { brC11, brC12, brC21, brC22 };
ANKORADE_ENUM_COUNT(TBauteilrand, 4);

enum TErgebnisTyp : uint8_t { etSchiene, etSchieneSchraube, etGlobalError };
ANKORADE_ENUM_COUNT(TErgebnisTyp, 3);

enum TResultStatus : uint8_t { rsOK_, rsNotOK, rs105 };
ANKORADE_ENUM_COUNT(TResultStatus, 3);

// nwQuerBetonlantenbruch2_2 is a stored spelling: keep.
enum TNachweistyp : uint8_t {
    nwNone,
    nwZugAnker,
    nwZugAnkerSchiene,
    nwZugHerausziehen,
    nwZugBetonausbruch,
    nwZugZulagebewehrung,
    nwZugVerbundversagen,
    nwQuerAnker,
    nwQuerPryout,
    nwQuerBetonkantenbruch1_1,
    nwQuerBetonkantenbruch1_2,
    nwQuerBetonkantenbruch2_1,
    nwQuerBetonlantenbruch2_2,
    nwQuerZulagebewehrung,
    nwQuerVerbundversagen,
    nwQuerTolvar_Veda,
    nwZugBiegungSchiene,
    nwZugProfilschenkel,
    nwZugSchraube,
    nwQuerSchraube,
    nwQuerAufbiegungSchiene,
    nwQuerMitHebelarm,
    nwQuerTolvarVed,
    nwInteraktionAnkerStahl,
    nwInteraktionLastangriffspunkt,
    nwInteraktionSchraube,
    nwInteraktionAnkerBeton,
    nwDynamicBetaN,
    nwDynamicBetaV,
    nwDynamicInteraktion,
    nwInteraktionAnkerConnectionStahl,
    nwQuerZulagebewehrungLoad,
};
ANKORADE_ENUM_COUNT(TNachweistyp, 32);

enum TReportType : uint8_t { rtStueckliste, rtAuschreibungstexte, rtKurz, rtLang };
ANKORADE_ENUM_COUNT(TReportType, 4);

enum TXPBarType : uint8_t { xpBewehrung, xpZug, xpQuer };
ANKORADE_ENUM_COUNT(TXPBarType, 3);

enum TGrafikUpdateAction : uint8_t {
    uaNone,
    uaRebuild,
    uaUpdate,
    uaUpdateMessage,
    uaZoomBeton,
    uaZoomSchiene,
    uaZoomLasten,
    uaZoomBewehrungZug,
    uaZoomBewehrungQuer,
};
ANKORADE_ENUM_COUNT(TGrafikUpdateAction, 9);

enum TNachweisFormat : uint8_t { nfOhneInteraktion, nfFormel44, nfFormel45, nfFormel46 };
ANKORADE_ENUM_COUNT(TNachweisFormat, 4);

enum TNachweisAuswahl : uint8_t { tnanone, tna1, tna2 };
ANKORADE_ENUM_COUNT(TNachweisAuswahl, 3);

// Stored as Byte 0/1; anything but 1 reads as zbfWinkelBuegl.
enum TZugBuegelForm : uint8_t { zbfWinkelBuegl, zbfGeraderBuegel };
ANKORADE_ENUM_COUNT(TZugBuegelForm, 2);

enum TSeismicKategorieType : uint8_t { seikNone, seikAB, seikCDEF };
ANKORADE_ENUM_COUNT(TSeismicKategorieType, 3);

enum TSeismicType : uint8_t { seiNone, seiOptionB, seiOptionC, seiOptionD };
ANKORADE_ENUM_COUNT(TSeismicType, 4);

// ---------------------------------------------------------------------------------------------
// Records

// The interaction checks of one load position, European method.
struct TInteraktionResultEU {
    int32_t AnchorID = -1;
    int32_t LoadID = -1;
    double betaNAnchorBeton = 0, betaVAnchorBeton = 0, alphaAnchorBeton = 0, ValueAnchorBeton = 0;
    double betaNAnchorStahl = 0, betaVxAnchorStahl = 0, betaVyAnchorStahl = 0, alphaAnchorStahl = 0,
           ValueAnchorStahl = 0;
    double betaNLoadRail = 0, betaVxLoadRail = 0, betaVyLoadRail = 0, alphaLoadRail = 0, ValueLoadRail = 0;
    double betaNLoadScrew = 0, betaVxLoadScrew = 0, betaVyLoadScrew = 0, alphaLoadScrew = 0,
           ValueLoadScrew = 0;
    TNachweisFormat NachweisFormatBeton = nfOhneInteraktion;
    TNachweisFormat NachweisFormatStahl = nfOhneInteraktion;
    TNachweisFormat NachweisFormatRail = nfOhneInteraktion;
    TNachweisFormat NachweisFormatScrew = nfOhneInteraktion;
};

// The US counterpart; the selections say which of two alternative checks governs.
struct TInteraktionResultUS {
    int32_t AnchorID = -1;
    int32_t LoadID = -1;
    double betaNAnchorBeton = 0, betaVAnchorBeton = 0, alphaAnchorBeton = 0, ValueAnchorBeton = 0;
    double betaNAnchorStahl = 0, betaVxAnchorStahl = 0, betaVyAnchorStahl = 0, alphaAnchorStahl = 0,
           ValueAnchorStahl = 0;
    TNachweisAuswahl NachweisAnchorStahl = tnanone;
    double betaNAnchorConnectionStahl = 0, betaVxAnchorConnectionStahl = 0, betaVyAnchorConnectionStahl = 0,
           alphaAnchorConnectionStahl = 0, ValueAnchorConnectionStahl = 0;
    TNachweisAuswahl NachweisAnchorConnectionStahl = tnanone;
    double betaNLoadRail = 0, betaVxLoadRail = 0, betaVyLoadRail = 0, alphaLoadRail = 0, ValueLoadRail = 0;
    TNachweisAuswahl NachweisLoadRail = tnanone;
    double betaNLoadScrew = 0, betaVxLoadScrew = 0, betaVyLoadScrew = 0, alphaLoadScrew = 0,
           ValueLoadScrew = 0;
    TNachweisFormat NachweisFormatBeton = nfOhneInteraktion;
    TNachweisFormat NachweisFormatStahl = nfOhneInteraktion;
    TNachweisFormat NachweisFormatRail = nfOhneInteraktion;
    TNachweisFormat NachweisFormatScrew = nfOhneInteraktion;
};

// Identifiers -1, every other field 0 (formats nfOhneInteraktion, selections tnanone). A
// default-constructed record is already in this state.
void InitInteraktionResultEU(TInteraktionResultEU& r);
void InitInteraktionResultUS(TInteraktionResultUS& r);
// The largest of the Value... fields.
double GetMaxInteraktionEU(const TInteraktionResultEU& r);
double GetMaxInteraktionUS(const TInteraktionResultUS& r);

// The loads of one load point: design values, permanent parts, variable parts, the point's
// coordinates, the longitudinal shear design value and its permanent and variable parts.
struct TLoadRecord {
    double N = 0, Vy = 0, Vz = 0;
    double Ng = 0, Vyg = 0, Vzg = 0;
    double Nq = 0, Vyq = 0, Vzq = 0;
    double x = 0, y = 0, z = 0;
    double Vxd = 0, Vxg = 0, Vxq = 0;
};

struct TLFRecord {
    double LF1 = 0, LF2 = 0, LF3 = 0, LFSeismic = 0;
};

// ---------------------------------------------------------------------------------------------
// Events. A handler is bound to an object's member with a lambda; an empty function is "not
// assigned". Senders are untyped because the receivers never look at them.

// Raised by the project when it is marked changed (Sender null, start false).
using TOnDataChangedEvent = std::function<void(void* Sender, bool start)>;

// A report asks the main window to draw a view of the current position into a metafile. The
// metafile type belongs to the report layer; the engine only passes it through.
class TMetafile;
using TOnDrawToMetafile = std::function<void(void* Sender, TMetafile*& metafile, TGrafikAnsicht view)>;

// The input side bar reports a collapsed group.
using TOnXPBarCollapsed = std::function<bool(TXPBarType Bar)>;
