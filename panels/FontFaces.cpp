#include "FontFaces.h"

#include <QFontDatabase>

QStringList FaceCandidates(const QString& designedFace) {
    const QString face = designedFace.toLower();
    if (face == "times new roman") return {"Liberation Serif", "DejaVu Serif"};
    if (face == "segoe ui" || face == "tahoma" || face == "arial" || face == "ms sans serif") {
        return {"Liberation Sans", "DejaVu Sans"};
    }
    if (face == "simsun") {
        return {"Noto Sans CJK SC",    "Noto Serif CJK SC", "WenQuanYi Zen Hei",
                "WenQuanYi Micro Hei", "Liberation Sans",   "DejaVu Sans"};
    }
    return {designedFace};
}

QString SubstituteFace(const QString& designedFace) {
    const QStringList candidates = FaceCandidates(designedFace);
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) return candidate;
    }
    // With no candidate installed the first is returned, leaving the match to Qt; front() is valid
    // because FaceCandidates gives at least one name on each path.
    return candidates.front();
}
