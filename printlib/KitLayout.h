#pragma once
// Small builders for the kits' layouts: positions and sizes in millimetres within the band, font
// sizes in points, rule weights in points as designed.

#include <QString>

#include "Report.h"

namespace drukkor::layout {

inline double PtToMm(double pt) { return pt * 25.4 / 72.0; }

inline report::TextStyle Font(double sizePt, bool bold = false) {
    report::TextStyle style;
    style.sizePt = sizePt;
    style.bold = bold;
    return style;
}

inline report::Element Label(const char* name, double x, double y, double w, double h, double sizePt = 7,
                             report::Alignment alignment = report::Alignment::Left, bool bold = false) {
    return report::MakeLabel(name, QRectF(x, y, w, h), {}, Font(sizePt, bold), alignment);
}

inline report::Element Memo(const char* name, double x, double y, double w, double h, double sizePt = 7,
                            bool bold = false, bool stretch = true) {
    report::Element e = report::MakeMemo(name, QRectF(x, y, w, h), {}, Font(sizePt, bold));
    e.stretch = stretch;
    return e;
}

inline report::Element Rich(const char* name, double x, double y, double w, double h, double sizePt = 7,
                            bool stretch = true) {
    report::Element e = report::MakeRichText(name, QRectF(x, y, w, h), {});
    e.style = Font(sizePt);
    e.stretch = stretch;
    return e;
}

enum class Db { Text, Memo, Rich };

// A data-aware text: bound later, by its user name, to the column of the same name.
inline report::Element Data(Db kind, const char* name, double x, double w, double h,
                            report::Alignment alignment = report::Alignment::Left, bool stretch = false,
                            bool reprint = false) {
    report::Element e = report::MakeDataText(name, QRectF(x, 0, w, h), {}, nullptr, Font(10));
    e.alignment = alignment;
    e.wordWrap = kind != Db::Text;
    e.richData = kind == Db::Rich;
    e.stretch = stretch;
    e.reprintOnOverflow = reprint;
    return e;
}

inline report::Element HLine(const char* name, double x, double y, double w, double weightPt = 0.4) {
    return report::MakeLine(name, QRectF(x, y, w, 0), report::Element::LineDirection::Horizontal,
                            PtToMm(weightPt));
}

inline report::Element VLine(const char* name, double x, double y, double h, double weightPt = 0.4) {
    return report::MakeLine(name, QRectF(x, y, 0, h), report::Element::LineDirection::Vertical,
                            PtToMm(weightPt));
}

// A template sub-report in the kit report's detail band: 168 mm wide at the left edge, designed
// 5.027 mm high; returns its child report (page set-up as the kit's).
inline report::Report& Template(report::Report& kit, const char* name, const char* childName,
                                bool keepTogether = false) {
    auto child = std::make_shared<report::Report>();
    child->name = childName;
    child->page = kit.page;
    report::Element e = report::MakeSubReport(name, QRectF(0, 0, 168.0, 5.027), child);
    e.keepTogether = keepTogether;
    kit.Detail(0).elements.push_back(std::move(e));
    return *child;
}

}  // namespace drukkor::layout
