#pragma once
// What the chapters of the long verification printout share. Each chapter (tension, shear, of
// either method) is a small builder over the report context with one step per verification
// block; this base gives the steps the row sink's verification rows under their short names.

#include <string>
#include <vector>

#include "ReportContext.h"

class TLongChapter {
  protected:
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

    const TReportContext& c_;
    const TPosition& p_;
};
