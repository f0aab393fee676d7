// The one report layout of the module, declared in code: A4 with margins 15 / 10 / 22 / 20 mm (top,
// bottom, left, right), a header and footer on every page and, in the detail band, the three
// documents (tender texts, parts list, statics report), of which every output run shows one.
// Positions and sizes are millimetres within their band. All captions here are placeholders that
// the builders overwrite at print time.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ReportDataModul.h"
#include "TextLayout.h"
#include "TextProvider.h"

using report::Alignment;
using report::Band;
using report::Element;
using report::Report;
using report::TextStyle;

namespace {

// The A4 width less the left and right margins that BuildLayout sets: 210 - 22 - 20 = 168. A
// change of either margin there needs the same change here.
constexpr double kWidth = 168.0;  // printable width
constexpr double kRule = 0.2646;  // 0.75 pt in mm

// The one font family of the report, chosen in BuildLayout. Style puts it into a fresh TextStyle,
// so what it does not set keeps its default.
struct Faces {
    QString regular;
    TextStyle Style(double pt, bool bold = false) const {
        TextStyle s;
        s.face = regular;
        s.sizePt = pt;
        s.bold = bold;
        return s;
    }
};

// Height of one line of text at the size, for designed label heights.
double LineMm(double pt) { return pt * 0.3528 * 1.25; }

// The picture at the top right of every page: a stylised channel cast into concrete, drawn here
// so the program carries no picture file of its own for it.
QImage HeaderPicture() {
    // 600 x 168 pixels have the proportions of the 50 x 14 mm box that PageHeader gives the
    // picture, at 12 pixels per millimetre. Change both together, or the drawing no longer matches
    // its box.
    QImage image(600, 168, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The fill has to come before the drawing, because the
    // strips of 30 pixels above and below the concrete are not painted again.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 70, 140);
    const QColor grey(160, 160, 160);
    p.fillRect(QRect(0, 30, 600, 108), QColor(230, 234, 240));
    p.fillRect(QRect(0, 30, 12, 108), blue);
    // The channel's C profile with two anchors.
    QPainterPath profile;
    // One closed outline runs round the outside and back along the inside: a back 14 pixels thick,
    // side walls of 14, and two lips that leave the slot open from x = 260 to x = 340 at the
    // bottom.
    profile.moveTo(220, 40);
    profile.lineTo(380, 40);
    profile.lineTo(380, 90);
    profile.lineTo(340, 90);
    profile.lineTo(340, 78);
    profile.lineTo(366, 78);
    profile.lineTo(366, 54);
    profile.lineTo(234, 54);
    profile.lineTo(234, 78);
    profile.lineTo(260, 78);
    profile.lineTo(260, 90);
    profile.lineTo(220, 90);
    profile.closeSubpath();
    p.fillPath(profile, blue);
    // The shafts start at y = 90, the profile's lower edge, so they join it without a gap. Each
    // head is centred on its shaft: 250 + 14 / 2 = 257 = 238 + 38 / 2.
    p.fillRect(QRect(250, 90, 14, 40), grey);
    p.fillRect(QRect(336, 90, 14, 40), grey);
    p.fillRect(QRect(238, 124, 38, 10), grey);
    p.fillRect(QRect(324, 124, 38, 10), grey);
    p.setPen(QPen(blue, 6));
    p.drawLine(420, 84, 580, 84);
    p.drawLine(420, 104, 540, 104);
    // Ends the painting before the image is handed out, so that no painter is still active on it
    // when it is returned.
    p.end();
    return image;
}

// A label of one line's height, 4.41 mm at 10 pt and 3.09 mm at 7 pt. The name is its link to the
// builders: SetText in FillHeader and the others uses the same string, so a rename has to be made
// on both sides.
Element Label(const Faces& f, const char* name, double left, double top, double width, double pt = 10,
              bool bold = false, Alignment align = Alignment::Left) {
    return report::MakeLabel(name, QRectF(left, top, width, LineMm(pt)), QString(), f.Style(pt, bold), align);
}

// Starts one line high like a label but may grow, as ppMemoFirma must when FillHeader joins the
// address and the responsible person with a line break.
Element Memo(const Faces& f, const char* name, double left, double top, double width, double pt = 10) {
    Element e = report::MakeMemo(name, QRectF(left, top, width, LineMm(pt)), QString(), f.Style(pt));
    e.stretch = true;
    return e;
}

// The style is set afterwards because MakeRichText is not given one. The box may grow; a caller
// that needs a fixed height switches stretch off again, as PageFooter does.
Element RichBox(const Faces& f, const char* name, double left, double top, double width, double pt = 10) {
    Element e = report::MakeRichText(name, QRectF(left, top, width, LineMm(pt)), QString());
    e.style = f.Style(pt);
    e.stretch = true;
    return e;
}

// A data text on a field of the band's pipeline.
Element Data(const Faces& f, const char* name, const char* field, double left, double top, double width,
             double height, bool rich, Alignment align = Alignment::Left, double pt = 10) {
    // The rich flag has to match the builder that fills the pipeline. ppFieldSchiene is read as
    // rich text in the tender texts, where FillAusschreibungstexte passes formatted names, and as
    // plain text in the parts list, where FillStueckliste passes bare ones.
    Element e = report::MakeDataText(name, QRectF(left, top, width, height), field, nullptr, f.Style(pt));
    e.alignment = align;
    e.richData = rich;
    e.stretch = true;
    e.wordWrap = true;
    return e;
}

// A column heading: printed again at the top of every page its table runs on to.
Element Heading(Element e) {
    // Works on a copy and returns it, so a label or a rule can be wrapped right inside the Add
    // call.
    e.reprintOnOverflow = true;
    return e;
}

// A picture box and, over its middle, the note that says why it holds no picture (empty while it
// holds one).
void AddPicture(const Faces& f, Band& band, const char* name, const QRectF& box, bool stretch) {
    // The box starts without an image. Its note is named after it, imgGeometrie_Hinweis for
    // imgGeometrie, so whoever sets the picture can find both. In a box of 168 x 90 mm the note is
    // 158 mm wide and starts at 45 - 4.41 / 2 = 42.8 mm, which centres it.
    Element img = report::MakeImage(name, box, QImage());
    img.stretch = stretch;
    band.Add(img);
    const QString note = QString(name) + "_Hinweis";
    band.Add(report::MakeLabel(
        note, QRectF(box.left() + 5, box.center().y() - LineMm(10) / 2, box.width() - 10, LineMm(10)),
        QString(), f.Style(10), Alignment::Center));
}

// A report without a source serves as a frame for fixed content or further sub-reports. A source
// passed in is one of the module's own pipelines and is not owned by the report, so the module has
// to outlive the layout.
std::shared_ptr<Report> SubReport(const char* name, const report::RowSource* source = nullptr) {
    auto r = std::make_shared<Report>();
    r->name = name;
    r->source = source;
    return r;
}

// The space below a sub-report belongs to it, so a sub-report without rows leaves no gap.
void SpaceAfter(Report& r, double mm) {
    // A space of zero creates no summary band. Otherwise an existing summary is kept, since
    // LoadTable and LoadGroup have put their memo into it, and the space is added to its offset; a
    // report without one gets a summary of height 0 just to carry the space.
    if (mm <= 0) return;
    if (!r.summary) r.Summary(0);
    r.summary->bottomOffset += mm;
}

// Appends a sub-report to the band below the previous flow element.
Element& AddSub(Band& band, double& y, const char* name, std::shared_ptr<Report> report, double spaceAfter,
                bool keepTogether = false, bool visible = true, double left = 0) {
    // y is read but not advanced, and the element gets the height 0. Sub-reports added with the
    // same y therefore share one designed top, and their order in the band is the order of the
    // AddSub calls.
    SpaceAfter(*report, spaceAfter);
    Element e = report::MakeSubReport(name, QRectF(left, y, kWidth - left, 0), std::move(report));
    e.keepTogether = keepTogether;
    e.visible = visible;
    // The reference points into the band's element list. Use it before anything else is added to
    // that band, as BracketLoadPointsPicture does with its print condition.
    return band.Add(std::move(e));
}

// What differs from one load table to the next; columns 1 to 4 are the same in each and are set in
// LoadTable. LoadTable does not read keepTogether: LoadGroup passes it on to AddSub.
struct LoadTableSpec {
    const char* name;
    const report::RowSource* source;
    bool richHeadline;
    double headingTop;
    double col5;
    double col6;
    double col6Width;
    bool keepTogether;
};

// A load table: headline, five column headings, one row per record, a footnote memo.
std::shared_ptr<Report> LoadTable(const Faces& f, const LoadTableSpec& spec) {
    auto r = SubReport(spec.name, spec.source);
    const std::string n = spec.name;
    // Component names are built from the table's name: SubNAnkerlasten gives
    // SubNAnkerlasten_Headline, _H1 to _H5, _F1 to _F6 and _M1. EndFirstPass writes its footnote
    // to SubNAnkerlasten_M1 by that name, so neither the table's name nor the suffixes can change
    // alone.
    auto name = [&](const std::string& suffix) { return QString::fromStdString(n + suffix); };
    Band& title = r->Title(10.054);
    title.keepWithNext = true;
    // A rich headline may grow over several lines; the plain one is a bold label of fixed height.
    Element headline = spec.richHeadline ? RichBox(f, "", 0, 0, 160) : Label(f, "", 0, 0, 160, 10, true);
    headline.name = name("_Headline");
    headline.text = QString();
    title.Add(headline);
    const double lefts[6] = {4, 31.221, 61.383, 91.281, spec.col5, spec.col6};
    const double widths[6] = {22.225, 18.785, 18.785, 18.785, 18.785, spec.col6Width};
    // Five headings for six columns: the narrow sixth column has data but no heading of its own.
    for (int i = 0; i < 5; ++i) {
        Element h = RichBox(f, "", lefts[i], spec.headingTop, widths[i]);
        h.name = name("_H" + std::to_string(i + 1));
        h.reprintOnOverflow = true;  // the column headings head every page a long table runs on to
        // Needed just for the rich headline: when it grows, the headings are tied to it and move
        // down instead of being printed over.
        if (spec.richHeadline) h.shiftRelativeTo = name("_Headline");
        title.Add(h);
    }
    Band& detail = r->Detail(3.969);
    for (int i = 0; i < 6; ++i) {
        // The first column is centred; the others are right-aligned, so that figures of equal
        // precision stand digit under digit.
        Element d = Data(f, "", "", lefts[i], 0, widths[i], 3.969, true,
                         i == 0 ? Alignment::Center : Alignment::Right);
        d.name = name("_F" + std::to_string(i + 1));
        d.field = QString();  // set by the caller from the pipeline's declared fields
        detail.Add(d);
    }
    // AddSub later adds the space after the table to this same band, below the memo.
    Band& summary = r->Summary(4);
    Element memo = Memo(f, "", 0, 1, 160, 8);
    memo.name = name("_M1");
    summary.Add(memo);
    return r;
}

// Links each data text to a field by the last character of its name: SubLastpunkte_F3 gives 3 - 1
// = 2 and so fields[2]. A name that does not end in a digit gives -1 and is left alone. The rule
// holds for single digits only; _F10 would read as 0 and stay without a field.
void SetFields(Report& r, const QStringList& fields) {
    for (Element& e : r.detail->elements) {
        if (e.kind != Element::Kind::DataText) continue;
        const int i = e.name.right(1).toInt() - 1;
        if (i >= 0 && i < fields.size()) e.field = fields[i];
    }
}

// Six names to match the six data texts of LoadTable: SubLasten_F would give SubLasten_F1 to
// SubLasten_F6. If one count changes, the other has to follow.
QStringList FieldNames(const QString& prefix) {
    QStringList names;
    for (int i = 1; i <= 6; ++i) names << prefix + QString::number(i);
    return names;
}

}  // namespace

namespace report_layout {

// Builds the layout's bands, one function per band or sub-report; the rows come from the module's
// pipelines, and the page numbers from its text handler.
class TLayoutBuilder {
  public:
    // Keeps a reference to the module and its own copy of the face. The builder lives only during
    // BuildLayout, so handlers stored in the layout must capture the module and not the builder.
    TLayoutBuilder(TdataModulReport& module, Faces faces) : m_(module), f_(std::move(faces)) {}

