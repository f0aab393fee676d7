// The common kit: two heading levels, a container that keeps its contents together, a page break
// and two vertical spacers.

#include "KitLayout.h"
#include "Kits.h"

namespace drukkor {

using layout::Label;
using layout::Memo;
using layout::Template;

// Each Template call hangs one sub-report in the kit's detail band and returns its child report,
// which is then given its bands. Fonts and component names come last, once all elements exist.
TModule_Common::TModule_Common(TModuleRegistry& registry) : TCustomPrintModule(registry) {
    report::Report& r = *FReport;
    r.name = "Common";

    report::Report& h1 = Template(r, "SubReport_H1", "ChildReport_H1");
    // The memo fills the title band exactly (4.498 mm) and stretches by default, so a long heading
    // can wrap; the H2 label below has a fixed height.
    h1.Title(4.498).Add(Memo("H1_Title", 0, 0, 168.0, 4.498, 11, true));
    h1.Detail(0);
    // An empty summary band whose offset alone makes the 2 mm gap under the heading.
    h1.Summary(0).bottomOffset = 2;

    report::Report& h2 = Template(r, "SubReport_H2", "ChildReport_H2");
    h2.Title(4.233).Add(Label("H2_Title", 0, 0, 165.0, 4.191, 10, report::Alignment::Left, true));
    h2.Detail(0);
    h2.Summary(0).bottomOffset = 1.5;

    // The final true sets keepTogether on the sub-report element; the three empty bands add no
    // height of their own.
    report::Report& container = Template(r, "SubReport_Container", "ChildReport_Container", true);
    container.Title(0);
    container.Detail(0);
    container.Summary(0);

    report::Report& pageBreak = Template(r, "SubReport_PageBreak", "ChildReport_PageBreak");
    pageBreak.Title(3.44).Add(report::MakePageBreak("PageBreak1", 0));
    pageBreak.Detail(0);
    pageBreak.Summary(0);

    // A gap per record.
    Template(r, "SubReport_M1", "ChildReport_M1").Detail(0).bottomOffset = 4;
    Template(r, "SubReport_M2", "ChildReport_M2").Detail(0).bottomOffset = 2;

    ApplyFonts();
    NameComponent("PageBreak1", "ppPageBreak1");
}

void TModule_Common::RegisterEvents() {
    const TComponent* pageBreak = FindComponent("SubReport_PageBreak");
    // Without the component, its sub-report or a title band there is nothing to attach to, so no
    // handler is registered.
    if (pageBreak == nullptr || !pageBreak->Element->subReport || !pageBreak->Element->subReport->title)
        return;
    RegisterEvent(*pageBreak->Element->subReport->title, "BeforePrint",
                  [](TCustomPrintModule&, TPrintEvent&) { /* a page break needs no heading room */ });
}

}  // namespace drukkor
