/*
 * Gives report templates their deep copies, their lookup by name and their ready-made elements,
 * and gives row sources their storage. Copying an element copies its sub-report, whose bands copy
 * their elements in turn, so one copy runs down the whole tree of nested reports. The builders
 * start from a default Element and set only what their kind needs; the text builders all go
 * through MakeLabel. A row source answers from its function when it has one, else from its stored
 * records.
 */
#include "Report.h"

namespace report {

// The list names the fields one by one because the sub-report needs a new Report instead of a
// shared pointer. A field added to Element must be added here too, or copies silently fall back to
// its default; the defaulted moves pick it up by themselves.
Element::Element(const Element& other)
    : kind(other.kind),
      name(other.name),
      rect(other.rect),
      visible(other.visible),
      printCondition(other.printCondition),
      stretch(other.stretch),
      shiftRelativeTo(other.shiftRelativeTo),
      text(other.text),
      style(other.style),
      alignment(other.alignment),
      wordWrap(other.wordWrap),
      source(other.source),
      field(other.field),
      format(other.format),
      richData(other.richData),
      onGetText(other.onGetText),
      variable(other.variable),
      image(other.image),
      keepAspect(other.keepAspect),
      reprintOnOverflow(other.reprintOnOverflow),
      direction(other.direction),
      shape(other.shape),
      penWidth(other.penWidth),
      pen(other.pen),
      brush(other.brush),
      subReport(other.subReport ? std::make_shared<Report>(*other.subReport) : nullptr),
      keepTogether(other.keepTogether) {}

// The copy is finished before anything here changes: if it throws, this element stays as it was,
// and `other` may even live inside the sub-report that the move releases.
Element& Element::operator=(const Element& other) {
    if (this != &other) {
        Element copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The pointer leads into a band's vector, so adding elements to that band can invalidate it. With
// duplicate names the fixed bands win over the groups.
Element* Report::FindElement(const QString& elementName) {
    for (std::optional<Band>* band : {&title, &pageHeader, &detail, &summary, &pageFooter}) {
        if (!*band) continue;
        for (Element& e : (*band)->elements)
            if (e.name == elementName) return &e;
    }
    for (Group& g : groups) {
        for (Band* band : {&g.header, &g.footer})
            for (Element& e : band->elements)
                if (e.name == elementName) return &e;
    }
    return nullptr;
}

Element MakeLabel(const QString& name, const QRectF& rect, const QString& text, const TextStyle& style,
                  Alignment alignment) {
    Element e;
    e.kind = Element::Kind::Label;
    e.name = name;
    e.rect = rect;
    e.text = text;
    e.style = style;
    e.alignment = alignment;
    return e;
}

Element MakeMemo(const QString& name, const QRectF& rect, const QString& text, const TextStyle& style) {
    Element e = MakeLabel(name, rect, text, style);
    e.kind = Element::Kind::Memo;
    e.wordWrap = true;
    e.stretch = true;
    return e;
}

Element MakeRichText(const QString& name, const QRectF& rect, const QString& rtf) {
    Element e = MakeLabel(name, rect, rtf);
    e.kind = Element::Kind::RichText;
    e.wordWrap = true;
    e.stretch = true;
    return e;
}

Element MakeDataText(const QString& name, const QRectF& rect, const QString& field, const RowSource* source,
                     const TextStyle& style) {
    Element e = MakeLabel(name, rect, {}, style);
    e.kind = Element::Kind::DataText;
    e.field = field;
    e.source = source;
    return e;
}

Element MakeSystemText(const QString& name, const QRectF& rect, SystemVariable variable,
                       const QString& format, const TextStyle& style, Alignment alignment) {
    Element e = MakeLabel(name, rect, {}, style, alignment);
    e.kind = Element::Kind::SystemText;
    e.variable = variable;
    e.format = format;
    return e;
}

Element MakeImage(const QString& name, const QRectF& rect, const QImage& image) {
    Element e;
    e.kind = Element::Kind::Image;
    e.name = name;
    e.rect = rect;
    e.image = image;
    return e;
}

Element MakeLine(const QString& name, const QRectF& rect, Element::LineDirection direction, double penWidth) {
    Element e;
    e.kind = Element::Kind::Line;
    e.name = name;
    e.rect = rect;
    e.direction = direction;
    e.penWidth = penWidth;
    return e;
}

Element MakeShape(const QString& name, const QRectF& rect, Element::ShapeKind shape, const QColor& brush) {
    Element e;
    e.kind = Element::Kind::Shape;
    e.name = name;
    e.rect = rect;
    e.shape = shape;
    e.brush = brush;
    return e;
}

// The element shares the report with the caller until the element is copied; from then on the copy
// has a report of its own, and changes through the caller's pointer no longer reach it.
Element MakeSubReport(const QString& name, const QRectF& rect, std::shared_ptr<Report> report) {
    Element e;
    e.kind = Element::Kind::SubReport;
    e.name = name;
    e.rect = rect;
    e.subReport = std::move(report);
    return e;
}

Element MakePageBreak(const QString& name, double top) {
    Element e;
    e.kind = Element::Kind::PageBreak;
    e.name = name;
    e.rect = QRectF(0, top, 0, 0);
    return e;
}

// ---------------------------------------------------------------------------------------------

void RowSource::SetValue(int record, const QString& field, const QVariant& value) {
    if (record < 0) return;
    // Fills gaps with empty records: record 5 of an empty source makes six. The record count stays
    // as it was and has to be set separately.
    if (static_cast<std::size_t>(record) >= records_.size())
        records_.resize(static_cast<std::size_t>(record) + 1);
    records_[static_cast<std::size_t>(record)][field] = value;
}

void RowSource::AddRecord(const std::map<QString, QVariant>& values) {
    records_.push_back(values);
    // The new record follows the stored ones, not the count: with 3 stored and a count of 10 it
    // becomes record 3 and the count stays 10.
    recordCount_ = std::max(recordCount_, static_cast<int>(records_.size()));
}

// The value function and the link to the master survive.
void RowSource::Clear() {
    records_.clear();
    recordCount_ = 0;
}

QVariant RowSource::Value(int record, const QString& field) const {
    if (record < 0) return {};
    // The function also gets record numbers beyond the record count; only negative ones are held
    // back.
    if (valueFunction_) return valueFunction_(record, field);
    if (static_cast<std::size_t>(record) >= records_.size()) return {};
    const auto& values = records_[static_cast<std::size_t>(record)];
    const auto it = values.find(field);
    return it == values.end() ? QVariant() : it->second;
}

}  // namespace report