    void PageHeader(Report& main) const;
    void PageFooter(Report& main) const;
    // These three add their document to the detail band hidden; BeforePrint then shows the one
    // that the report type asks for.
    void TenderTexts(Band& detail, double& y) const;
    void PartsList(Band& detail, double& y) const;
    void StaticsReport(Band& detail, double& y) const;

  private:
    // The statics report's chapters in print order.
    std::shared_ptr<Report> InputChapter() const;
    void InputTable(Band& band, double& y) const;
    void GeometryPicture(Band& band, double& y) const;
    void OverallResult(Band& band, double& y) const;
    void BracketPictures(Band& band, double& y) const;
    void BracketInput(Band& band, double& y) const;
    void BracketBolts(Band& band, double& y) const;
    void ChannelLoads(Band& band, double& y) const;
    void BracketActions(Band& band, double& y) const;
    void BracketLoads(Band& band, double& y) const;
    // Takes a chapter's band and not the statics band: LongVerification calls it, so that the
    // picture becomes part of a verification chapter.
    void BracketLoadPointsPicture(Band& chapter, double& y) const;
    void AnchorLoads(Band& band, double& y) const;
    void LongVerification(Band& band, double& y) const;
    void ShortVerification(Band& band, double& y) const;
    void SummaryAndNotes(Band& band, double& y) const;
    // Design-load tables of a channel position and, with the same build, of a bracket.
    std::shared_ptr<Report> LoadGroup(const char* name, const char* headline, const char* memo,
                                      const std::array<LoadTableSpec, 3>& tables,
                                      const std::array<QStringList, 3>& fields) const;

