// The section builders of the statics report that are not built yet. Each one moves to the file of
// its builder family (ReportSections<Family>.cpp) when it is written, and its empty body here is
// deleted; until then the section plan calls these and the report shows the header, the picture and
// the summary in place of the missing sections.
//
//   input data and overall result ........... FillEingabedaten
//   bracket rows of the short input table .... FillBracketKurzEU / FillBracketKurzUSImperial /
//                                              FillBracketKurzUSMetric
//   design, seismic, total and anchor loads .. FillLasten, FillSeismicLasten, FillLastenTotal,
//                                              FillBracketSeismicLasten, FillBracketLastenTotal,
//                                              FillAnkerlasten
//   bracket input, bolts, actions, loads ..... FillBracketEingabe, FillBracketSchrauben,
//                                              FillBracketEinwirkung, FillBracketLasten
//   short verification tables ................ FillNachweiseKurz
//   long verification printout ............... FillNachweiseLang (European or US method)
//   summary and notes ........................ FillZusammenfassung
#include "ReportDataModul.h"

void TdataModulReport::FillNachweiseLang() {}
