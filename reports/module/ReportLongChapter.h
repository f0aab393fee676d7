#pragma once
// What the chapters of the long verification printout share. Each chapter (tension, shear, of
// either method) is a small builder over the report context with one step per verification
// block; this base gives the steps the row sink's verification rows under their short names.

#include <functional>
#include <string>
#include <vector>

#include "ReportContext.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"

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
