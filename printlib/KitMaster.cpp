// The master kit: the master report every report prints through, with its page header and
// footer, the page-number text and the kept option list.

#include <QStringList>

#include "DrukkorHost.h"
#include "KitLayout.h"
#include "Kits.h"
#include "Layout.h"
#include "QtHost.h"
#include "ReportArchive.h"
#include "UniversalList.h"

namespace drukkor {

using layout::Font;
using layout::HLine;
using layout::Label;
using layout::Memo;
using layout::Rich;
using layout::VLine;
using report::Alignment;

// Lays out the page header, the empty detail band and the page footer. Then the components get
// their final names, and only after that are the page-number texts taken out of the index, because
// Ignore is called with the new names.
TModule_Master::TModule_Master(TModuleRegistry& registry) : TCustomPrintModule(registry) {
    report::Report& r = *FReport;
    r.name = "Report";

    report::Band& header = r.PageHeader(32.808);
    header.bottomOffset = 6;
    // Starts without a picture. The frame ends at the right margin (78.052 + 89.959 = 168.011 mm),
    // and right alignment keeps a narrower logo against that edge.
    report::Element logo = report::MakeImage("Header_Logo", QRectF(78.052, 2.91, 89.959, 11.113), QImage());
    logo.alignment = Alignment::Right;
    logo.keepAspect = true;
    header.Add(std::move(logo));
    // Stands in the header despite its element name; it is renamed Header_PageNo below. Like the
    // page count it is created invisible.
    report::Element pageNo =
        report::MakeSystemText("Footer_Seite1", QRectF(14.552, 3.44, 19.844, 2.91),
                               report::SystemVariable::PageNumber, {}, Font(6), Alignment::Right);
    pageNo.visible = false;
    header.Add(std::move(pageNo));
    report::Element pageCount =
        report::MakeSystemText("Header_PageCount", QRectF(14.552, 6.35, 19.844, 2.91),
                               report::SystemVariable::PageCount, {}, Font(6), Alignment::Right);
    pageCount.visible = false;
    header.Add(std::move(pageCount));
    header.Add(HLine("LineHeader", 0, 16.933, 168.0, 0.75));
    // The one header text that stretches, as Memo does by default; the labels beside it keep their
    // 3 mm.
    header.Add(Memo("Header_Firma", 0, 19.05, 76.2, 3.0));
    header.Add(Label("Header_Bauvorhaben", 78.052, 19.05, 89.948, 3.0));
    header.Add(Label("Header_Bauteil", 78.052, 22.49, 89.948, 3.0));
    header.Add(Label("Header_Position", 78.052, 25.929, 89.948, 3.0));
    header.Add(Label("Header_Datum", 78.052, 29.294, 89.948, 3.0));

    // Receives the copies.
    r.Detail(0).bottomOffset = 4;

    report::Band& footer = r.PageFooter(9.79);
    footer.Add(HLine("Line1", 0, 0, 168.0, 0.75));
    // Four short uprights bound three footer columns: 0 to 45, 45 to 90 and 90 to 168 mm. The
    // labels are 44 mm wide to stay within the first two.
    footer.Add(VLine("Line2", 0, 0, 3.0));
    footer.Add(VLine("Line3", 45, 0, 3.0));
    footer.Add(VLine("Line4", 90, 0, 3.0));
    footer.Add(VLine("Line5", 168.0, 0, 3.0));
    footer.Add(Label("Footer_Firma1", 0, 3.44, 44, 2.8));
    footer.Add(Label("Footer_Firma2", 0, 6.276, 44, 2.8));
    footer.Add(Label("Footer_Adresse1", 45, 3.44, 44, 2.8));
    footer.Add(Label("Footer_Adresse2", 45, 6.276, 44, 2.8));
    footer.Add(Label("Footer_Version", 90, 6.276, 50, 2.8));
    // The format yields just two numbers with a space between, such as "3 12". Header_SeiteGetText
    // splits at that space, so the two must be changed together.
    report::Element seite =
        report::MakeSystemText("Footer_Seite", QRectF(154.59, 3.44, 13.42, 2.8),
                               report::SystemVariable::PageNofM, "%d %d", Font(7), Alignment::Right);
    // The handler captures this kit, so the kit has to be alive whenever its report is laid out,
    // even if someone else shares the report.
    seite.onGetText = [this](const report::PrintContext&, QString& text) { Header_SeiteGetText(text); };
    footer.Add(std::move(seite));
    // This label and the next never print themselves; they hold the words that Header_SeiteGetText
    // reads for the page text.
    report::Element wordPage = Label("Footer_LanguageSeite", 144.727, 3.44, 10, 2.8);
    wordPage.visible = false;
    footer.Add(std::move(wordPage));
    report::Element wordOf = Label("Footer_LanguageSeite1", 144.727, 6.35, 10, 2.8);
    wordOf.visible = false;
    footer.Add(std::move(wordOf));
    // Kept as designed, white: the host relies on the name not showing (it prints invisibly).
    report::Element name = Rich("Footer_Name", 89.959, 3.44, 50, 2.8);
    name.style.colour = Qt::white;
    footer.Add(std::move(name));

    ApplyFonts();
    // From here on lookups use the second name; Header_SeiteGetText finds the word label as
    // Footer_LanguageVon, so that name must match there.
    NameComponent("Footer_Seite1", "Header_PageNo");
    NameComponent("Footer_LanguageSeite1", "Footer_LanguageVon");
    NameComponent("LineHeader", "ppLineHeader");
    for (const char* line : {"Line1", "Line2", "Line3", "Line4", "Line5"})
        NameComponent(line, std::string("pp") + line);
    // Never indexed, never cleared, out of the host's reach.
    Ignore("Header_PageNo");
    Ignore("Header_PageCount");
    Ignore("Footer_Seite");
}

// Rewrites the raw page text in place: with the words "Seite" and "von", "3 12" becomes "Seite 3
// von 12". Text that is not exactly two whole numbers is left as it came.
void TModule_Master::Header_SeiteGetText(QString& text) const {
    const QStringList numbers = text.split(' ', Qt::SkipEmptyParts);
    if (numbers.size() != 2) return;
    bool pageOk = false;
    bool countOk = false;
    const int page = numbers[0].toInt(&pageOk);
    const int count = numbers[1].toInt(&countOk);
    if (!pageOk || !countOk) return;
    const TComponent* wordPage = FindComponent("Footer_LanguageSeite");
    const TComponent* wordOf = FindComponent("Footer_LanguageVon");
    // A missing label gives an empty word, so the numbers still print.
    const QString seite = wordPage ? wordPage->Element->text : QString();
    const QString von = wordOf ? wordOf->Element->text : QString();
    text = QString("%1 %2 %3 %4").arg(seite).arg(page).arg(von).arg(count);
}

int32_t TModule_Master::SetOptions(const TUniversalList* list) {
    if (list == nullptr) return -2;
    // Refused before anything looks at the first object, so nothing is reported on the way.
    if (list->Count() == 0) return -1;
    // The reader makes its own copy, so the host's list is needed only during this call.
    FOptionList.SetUniList(*list);
    return 0;
}

int32_t TModule_Master::GetReport(TMemoryStream& aStream) {
    // Layout measures text and needs a GUI application for that; without one the call ends here
    // with the stream untouched.
    if (!EnsureGuiApplication()) return DRUKKOR_NO_FONT_METRICS;
    // Layout is finished in memory before anything is written. The kit is not emptied here;
    // TModuleRegistry::GetReport does that afterwards.
    const report::Document document = report::LayoutReport(*FReport);
    WriteReportArchive(document, aStream);
    return 0;
}

}  // namespace drukkor
