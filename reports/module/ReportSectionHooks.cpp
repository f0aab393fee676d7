// The section builders of the statics report that are not built yet. Each one moves to the file of
// its builder family (ReportSections<Family>.cpp) when it is written, and its empty body here is
// deleted; until then the section plan calls these and the report shows the header, the picture and
// the summary in place of the missing sections.
//
//   long verification printout, US method .... only the tension chapter is built (FillNachweiseUS)
//
// Built: input data and overall result (ReportSectionsInput.cpp), load tables
// (ReportSectionsLoads.cpp), interaction and comparison rows (ReportSectionsInteraction.cpp), short
// verification tables (ReportSectionsShort.cpp), summary and notes (ReportSectionsSummary.cpp),
// bracket sections (ReportSectionsBracket.cpp), the long European printout and the US
// tension chapter (ReportSectionsLongEU.cpp).
#include "ReportDataModul.h"

