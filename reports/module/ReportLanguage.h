#pragma once
// The language a report is written in, as the files and the dates on its pages need it: the
// report speaks the language of the interface's texts, never the machine's settings.

#include <QDate>
#include <QLocale>
#include <QString>

#include "TextProvider.h"

// The locale of the interface language (its country included: British and US English, the Swiss
// variants).
QLocale ReportLocale(TLanguageselect language);

// The date as the report language writes it in short form ("24/12/2025" in British English,
// "12/24/25" in US English, "24-12-2025" in Dutch).
QString ReportDate(const QDate& date, TLanguageselect language);