    TdataModulReport& m_;
    Faces f_;
};

void TLayoutBuilder::PageHeader(Report& main) const {
    // The lowest label starts at 29.368 and is 3.087 high, so it ends at 32.455, just inside the
    // band. One more line of text needs a taller band.
    Band& header = main.PageHeader(32.808);
    header.bottomOffset = 5;
    Element picture = report::MakeImage("ppImgHeader", QRectF(115.094, 1.852, 50, 14), HeaderPicture());
    picture.alignment = Alignment::Right;
    header.Add(picture);
    header.Add(report::MakeLine("ppLineHeader", QRectF(0, 17, kWidth, 0), Element::LineDirection::Horizontal,
                                kRule));
    // Ends at 76.2, short of the labels that start at 78.052, so a long address can grow downwards
    // beside them.
    header.Add(Memo(f_, "ppMemoFirma", 0, 19.05, 76.2, 7));
    header.Add(Label(f_, "pplblBauvorhaben", 78.052, 19.05, 89, 7));
    header.Add(Label(f_, "pplblBauteil", 78.052, 22.5, 89, 7));
    header.Add(Label(f_, "pplblPosition", 78.052, 26.0, 89, 7));
    header.Add(Label(f_, "pplblDatum", 78.052, 29.368, 89, 7));
}

void TLayoutBuilder::PageFooter(Report& main) const {
    Band& footer = main.PageFooter(9.79);
    footer.Add(
        report::MakeLine("ppLine1", QRectF(0, 0, kWidth, 0), Element::LineDirection::Horizontal, kRule));
    // Four short strokes at 0, 50, 100 and 168 mm divide the footer into three columns. The
    // left-aligned texts start about 1 mm to the right of their stroke.
    footer.Add(report::MakeLine("ppLine2", QRectF(0, 0, 0, 3), Element::LineDirection::Vertical, kRule));
    footer.Add(report::MakeLine("ppLine3", QRectF(50, 0, 0, 3), Element::LineDirection::Vertical, kRule));
    footer.Add(report::MakeLine("ppLine4", QRectF(100, 0, 0, 3), Element::LineDirection::Vertical, kRule));
    footer.Add(report::MakeLine("ppLine5", QRectF(kWidth, 0, 0, 3), Element::LineDirection::Vertical, kRule));
    footer.Add(Label(f_, "pplblFooter1", 1, 3.5, 48, 7));
    footer.Add(Label(f_, "pplblFooter2", 1, 6.276, 48, 7));
    footer.Add(Label(f_, "pplblFooter3", 51, 3.5, 48, 7));
    footer.Add(Label(f_, "pplblFooter4", 51, 6.276, 48, 7));
    Element product = RichBox(f_, "pplblFooter5", 101.013, 3.44, 50, 7);
    // RichBox lets its box grow, but here the version line follows at 6.35 and would be run over.
    product.stretch = false;
    footer.Add(product);
    footer.Add(Label(f_, "pplblFooter6", 101, 6.35, 48, 7));
    // The page numbers reach the text handler through the format; it writes the whole line.
    Element pages =
        report::MakeSystemText("ppSystemVariable2", QRectF(118, 3.44, 50, LineMm(6)),
                               report::SystemVariable::PageNofM, "%d|%d", f_.Style(6), Alignment::Right);
    // The handler runs during printing, when the builder is gone, so it captures the module's
    // address and not this.
    TdataModulReport* module = &m_;
    pages.onGetText = [module](const report::PrintContext&, QString& text) {
        // Page 3 of 12 arrives as "3|12" and is passed on as PageNumberText(3, 12). A text that
        // does not split into exactly two parts is left as it came.
        const QStringList parts = text.split('|');
        if (parts.size() == 2)
            text = QString::fromStdString(module->PageNumberText(parts[0].toInt(), parts[1].toInt()));
    };
    footer.Add(pages);
}

void TLayoutBuilder::TenderTexts(Band& detail, double& y) const {
    auto doc = SubReport("ppSubAusschreibungstext");
    Band& title = doc->Title(8);
    title.keepWithNext = true;
    Element t = RichBox(f_, "pplblAusschreibungstext", 0, 1.323, kWidth);
    t.style.bold = true;
    title.Add(t);
    Band& body = doc->Detail(8.467);
    auto positions = SubReport("SubPositionen");
    Band& cols = positions->Detail(8.467);
    // Keeps the column heads from standing alone at the foot of a page, parted from the first row.
    cols.keepWithNext = true;
    cols.Add(Heading(Label(f_, "pplblMatPos", 0, 1, 21)));
    cols.Add(Heading(Label(f_, "pplblAnzahl", 22.225, 1, 34)));
    cols.Add(Heading(Label(f_, "pplblBezeichnung", 57.15, 1, 110)));
    cols.Add(Heading(report::MakeLine("ppLinePositionen", QRectF(0, 6.085, kWidth, 0),
                                      Element::LineDirection::Horizontal, kRule)));
    // The parts list reads the same pipeline. That works because one run fills and shows just one
    // of the two documents, and each builder clears the rows first.
    auto rows = SubReport("SubDetail", &m_.ppJITPipeStueckliste);
    Band& row = rows->Detail(8);
    row.Add(Data(f_, "ppDBTextMatPos", "ppFieldMatpos", 0, 0, 17.198, 4, false));
    row.Add(Data(f_, "ppDBTextAnzahl", "ppFieldAnzahl", 23.283, 0, 17.198, 4, false));
    row.Add(Data(f_, "ppDBMemoBezeichnung", "ppFieldSchiene", 57.15, 0, 110.067, 4, true));
    // Equal to the height of the heading band, so that the rows begin below the column heads and
    // their rule.
    double inner = 8.467;
    AddSub(cols, inner, "SubDetail", rows, 0);
    double top = 0;
    AddSub(body, top, "SubPositionen", positions, 0);
    AddSub(detail, y, "ppSubAusschreibungstext", doc, 0, false, false);
}

void TLayoutBuilder::PartsList(Band& detail, double& y) const {
    auto doc = SubReport("ppSubStueckliste");
    Band& title = doc->Title(8);
    title.keepWithNext = true;
    Element t = RichBox(f_, "pplblStueckliste", 0, 1.323, kWidth);
    t.style.bold = true;
    title.Add(t);
    // No height of its own: the band just holds the list, which brings its headings and rows with
    // it.
    Band& body = doc->Detail(0);
    // The column heads follow the title directly: the word "Amount" on a line of its own above
    // them named nothing the heads do not name.
    auto list = SubReport("ppSubReport2");
    Band& cols = list->Detail(8.467);
    cols.keepWithNext = true;
    cols.Add(Heading(Label(f_, "pplblStkMatpos", 0, 1, 8)));
    cols.Add(Heading(Label(f_, "pplblStkAnzahl", 15, 1, 15)));
    cols.Add(Heading(Label(f_, "pplblStkSchiene", 30, 1, 30)));
    cols.Add(Heading(Label(f_, "pplblStkAnzahlSchrauben", 75, 1, 15)));
    cols.Add(Heading(Label(f_, "pplblStkSchraube", 90, 1, 35)));
    cols.Add(Heading(Label(f_, "pplblStkPosition", 130, 1, 35)));
    cols.Add(Heading(
        report::MakeLine("ppLine6", QRectF(0, 6.085, kWidth, 0), Element::LineDirection::Horizontal, kRule)));
    auto rows = SubReport("ppSubReport3", &m_.ppJITPipeStueckliste);
    Band& row = rows->Detail(8.467);
    row.Add(Data(f_, "ppDBTextStkNr", "ppFieldMatpos", 0, 0, 8, 4, false, Alignment::Right));
    // Both amount columns end 2 mm before the name they belong to: 10 + 13 = 23 before the rail at
    // 25, and 70 + 13 = 83 before the bolt at 85.
    row.Add(Data(f_, "ppDBText2", "ppFieldAnzahl", 10, 0, 13, 4, false, Alignment::Right));
    row.Add(Data(f_, "ppDBMemo2", "ppFieldSchiene", 25, 0, 45, 4, false));
    // The bolts' amount, which FillStueckliste works out as pieces times loads: 3 pieces with a
    // pair of loads give 3 rails and 3 * 2 = 6 bolts. It is 0 where the bolt has no name.
    row.Add(Data(f_, "ppDBText1", "ppFieldAnzahl2", 70, 0, 13, 4, false, Alignment::Right));
    row.Add(Data(f_, "ppDBMemo3", "ppFieldSchraube", 85, 0, 43, 4, false));
    row.Add(Data(f_, "ppDBMemo4", "ppFieldPosition", 130, 0, 30, 4, false));
    double inner = 8.467;
    AddSub(cols, inner, "ppSubReport3", rows, 0);
    double top = 0;
    AddSub(body, top, "ppSubReport2", list, 0);
    AddSub(detail, y, "ppSubStueckliste", doc, 0, false, false);
}

void TLayoutBuilder::StaticsReport(Band& detail, double& y) const {
    // FillStatik numbers the sections in the order of its builder calls. The chapters have to be
    // added in that same order, or the printed section numbers would run out of sequence. The
    // component names are the ones FillStatik switches, so they must match its list.
    auto statik = SubReport("SubStatik");
    Band& band = statik->Detail(0);
    double sy = 0;
    AddSub(band, sy, "SubNEingabedaten", InputChapter(), 5);
    BracketActions(band, sy);
    BracketLoads(band, sy);
    AnchorLoads(band, sy);
    LongVerification(band, sy);
    ShortVerification(band, sy);
    SummaryAndNotes(band, sy);
    AddSub(detail, y, "SubStatik", statik, 0, false, false);
}

// Input data, overall result, pictures and the load tables of a channel position.
std::shared_ptr<Report> TLayoutBuilder::InputChapter() const {
    auto input = SubReport("SubNEingabedaten");
    Band& band = input->Detail(0);
    double y = 0;
    InputTable(band, y);
    GeometryPicture(band, y);
    OverallResult(band, y);
    BracketPictures(band, y);
    // Named so that FillStatik can switch it with the other parts. Pictures and overall result
    // stand before the break, the bracket's input and the channel's load tables after it.
    band.Add(report::MakePageBreak("PageBreak", y));
    BracketInput(band, y);
    BracketBolts(band, y);
    ChannelLoads(band, y);
    return input;
}

void TLayoutBuilder::InputTable(Band& band, double& y) const {
    auto r = SubReport("SubEingabeDetail", &m_.ppJITPipeEingabedaten);
    Element t = Label(f_, "pplblEingabedaten", 0, 0, kWidth, 10, true);
    Band& title = r->Title(6);
    title.keepWithNext = true;
    title.Add(t);
    // A row is designed for one line; the texts made by Data may grow, so a long entry takes
    // further lines instead of being cut.
    Band& row = r->Detail(4.5);
    row.Add(Data(f_, "ppDBRichEingabe1", "ppFieldEingabe1", 0, 0, 48.683, 4, true));
    row.Add(Data(f_, "ppDBRichEingabe2", "ppFieldEingabe2", 51.065, 0, 117.74, 4, true));
    AddSub(band, y, "SubEingabeDetail", r, 3);
}

void TLayoutBuilder::GeometryPicture(Band& band, double& y) const {
    auto r = SubReport("SubEingabeImages");
    // The one picture box with stretch set; the bracket's pictures pass false.
    AddPicture(f_, r->Detail(90), "imgGeometrie", QRectF(0, 0, kWidth, 90), true);
    AddSub(band, y, "SubEingabeImages", r, 3);
}

void TLayoutBuilder::OverallResult(Band& band, double& y) const {
    auto r = SubReport("SubGesamtergebnis", &m_.ppJITPipeGesamterg);
    r->Detail(4.5).Add(Data(f_, "ppDBRichGesamterg1", "ppFieldGesamterg1", 0, 0, 160.338, 4, true));
    AddSub(band, y, "SubGesamtergebnis", r, 3);
}

void TLayoutBuilder::BracketPictures(Band& band, double& y) const {
    auto r = SubReport("SubBracket2DGrafik");
    // The lower picture starts at 101.335 and ends at 201.348, the band's height. Both fit on one
    // page: 297 mm less 25 of margins, 37.8 of header with its offset and 9.8 of footer leave
    // about 224.
    Band& b = r->Detail(201.348);
    AddPicture(f_, b, "ppBracket2DImageOben", QRectF(0, 0, 167.482, 100), false);
    AddPicture(f_, b, "ppBracket2DImageSeite", QRectF(0, 101.335, 167.482, 100.013), false);
    AddSub(band, y, "SubBracket2DGrafik", r, 3);
}

void TLayoutBuilder::BracketInput(Band& band, double& y) const {
    auto r = SubReport("SubBracketEingabe", &m_.ppJITPipeBracketEingabe);
    Band& title = r->Title(6);
    title.keepWithNext = true;
    title.Add(Label(f_, "pplblEingabedatenBracket", 0, 0, kWidth, 10, true));
    Band& row = r->Detail(4.5);
    // In this pipeline the fields bear the same names as the components that show them, so the two
    // strings look like a repetition but are two separate links.
    row.Add(Data(f_, "SubBracketEingabe_F1", "SubBracketEingabe_F1", 0, 0, 50, 4, true));
    row.Add(Data(f_, "SubBracketEingabe_F2", "SubBracketEingabe_F2", 50.006, 0, 70, 4, true));
    row.Add(Data(f_, "SubBracketEingabe_F3", "SubBracketEingabe_F3", 120, 0, 40, 4, true));
    AddSub(band, y, "SubBracketEingabe", r, 3);
}

void TLayoutBuilder::BracketBolts(Band& band, double& y) const {
    auto r = SubReport("SubBracketEingabeSchrauben", &m_.ppJITPipeBracketEingabeSchrauben);
    Band& t = r->Title(6);
    t.keepWithNext = true;
    Element c0 = Label(f_, "pplblBracketSchraubeHeaderSpalte0", 0, 0, 40);
    c0.wordWrap = true;
    c0.stretch = true;  // a long caption takes the lines it needs instead of being cut
    t.Add(Heading(c0));
    t.Add(Heading(Label(f_, "pplblBracketSchraubeHeaderSpalte1", 50.006, 0, 30)));
    t.Add(Heading(Label(f_, "pplblBracketSchraubeHeaderSpalte2", 80, 0, 20, 10, false, Alignment::Right)));
    Band& row = r->Detail(4.5);
    // The first heading has no data below it; the rows fill just the columns at 50.006 and 80. The
    // field names also occur in the input table, but here they are read from the bolts' own
    // pipeline.
    row.Add(Data(f_, "ppDBRichText3", "ppFieldEingabe1", 50.006, 0, 20, 4, true));
    row.Add(Data(f_, "ppDBRichText4", "ppFieldEingabe2", 80, 0, 20, 4, true, Alignment::Right));
    AddSub(band, y, "SubBracketEingabeSchrauben", r, 3);
}

std::shared_ptr<Report> TLayoutBuilder::LoadGroup(const char* name, const char* headline, const char* memo,
                                                  const std::array<LoadTableSpec, 3>& tables,
                                                  const std::array<QStringList, 3>& fields) const {
    // Headline and closing memo belong to the group and not to a table, so they stay when
    // FillStatik hides single tables, and hiding the group hides its tables too.
    auto g = SubReport(name);
    Band& t = g->Title(6);
    t.bottomOffset = 2;
    t.keepWithNext = true;
    t.Add(Label(f_, headline, 0, 0, kWidth, 10, true));
    Band& b = g->Detail(0);
    double gy = 0;
    // tables and fields are paired by index. LoadTable leaves its data texts without fields, so
    // SetFields has to follow for each table before it can show values.
    for (size_t i = 0; i < tables.size(); ++i) {
        auto table = LoadTable(f_, tables[i]);
        SetFields(*table, fields[i]);
        // In both groups the first table alone is kept together. The other two may run on to the
        // next page, where their column headings are printed again.
        AddSub(b, gy, tables[i].name, table, 5, tables[i].keepTogether);
    }
    Band& s = g->Summary(4);
    // EndFirstPass writes the note on the governing load position here, after the first pass. The
    // memo may grow, since that note takes several lines.
    s.Add(Memo(f_, memo, 0, 0, 160, 8));
    return g;
}

void TLayoutBuilder::ChannelLoads(Band& band, double& y) const {
    // The values follow the member order of LoadTableSpec, and the lists of field names follow the
    // order of the tables. A new member or another table order has to be carried through here and
    // in BracketLoads and AnchorLoads.
    auto g = LoadGroup(
        "SubLasten", "SubLasten_Headline", "SubLasten_M1",
        {LoadTableSpec{"SubLastpunkte", &m_.ppJITPipeLasten, false, 6.054, 120.386, 150.548, 9.525, true},
         LoadTableSpec{"SubSeismicLasten", &m_.ppJITPipelineSeismicLasten, false, 6.054, 120.65, 150.65, 10,
                       false},
         LoadTableSpec{"SubLastenTotal", &m_.ppJITPipelineLastenTotal, true, 6.054, 120.65, 150.548, 9.525,
                       false}},
        {FieldNames("SubLastpunkte_F"), FieldNames("SubSeismicLasten_F"), FieldNames("SubLastenTotal_F")});
    // A line's space before the next heading also when the remarks fill their memo.
    AddSub(band, y, "SubLasten", g, 3);
}

void TLayoutBuilder::BracketActions(Band& band, double& y) const {
    // FillStatik shows this table just for a bracket in the long report and hides it otherwise.
    auto r = SubReport("SubBracketEinwirkung", &m_.ppJITPipeBracketEinwirkung);
    Band& title = r->Title(6);
    title.keepWithNext = true;
    title.Add(Label(f_, "SubBracketEinwirkung_Headline", 0, 0, kWidth, 10, true));
    Band& row = r->Detail(4.5);
    row.Add(Data(f_, "SubBracketEinwirkung_F1", "SubBracketEinwirkung_F1", 0, 0, 50, 4, true));
    row.Add(Data(f_, "SubBracketEinwirkung_F2", "SubBracketEinwirkung_F2", 50, 0, 50, 4, true));
    row.Add(Data(f_, "SubBracketEinwirkung_F3", "SubBracketEinwirkung_F3", 100, 0, 50.006, 4, true));
    AddSub(band, y, "SubBracketEinwirkung", r, 5);
}

// Same three tables and positions as ChannelLoads, under names of their own so that FillStatik can
// switch the two groups separately. Component and field names may differ, as in the total table,
// because SetFields goes by the number at the end.
void TLayoutBuilder::BracketLoads(Band& band, double& y) const {
    // The bracket's total table names its fields like the channel's.
    auto g = LoadGroup("SubBracketLasten", "SubBracketLasten_Headline", "SubBracketLasten_M1",
                       {LoadTableSpec{"SubBracketLastpunkte", &m_.ppJITPipelineBracketLasten, false, 6.054,
                                      120.386, 150.548, 9.525, true},
                        LoadTableSpec{"SubBracketSeismicLasten", &m_.ppJITPipelineBracketSeismicLasten, false,
                                      6.054, 120.65, 150.65, 10, false},
                        LoadTableSpec{"SubBracketLastenTotal", &m_.ppJITPipelineBracketLastenTotal, true,
                                      6.054, 120.65, 150.548, 9.525, false}},
                       {FieldNames("SubBracketLastpunkte_F"), FieldNames("SubBracketSeismicLasten_F"),
                        FieldNames("SubLastenTotal_F")});
    // A line's space before the next heading: the bracket's four lines of remarks fill their
    // memo, and the short report's "Decisive proof" followed them without a gap.
    AddSub(band, y, "SubBracketLasten", g, 3);
}

// The bracket's plate with its bolts and compression zone, and its caption: printed at the end of
// the bearing-pressure chapter of the long printout, the check it shows (the chapter's row of
// the verification pipeline that the module names).
void TLayoutBuilder::BracketLoadPointsPicture(Band& chapter, double& y) const {
    auto r = SubReport("SubBracketLastpunkteGrafik");
    Band& b = r->Detail(68);
    // Keeps the picture, from 2 to 62 mm, on one page with the caption that starts at 63.
    b.keepTogether = true;
    AddPicture(f_, b, "SubBracketLastpunkte_I1", QRectF(0, 2, 167.482, 60), false);
    b.Add(RichBox(f_, "SubBracketLastpunkte_Caption", 0, 63, kWidth, 9));
    // The reference is used at once, before LongVerification adds anything more to the chapter's
    // band.
    Element& e = AddSub(chapter, y, "SubBracketLastpunkteGrafik", r, 3, true);
    const TdataModulReport* module = &m_;
    // Asked for the chapter record being printed: the picture appears where the record's ID is the
    // one the module names. Without the condition it would be repeated under each chapter. A
    // context without a source prints nothing.
    e.printCondition = [module](const report::PrintContext& c) {
        return c.source && c.source->Value(c.record, "ID").toInt() == module->LoadPointsPictureChapter();
    };
}

void TLayoutBuilder::AnchorLoads(Band& band, double& y) const {
    // Stands alone and not in a LoadGroup, so the fields are set here and AddSub is given its own
    // keepTogether; the last value of the spec is not read on this path.
    auto table = LoadTable(f_, LoadTableSpec{"SubNAnkerlasten", &m_.ppJITPipeAnkerlasten, true, 6.085, 120.65,
                                             150.548, 9.525, true});
    SetFields(*table, FieldNames("SubNAnkerlasten_F"));
    AddSub(band, y, "SubNAnkerlasten", table, 5, true);
}

// Four linked levels: chapter, sub-chapter, verification title, formula rows.
void TLayoutBuilder::LongVerification(Band& band, double& y) const {
    auto n1 = SubReport("SubNachweise", &m_.ppJITPipeNachweis1);
    Band& b1 = n1->Detail(6);
    b1.keepWithNext = true;  // a chapter heading, and below it a sub-chapter heading
    b1.Add(Data(f_, "SubNachweise_Headline", "Text", 0, 0, 160.073, 5, true));
    auto n2 = SubReport("SubNachweis2", &m_.ppJITPipeNachweis2);
    Band& b2 = n2->Detail(5);
    b2.keepWithNext = true;
    b2.Add(Data(f_, "ppDBTextN2", "Text", 0, 0, kWidth, 4.5, false));
    auto n3 = SubReport("ppSubNachweis3", &m_.ppJITPipeNachweis3);
    Band& b3 = n3->Detail(7.144);
    b3.keepTogether = true;  // the region ppRegion1
    b3.bottomOffset = 2;
    b3.Add(Data(f_, "ppDBTextN3", "Text", 10, 0, 130, 4.5, false));
    // Position and width are just the starting values: FitVerdictColumn widens the column to the
    // left before each run if the verdict's words need it, and shortens the title beside it.
    b3.Add(Data(f_, "ppDBTextN3OK", "IsOK", 150, 0, 10, 4.5, false, Alignment::Right));
    auto n4 = SubReport("ppSubNachweisDetail", &m_.ppJITPipeNachweis4);
    Band& b4 = n4->Detail(3.969);
    b4.bottomOffset = 1;
    b4.Add(Data(f_, "FuenfspaltigText_F5RTFFormel1", "RTFFormel1", 10.054, 0, 149.754, 3.969, true));
    // Shares the row with the first formula field, which spans 10.054 to 159.808. Text in both
    // stays readable only if the first ends before 35 mm, where this one starts.
    b4.Add(Data(f_, "FuenfspaltigText_F5RTFFormel2", "RTFFormel2", 35, 0, 125, 3.969, true));
    // Each nested sub-report starts at the height of the band that holds it, 7.144, 5 and 6 mm,
    // and so below that band's own heading.
    double y3 = 7.144;
    AddSub(b3, y3, "ppSubNachweisDetail", n4, 0);
    double y2 = 5;
    AddSub(b2, y2, "ppSubNachweis3", n3, 0);
    double y1 = 6;
    AddSub(b1, y1, "SubNachweis2", n2, 5);
    // Added after the sub-chapters, so that the picture closes its chapter instead of opening it.
    BracketLoadPointsPicture(b1, y1);
    AddSub(band, y, "SubNachweise", n1, 5);
}

void TLayoutBuilder::ShortVerification(Band& band, double& y) const {
    // Not in FillStatik's list of parts. BeforePrint shows it for the short report and hides it
    // again when there is no governing load position or no rail.
    auto k = SubReport("SubNachweiseKurz");
    Band& title = k->Title(7);
    title.keepWithNext = true;
    title.Add(Label(f_, "pplblMassgebendeNachweise", 0, 0, kWidth, 10, true));
    Band& kb = k->Detail(0);
    auto k1 = SubReport("ppSubNachweisKurz1", &m_.ppJITPipeNachweisKurz1);
    Band& b1 = k1->Detail(6);
    b1.keepWithNext = true;
    b1.Add(Data(f_, "ppDBMemoK1Text", "Text", 0, 0, 60.061, 4.5, false));
    b1.Add(Data(f_, "ppDBMemoK1Auslastung", "Auslastung", 60, 0, 19.579, 4.5, false, Alignment::Right));
    auto k2 = SubReport("ppSubNachweisKuirz2", &m_.ppJITPipeNachweisKurz2);
    Band& b2 = k2->Detail(6.085);
    b2.Add(Data(f_, "ppDBMemo1", "Text", 0, 0, 60, 4.5, false));
    b2.Add(Data(f_, "ppDBTextK2Auslastung", "Auslastung", 65, 0, 15, 4.5, false, Alignment::Right));
    Element formula = Data(f_, "ppSubNachweiseKurz2Formel", "RTFFormel", 85, 0, 80, 6, true);
    // The formula keeps its 6 mm inside the row of 6.085, so it does not make the row higher; the
    // name beside it still may.
    formula.stretch = false;
    b2.Add(formula);
    double y1 = 6;
    AddSub(b1, y1, "ppSubNachweisKuirz2", k2, 0);
    double ky = 0;
    AddSub(kb, ky, "ppSubNachweisKurz1", k1, 0);
    AddSub(band, y, "SubNachweiseKurz", k, 5);
}

void TLayoutBuilder::SummaryAndNotes(Band& band, double& y) const {
    // The result text sits in the title band and the notes are the records below it. This chapter
    // is the one that FillStatik leaves visible when there is no governing load position or no
    // rail.
    auto z = SubReport("SubNZusammenfassung", &m_.ppJITPipeHinweise);
    Band& t = z->Title(7);
    t.keepWithNext = true;
    t.Add(Label(f_, "pplblZusammenfassung", 0, 0, kWidth, 10, true));
    // Starts near the foot of the 7 mm band and relies on its growth to make room for the text.
    t.Add(Memo(f_, "ppMemoZusammenfassung", 0, 6.319, kWidth));
    Band& row = z->Detail(4.5);
    // The bullet beside each note is drawn as a shape, so it needs no glyph from the chosen font.
    row.Add(report::MakeShape("ppShape1", QRectF(1, 1.3, 1, 2), Element::ShapeKind::Ellipse, Qt::black));
    // Rich: a note may name a symbol with its subscript.
    row.Add(Data(f_, "ppDBMemoHinweise", "ppFieldHinweis", 5, 0, 163, 4, true));
    AddSub(band, y, "SubNZusammenfassung", z, 5);
}

}  // namespace report_layout

void TdataModulReport::BuildLayout() {
    // Replaces any earlier layout, so pointers to its elements are void from here on.
    FReportMain = std::make_unique<Report>();
    Report& main = *FReportMain;
    main.name = "ppReportMain";
    main.page.size = QSizeF(210, 297);
    // QMarginsF takes left, top, right, bottom, which is another order than the one in the
    // description at the top.
    main.page.margins = QMarginsF(22, 15, 20, 10);
    // Liberation Sans has no Chinese characters, hence the other face for lschn. The face is fixed
    // while the layout is built, so a change of language to or from Chinese takes effect only when
    // BuildLayout runs again.
    const report_layout::TLayoutBuilder build(
        *this,
        Faces{TextProvider().Languageselect() == lschn ? QString("SimSun") : QString("Liberation Sans")});
    build.PageHeader(main);
    build.PageFooter(main);
    // The detail band holds the three documents; every output run shows one.
    Band& detail = main.Detail(0);
    // Room for the three documents added below, so that appending them does not move the elements
    // already in the list.
    detail.elements.reserve(3);
    double y = 0;
    build.TenderTexts(detail, y);
    build.PartsList(detail, y);
    build.StaticsReport(detail, y);
    // Comes last because it is handed the finished tree, with each band and sub-report in place.
    IndexComponents(main);
}

// Fits the verdict column of the long verification to the words of the current language.
// BeforePrint calls it for each run. The widths are worked out from the constants and not from the
// last result, so a second run does not widen the column further and a shorter language gets the
// original width back.
void TdataModulReport::FitVerdictColumn() {
    report::Element* verdict = Component("ppDBTextN3OK");
    report::Element* title = Component("ppDBTextN3");
    if (!verdict || !title) return;
    // The column keeps its designed right edge and at least its designed width.
    constexpr double kRight = 160;
    // These values repeat the rectangles in LongVerification: the verdict spans 150 to 160 and the
    // title 10 to 140. A change there has to be made here too.
    constexpr double kDesignedWidth = 10;
    constexpr double kTitleRight = 140;  // as designed
    constexpr double kGap = 2;
    constexpr double kPadding = 1;  // the layout's rounding must not push the word onto two lines
    double width = kDesignedWidth;
    // Both words are measured, so passing and failing rows share one column width.
    for (const int id : {kTextOK, kTextNotOK})
        width =
            std::max(width, report::TextWidth(QString::fromStdString(Res(id)), verdict->style) + kPadding);
    // Only the left edge moves. A word 21 mm wide gives a width of 22 and a left edge at 160 - 22
    // = 138.
    verdict->rect = QRectF(kRight - width, verdict->rect.top(), width, verdict->rect.height());
    // The title gives way just when the gap needs it: with the verdict at 138 it ends at 136 and
    // is 126 wide, while with the verdict at 145 it keeps its 140.
    const double titleRight = std::min(kTitleRight, verdict->rect.left() - kGap);
    title->rect.setWidth(titleRight - title->rect.left());
}
