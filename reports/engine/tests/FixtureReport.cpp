/*
 * Builds a report whose content depends only on the record count, so equal counts give equal
 * content. The two row sources are filled and linked first, then the bands are set up over them,
 * in millimetres. The master source feeds the detail band, and a sub-report in that band prints
 * the detail rows of the current master record. Report and sub-report point into the sources, so
 * all of them live in the one returned object.
 */
#include "FixtureReport.h"

#include <QPainter>

#include "Rtf.h"

namespace {

QString FromU16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QImage FixturePicture() {
    QImage image(300, 150, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(10, 10, 280, 130);
    painter.setPen(QPen(QColor(0, 0, 200), 5));
    painter.drawLine(20, 120, 280, 30);
    painter.fillRect(40, 90, 30, 30, QColor(200, 0, 0));
    return image;
}

}  // namespace

std::unique_ptr<FixtureReport> MakeFixtureReport(int records) {
    using namespace report;  // not at file scope: the batch's later sources keep their own names
    auto fixture = std::make_unique<FixtureReport>();
    for (int r = 0; r < records; ++r) {
        fixture->rows.AddRecord(
            {{"ID", r + 1}, {"Name", QString("Position %1").arg(r + 1)}, {"Load", 12.5 + r * 0.25}});
        for (int d = 0; d < 3; ++d) {
            // Master repeats the ID of the record just added: r = 1 gives ID 2 and the anchors
            // 2.1, 2.2 and 2.3.
            fixture->details.AddRecord({{"Master", r + 1},
                                        {"Anchor", QString("Anchor %1.%2").arg(r + 1).arg(d + 1)},
                                        {"Eta", 40.0 + d * 12.345}});
        }
    }
    fixture->details.SetMaster(&fixture->rows);

    Report& report = fixture->report;
    report.name = "Fixture report";
    report.source = &fixture->rows;
    TextStyle bold;
    bold.bold = true;
    bold.sizePt = 12;

    Band& header = report.PageHeader(12);
    header.Add(MakeLabel("HeaderTitle", QRectF(0, 0, 120, 6), "Ankorade fixture report", bold));
    header.Add(MakeLine("HeaderRule", QRectF(0, 9, 185, 0), Element::LineDirection::Horizontal, 0.3));

    Band& footer = report.PageFooter(10);
    footer.Add(MakeLine("FooterRule", QRectF(0, 1, 185, 0), Element::LineDirection::Horizontal, 0.2));
    footer.Add(MakeSystemText("PageNumber", QRectF(105, 3, 80, 5), SystemVariable::PageNofM, "Page %d of %d",
                              {}, Alignment::Right));
    TRTF rtf;
    footer.Add(MakeRichText("ProductLine", QRectF(0, 3, 100, 5),
                            FromU16(rtf.UnicodeText(u"Anchor channel design" + TRTF::Super(u"\u00AE"), 13))));

    Band& title = report.Title(60);
    const std::u16string formula = u"N" + TRTF::Sub(u"Rd,s,a") + u" = N" + TRTF::Sub(u"Rk,s,a") +
                                   u" / \u03B3" + TRTF::Sub(u"Ms,sa") + u" = 35.00 kN / 1.80 = 19.44 kN" +
                                   TRTF::LineBreak() + TRTF::Bold(u"Steel failure") + TRTF::Point() +
                                   TRTF::Italic(u"x") + TRTF::SuperSub(u"2", u"k") + u" \u2264 1";
    title.Add(MakeRichText("Formula", QRectF(0, 0, 185, 10), FromU16(rtf.UnicodeText(formula, 20))));
    // The picture is 300 by 150 pixels, the same 2:1 as this 90 by 45 mm box, so it fills the box
    // without distortion.
    title.Add(MakeImage("Picture", QRectF(0, 15, 90, 45), FixturePicture()));
    title.Add(MakeShape("PictureFrame", QRectF(95, 15, 90, 45), Element::ShapeKind::Rectangle,
                        QColor(230, 230, 250)));

    Band& detail = report.Detail(17);
    detail.keepTogether = true;  // a position with its anchors is never torn apart
    // The nullptr fills the source argument, which has to be written here to reach the style after
    // it.
    detail.Add(MakeDataText("Name", QRectF(0, 1, 80, 5), "Name", nullptr, bold));
    Element load = MakeDataText("Load", QRectF(90, 1, 50, 5), "Load");
    // Load starts at 12.5 and grows by 0.25 a record, so the third record prints 13.00 kN.
    load.format = "%.2f kN";
    load.alignment = Alignment::Right;
    detail.Add(load);

    auto sub = std::make_shared<Report>();
    sub->source = &fixture->details;
    Band& subDetail = sub->Detail(5);
    subDetail.Add(MakeDataText("Anchor", QRectF(5, 0, 60, 5), "Anchor"));
    Element eta = MakeDataText("Eta", QRectF(70, 0, 40, 5), "Eta");
    // The doubled percent sign prints one: the third anchor, 40 + 2 * 12.345, reads 64.69 %.
    eta.format = "%.2f %%";
    subDetail.Add(eta);
    // Designed 5 mm high, but three rows of 5 mm take 15 mm. The extra 10 mm push the rule below
    // from 14 to 24 mm.
    detail.Add(MakeSubReport("Anchors", QRectF(0, 7, 185, 5), sub));
    detail.Add(MakeLine("DetailRule", QRectF(0, 14, 185, 0), Element::LineDirection::Horizontal, 0.1));

    Band& summary = report.Summary(12);
    summary.Add(MakeMemo("Closing", QRectF(0, 2, 185, 5), "End of the fixture report.\nAll values in kN."));
    return fixture;
}
