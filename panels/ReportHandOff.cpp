/*
 * Holds the process-wide report factory pointer, null until set and never deleted here.
 */
#include "ReportHandOff.h"

namespace {
IReportFactory* gFactory = nullptr;
}

IReportFactory* ReportFactory() { return gFactory; }
void SetReportFactory(IReportFactory* factory) { gFactory = factory; }
