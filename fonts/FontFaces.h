#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The one face map of the program. The forms, formulas, reports and drawings name the typefaces of the
// desktop they were designed on; these map each name to a face installed here: Liberation (metric
// matches of the Windows faces) with DejaVu as fallback for the glyphs Liberation lacks, and a Noto CJK
// or WenQuanYi face for the Chinese one. A name with no mapping is used as it stands.
// Qt Gui only: the panels, the report engine and the drawing scene all link this one library.
QStringList FaceCandidates(const QString& designedFace);
QString SubstituteFace(const QString& designedFace);

// The report typeface: its regular face stands in the font table of every rich text the reports build,
// its bold face in the headings. Chinese reports name the CJK face instead.
inline constexpr const char* kReportFace = "Liberation Sans";
inline constexpr const char* kReportFallbackFace = "DejaVu Sans";
inline constexpr const char* kChineseDesignedFace = "SimSun";

// A font for the designed face with the installed candidates as its family list, so that a glyph the
// first face lacks comes from the next one (DejaVu Sans for signs Liberation Sans does not have).
QFont ReportFont(const QString& designedFace);
