/*
 * Turns the interface language into a Qt locale by a fixed table and writes dates through that
 * locale, so a printed date follows the language passed in and not the system's settings.
 */
#include "ReportLanguage.h"

QLocale ReportLocale(TLanguageselect language) {
    switch (language) {
        case lsdeu:
            return QLocale(QLocale::German, QLocale::Germany);
        case lseng:
            return QLocale(QLocale::English, QLocale::UnitedKingdom);
        case lsfra:
            return QLocale(QLocale::French, QLocale::France);
        case lsita:
            return QLocale(QLocale::Italian, QLocale::Italy);
        case lspol:
            return QLocale(QLocale::Polish, QLocale::Poland);
        case lscze:
            return QLocale(QLocale::Czech, QLocale::CzechRepublic);
        case lschn:
            return QLocale(QLocale::Chinese, QLocale::China);
        case lsche:
            return QLocale(QLocale::German, QLocale::Switzerland);
        case lsusa:
            return QLocale(QLocale::English, QLocale::UnitedStates);
        case lsdnk:
            return QLocale(QLocale::Danish, QLocale::Denmark);
        case lsnld:
            return QLocale(QLocale::Dutch, QLocale::Netherlands);
        case lsesp:
            return QLocale(QLocale::Spanish, QLocale::Spain);
        case lsFR_CH:
            return QLocale(QLocale::French, QLocale::Switzerland);
        case lsIT_CH:
            return QLocale(QLocale::Italian, QLocale::Switzerland);
    }
    // A value that matches no case ends here, so the caller still gets a definite locale, the same
    // one as for lsdeu.
    return QLocale(QLocale::German, QLocale::Germany);
}

// Order, separators and year length come from the locale's short pattern. An invalid date gives an
// empty string.
QString ReportDate(const QDate& date, TLanguageselect language) {
    return ReportLocale(language).toString(date, QLocale::ShortFormat);
}
