#include "FontFaces.h"

#include <QFontDatabase>
#include <QHash>

QStringList FaceCandidates(const QString& designedFace) {
    const QString face = designedFace.toLower();
    if (face == "times new roman") return {"Liberation Serif", "DejaVu Serif"};
    if (face == "segoe ui" || face == "tahoma" || face == "arial" || face == "ms sans serif" ||
        face == "liberation sans") {
        return {"Liberation Sans", "DejaVu Sans"};
    }
    if (face == "simsun") {
        return {"Noto Sans CJK SC",    "Noto Serif CJK SC", "WenQuanYi Zen Hei",
                "WenQuanYi Micro Hei", "Liberation Sans",   "DejaVu Sans"};
    }
    return {designedFace};
}

QString SubstituteFace(const QString& designedFace) {
    // The formula canvas asks on every font change while painting; the installed faces do not change
    // during a run. User-interface thread only.
    static QHash<QString, QString> chosen;
    if (const auto it = chosen.constFind(designedFace); it != chosen.constEnd()) return *it;
    const QStringList candidates = FaceCandidates(designedFace);
    const QStringList installed = QFontDatabase::families();
    QString face = candidates.front();
    for (const QString& candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            face = candidate;
            break;
        }
    }
    chosen.insert(designedFace, face);
    return face;
}

QFont ReportFont(const QString& designedFace) {
    // Reports ask for every run they draw; the installed faces do not change during a run.
    // User-interface thread only.
    static QHash<QString, QStringList> chosen;
    auto it = chosen.constFind(designedFace);
    if (it == chosen.constEnd()) {
        QStringList families;
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate : FaceCandidates(designedFace)) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) families << candidate;
        }
        if (!families.contains(kReportFallbackFace)) families << kReportFallbackFace;
        it = chosen.insert(designedFace, families);
    }
    QFont font;
    font.setFamilies(*it);
    return font;
}
