#pragma once
// What the chapters of the long verification printout share. Each chapter (tension, shear, of
// either method) is a small builder over the report context with one step per verification
// block; this base gives the steps the row sink's verification rows under their short names.
//
// The order of the printout is written here once and the methods supply only their steps: the
// chapters follow one another as PrintLongChapters says, and each chapter prints its parts as
// PrintChapter says, so that the European and the US printout cannot drift apart in their order.

#include <functional>
#include <string>
#include <vector>

#include "ReportContext.h"
#include "ReportDecisive.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"

// One part of a chapter: its sub-heading, then the governing anchor's blocks, then the governing
// load point's. A part without blocks of one kind leaves that step empty.
struct TChapterPart {
    std::string heading;
    std::function<void()> atAnchor;
    std::function<void()> atLoadPoint;
};

// A chapter: its heading, then its parts in order. The blocks of an anchor or a load point the
// verification did not find are left out; the headings are printed all the same.
inline void PrintChapter(IReportRows& rows, const std::string& title, bool hasAnchor, bool hasLoadPoint,
                         const std::vector<TChapterPart>& parts) {
    rows.AddNachweisHeadline(title);
    for (const TChapterPart& part : parts) {
        rows.AddNachweisSubHeadline(part.heading);
        if (hasAnchor && part.atAnchor) part.atAnchor();
        if (hasLoadPoint && part.atLoadPoint) part.atLoadPoint();
    }
}

// The chapters a method supplies to the long printout.
struct TLongChapters {
    std::function<void()> tension;
    std::function<void()> shear;
    std::function<void()> interaction;
};

// The long printout's verifications in the order of every method: tension, shear and interaction
// where a governing anchor or load point was found, then the bearing pressure and fatigue blocks
// (ReportSectionsLong.cpp).
void PrintLongChapters(const TReportContext& context, bool governingFound, const TLongChapters& chapters);

// The steps of a tension or shear chapter.
struct TFailureSteps {
    std::function<void()> steelAtAnchor;
    std::function<void()> steelAtLoadPoint;
    std::function<void()> concreteAtAnchor;
};

class TLongChapter {
  protected:
    // Prints `block` where its check is largest (ReportDecisive.h): while it prints, `load` and
    // `label` name the load of `list` (an anchor or a load point of the governing load position)
    // whose check (`of`, null where the load has none) has the largest utilisation among those at
    // which it counts (`counts`), the governing one on a tie, so that each failure mode's largest
    // value is on the page with its numbers. Where no load carries the check out, the block
    // prints at the governing load (its "Not decisive") when the check counts there, and nothing
    // otherwise. `captionId` labels a load by its number.
    template <class Load, class List, class Of, class Counts>
    static void AtDecisive(const Load*& load, std::string& label, int captionId, const List& list, Of of,
                           Counts counts, const std::function<void()>& block) {
        const int governing = decisive::IndexOf(list, load);
        const int largest = decisive::LargestAt<Load>(list, governing, of, counts);
        if (largest < 0 || largest == governing) {
            if (load && counts(*load)) block();
            return;
        }
        const Load* const governingLoad = load;
        const std::string governingLabel = label;
        load = dynamic_cast<const Load*>(list.Items(largest));
        label = decisive::LoadLabel(captionId, largest);
        block();
        load = governingLoad;
        label = governingLabel;
    }

    explicit TLongChapter(const TReportContext& context) : c_(context), p_(context.position) {}

    // A tension or shear chapter: steel failure at the anchor and at the load point, then concrete
    // failure at the anchor.
    void PrintFailureChapter(const std::string& title, bool hasAnchor, bool hasLoadPoint,
                             const TFailureSteps& steps) {
        PrintChapter(
            c_.rows, title, hasAnchor, hasLoadPoint,
            {{sections::Plain(sections::kTextSteelFailure), steps.steelAtAnchor, steps.steelAtLoadPoint},
             {sections::Plain(sections::kTextConcreteFailure), steps.concreteAtAnchor, {}}});
    }

    void AddNachweisHeadline(const std::string& Text) { c_.rows.AddNachweisHeadline(Text); }
    void AddNachweisSubHeadline(const std::string& Text) { c_.rows.AddNachweisSubHeadline(Text); }
    void AddNachweisText(const std::string& Text, const std::string& Suffix, bool ShowUnperformed,
                         const TNachweis* Nachweis) {
        c_.rows.AddNachweisText(Text, Suffix, ShowUnperformed, Nachweis);
    }
    void AddNachweisFormel(const std::string& Caption, const std::string& Fmt,
                           const std::vector<FormatArg>& Args, double Eta) {
        c_.rows.AddNachweisFormel(Caption, Fmt, Args, Eta);
    }
    // The utilisation row that closes every verification block.
    void AddEtaFormel(const std::string& Caption, const std::string& Fmt, double Eta) {
        AddNachweisFormel(Caption, Fmt, {Eta / 100}, Eta);
    }
    // The block of a check that only a bolt makes, under a load (`action`) that only the bolt
    // carries, when no bolt is chosen: its title and, instead of "Not decisive", why it was not
    // made. False, printing nothing, with a bolt or without such a load.
    bool NoBoltBlock(const std::string& Text, const std::string& Suffix, double action) {
        if (!c_.NoBoltCarries(action)) return false;
        AddNachweisText(Text, Suffix, true, nullptr);
        AddNachweisFormel(sections::RText(sections::kTextNoBoltChosen), "", {}, -1);
        return true;
    }

    const TReportContext& c_;
    const TPosition& p_;
};
