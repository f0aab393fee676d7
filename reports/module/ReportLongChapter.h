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
    // Prints `block` where its check is decisive. While it prints, `load` and `label` name the
    // governing load of `list` (an anchor or a load point); when that one does not carry out the
    // check (`of`) and another load of the list does, they name the one with the largest
    // utilisation instead (the first on a tie), so that a check made elsewhere is printed with
    // its numbers rather than called "Not decisive". `captionId` labels a load by its number.
    template <class Load, class List, class Of>
    static void AtDecisive(const Load*& load, std::string& label, int captionId, const List& list, Of of,
                           const std::function<void()>& block) {
        const Load* decisive = nullptr;
        int index = -1;
        if (load && !of(*load).NachweisGefuehrt()) {
            for (int i = 0; i < list.Count(); ++i) {
                const auto* other = dynamic_cast<const Load*>(list.Items(i));
                if (!other || !of(*other).NachweisGefuehrt()) continue;
                if (!decisive || of(*other).Eta() > of(*decisive).Eta()) {
                    decisive = other;
                    index = i;
                }
            }
        }
        if (!decisive) {
            block();
            return;
        }
        const Load* const governing = load;
        const std::string governingLabel = label;
        load = decisive;
        label = " (" + FormatText(GetRes(captionId), {static_cast<long long>(index) + 1}) + ")";
        block();
        load = governing;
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
        if (c_.HasBolt() || !(action > 0)) return false;
        AddNachweisText(Text, Suffix, true, nullptr);
        AddNachweisFormel(sections::RText(sections::kTextNoBoltChosen), "", {}, -1);
        return true;
    }

    const TReportContext& c_;
    const TPosition& p_;
};
