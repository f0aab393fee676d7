/*
 * Sets up one project position with catalogue data, binds a report module to it, and turns report
 * output back into plain strings that tests can compare. The fixture constructor fills the
 * position first and binds the module last. Load positions are added afterwards through a separate
 * call that does not bind again. The two text readers use no fixture state.
 */
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

#include "CommonFolders.h"
#include "TextLayout.h"

TReportCatalogue::TReportCatalogue() {
    // EXPECT rather than ASSERT, because a constructor cannot use the fatal form: a failed load
    // marks the test as failed, yet construction goes on.
    EXPECT_TRUE(rails.Initialize(GetDataDir() + kRailsFileName));
    EXPECT_TRUE(lengths.Initialize(GetDataDir() + kRailsLengthFileName));
    EXPECT_TRUE(screws.Initialize(GetDataDir() + kScrewsFileName));
}

TReportFixture::TReportFixture(TProductMode mode) {
    position = project.Positions().NewPosition();
    position->Einstellungen().SetBemessungsverfahren(mode);
    position->Channel().SetTyp(kReportRailGUID);
    position->Channel().SetChannelLength(clUser);
    position->Channel().SetLaenge(mode == pmUSA_imperial ? 40 : 1000);
    position->Channel().SetUserAnkeranzahl(true);
    position->Channel().SetAnkeranzahl(4);
    position->SetNumber("P1");
    module = std::make_unique<TdataModulReport>();
    Update();
}

void TReportFixture::Update() {
    // The module gets addresses of fixture members. It is declared after them, so it is destroyed
    // while they still exist.
    module->UpdateReport(project, *position, &catalogue.rails, &catalogue.screws, &catalogue.lengths);
    module->SetLimit(100);
}

TCustomLaststellung* TReportFixture::AddLoadPosition(int anchors, int loads) {
    TResult* result = position->Results().NewResult();
    result->SetRailGUID(position->Channel().Typ());
    // Both US modes take the US classes. The casts give the two branches of each conditional a
    // common pointer type.
    const bool europe = position->ProductMode() == pmEurope;
    TCustomLaststellung* ls =
        europe ? static_cast<TCustomLaststellung*>(result->Laststellungslist().NewLaststellungEU())
               : static_cast<TCustomLaststellung*>(result->Laststellungslist().NewLaststellungUS());
    for (int i = 0; i < anchors; ++i) {
        TCustomAnchorLoad* a = europe ? static_cast<TCustomAnchorLoad*>(ls->Ankerlasten().NewDesignlastEU())
                                      : static_cast<TCustomAnchorLoad*>(ls->Ankerlasten().NewDesignlastUS());
        // With the default three anchors, x is 100, 300, 500 and Nd is 1, 2, 3, so each anchor can
        // be told apart by its values.
        a->Setx(100.0 + 200.0 * i);
        a->SetNd(1.0 + i);
    }
    for (int i = 0; i < loads; ++i) {
        TCustomDesignLoad* d =
            europe ? static_cast<TCustomDesignLoad*>(ls->Bemessungslasten().NewDesignlastEU())
                   : static_cast<TCustomDesignLoad*>(ls->Bemessungslasten().NewDesignlastUS());
        d->Setx(500.0 + 100.0 * i);
        d->SetNd(10.0);
    }
    return ls;
}

std::string PlainOf(const std::string& rtf) {
    std::string out;
    const auto paragraphs = report::ParseRichText(QString::fromStdString(rtf), report::TextStyle{});
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        // The break goes before each paragraph but the first, so the result has no trailing
        // newline of its own.
        if (p) out += "\n";
        for (const report::RichSpan& span : paragraphs[p].spans)
            out += span.tab ? "\t" : span.text.toStdString();
    }
    return out;
}

std::string DocumentText(const report::Document& document) {
    std::string out;
    for (const report::Page& page : document.pages) {
        for (const report::PageItem& item : page.items) {
            if (item.kind != report::PageItem::Kind::Text) continue;
            // Runs are joined without a separator, so text split by formatting still matches as
            // one string; each text item ends with a newline, even an empty one.
            for (const report::TextRun& run : item.runs) out += run.text.toStdString();
            out += "\n";
        }
    }
    return out;
}
