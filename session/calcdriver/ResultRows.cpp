/*
 * Builds the rows of the result tree, gives them their colour and works out which of them govern.
 * AddNode fills and colours a row as it is appended; MarkDecisive runs once the tree is complete,
 * because it compares rows with their parents. The decisive flag, bold type and the choice of
 * relevant proofs all rest on UtilisationsEqual, which recognises a maximum carried up from one
 * row to another.
 */
#include "ResultRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "NumberFormat.h"
#include "TextIds.h"
#include "TextProvider.h"

TResultRow* TResultRow::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)].get() : nullptr;
}

int TResultRow::Row() const {
    if (parent_ == nullptr) return 0;
    for (int i = 0; i < parent_->ChildCount(); ++i)
        if (parent_->Child(i) == this) return i;
    return 0;
}

TResultRow& TResultRow::AppendChild() {
    // Each row is allocated on its own, so references to rows stay valid while the vector grows,
    // until Clear destroys them.
    children_.push_back(std::make_unique<TResultRow>());
    children_.back()->parent_ = this;
    return *children_.back();
}

bool UtilisationsEqual(double a, double b) {
    const double smaller = std::min(std::fabs(a), std::fabs(b));
    // At 80 the tolerance is 8e-11, so 80 and 80.001 differ; when the smaller magnitude is at most
    // 1, the fixed 1e-12 applies.
    return std::fabs(a - b) <= std::max(1e-12, 1e-12 * smaller);
}

bool UtilisationIsZero(double value) { return std::fabs(value) <= 1e-12; }

TRowState StateOfUtilisation(double auslastung, int limit) {
    // 103 falls into the 105 band with limit 105 but is NotOK with limit 100. Values below -1 and
    // NaN pass none of the ranges and end as NotOK.
    if (UtilisationsEqual(auslastung, kNoUtilisation)) return TRowState::None;
    if (auslastung > kNoUtilisation && auslastung <= 100.0) return TRowState::OK;
    if (limit == 105 && auslastung > 100.0 && auslastung <= 105.0) return TRowState::Band105;
    return TRowState::NotOK;
}

TRowState StateOfStatus(TResultStatus status) {
    switch (status) {
        case rsOK_:
            return TRowState::OK;
        case rs105:
            return TRowState::Band105;
        default:
            return TRowState::NotOK;
    }
}

TResultRow& AddNode(TResultRow& parent, const std::string& bezeichnung, double auslastung,
                    const std::string& bemerkung, TNachweistyp nachweistyp, double maxAuslastung, int limit) {
    TResultRow& row = parent.AppendChild();
    row.Data.Bezeichnung = bezeichnung;
    row.Data.Auslastung = auslastung;
    row.Data.MaxAuslastung = maxAuslastung;
    row.Data.Bemerkungen = bemerkung;
    row.Data.Nachweistyp = nachweistyp;
    row.Data.State = StateOfUtilisation(auslastung, limit);
    return row;
}

void InitNodeState(double maxAuslastung, double auslastung, TErgebnisRecord& data, int limit) {
    data.State = UtilisationsEqual(maxAuslastung, kNoUtilisation) ? TRowState::None
                                                                  : StateOfUtilisation(auslastung, limit);
}

std::string Numbered(int textId, int number) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, " %d", number);
    return GetRes(textId) + suffix;
}

namespace {
void MarkBelow(TResultRow& parent, bool parentIsRow) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        TResultRow& row = *parent.Child(i);
        // Reset before descending, since the row's own children may set it again. An anchor at 60
        // below a channel at 85 is not flagged by the channel, but is flagged when one of its
        // checks also has 60.
        row.Data.Flag = TResultFlag::rfNone;
        if (parentIsRow && UtilisationsEqual(row.Data.Auslastung, parent.Data.Auslastung) &&
            !UtilisationIsZero(row.Data.Auslastung)) {
            row.Data.Flag = TResultFlag::rfMassgebend;
            parent.Data.Flag = TResultFlag::rfMassgebend;
        }
        MarkBelow(row, true);
    }
}
}  // namespace

// The root is not compared: its default utilisation of -1 would match top rows without a value and
// flag them.
void MarkDecisive(TResultRow& root) { MarkBelow(root, false); }

std::string NoResistanceReason(bool alongChannel, double resistance) {
    if (!alongChannel || resistance != 0) return "";
    return "; " + GetRes(kTextNoResistanceAlongChannel);
}

std::string UtilisationText(double auslastung) {
    // Written as a negation so that NaN also gives the blank text.
    if (!(auslastung > kNoUtilisation)) return " ";
    return FormatText("%.2f %%", {auslastung});
}

bool IsBoldRow(const TErgebnisRecord& data) {
    return UtilisationsEqual(data.Auslastung, data.MaxAuslastung) && !UtilisationIsZero(data.Auslastung);
}

bool IsRelevantProofRow(const TErgebnisRecord& data) {
    return UtilisationsEqual(data.Auslastung, data.MaxAuslastung);
}

const TResultRow* ChannelRowOf(const TResultRow& row) {
    for (const TResultRow* r = &row; r != nullptr; r = r->Parent())
        if (!r->Data.Rail.empty()) return r;
    return nullptr;
}

std::string FormatCheckEU(const std::string& actingSymbol, double acting, const std::string& unit,
                          const std::string& resistanceSymbol, double resistance) {
    const char* relation = acting <= resistance ? "\u2264" : ">";
    return FormatText("%s = %.2f %s %s %s = %.2f %s",
                      {actingSymbol, acting, unit, std::string(relation), resistanceSymbol, resistance, unit});
}
