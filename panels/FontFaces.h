#pragma once

#include <QString>
#include <QStringList>

// The forms and formulas name the typefaces of the desktop they were designed on. These map each name
// to a face installed here: Liberation (metric matches of the Windows faces) with DejaVu as fallback,
// and a Noto CJK or WenQuanYi face for the Chinese one. A name with no mapping is used as it stands.
QStringList FaceCandidates(const QString& designedFace);
QString SubstituteFace(const QString& designedFace);
