#pragma once
// The rows of the results overview's tree, without any window: what each row says, how it is
// coloured, which rows govern. The tree view only shows these rows.

#include <memory>
#include <string>
#include <vector>

#include "PraxorTypeDefs.h"

// The colour class of a row; the view maps it to a colour.
enum class TRowState { None, OK, Band105, NotOK };

enum class TResultFlag { rfNone, rfMassgebend };

// Utilisation of a row without a value.
inline constexpr double kNoUtilisation = -1.0;

struct TErgebnisRecord {
    std::string Bezeichnung;
    std::string Ankertyp;
    double Auslastung = kNoUtilisation;
    double MaxAuslastung = 0.0;  // the maximum of the channel the row belongs to
    std::string Bemerkungen;
    TRowState State = TRowState::None;
    std::string Rail;  // channel rows only
    bool IsPlausibel = false;
    TResultFlag Flag = TResultFlag::rfNone;
    TNachweistyp Nachweistyp = nwNone;
};

class TResultRow {
  public:
    TErgebnisRecord Data;

    TResultRow* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    TResultRow* Child(int index) const;
    // Position among the parent's children; 0 for a row without parent.
    int Row() const;
    TResultRow& AppendChild();
    void Clear() { children_.clear(); }

  private:
    TResultRow* parent_ = nullptr;
    std::vector<std::unique_ptr<TResultRow>> children_;
};

// Equal within max(1e-12, 1e-12 x the smaller magnitude).
bool UtilisationsEqual(double a, double b);
bool UtilisationIsZero(double value);

// The colour class of a utilisation against the admissible limit (100 or 105): no value ->
// None; up to 100 OK; above 100 up to 105 the 105 band, only while the limit is 105; else NotOK.
TRowState StateOfUtilisation(double auslastung, int limit);
TRowState StateOfStatus(TResultStatus status);

// Appends a row under `parent` with its colour from `auslastung`.
TResultRow& AddNode(TResultRow& parent, const std::string& bezeichnung, double auslastung,
                    const std::string& bemerkung, TNachweistyp nachweistyp, double maxAuslastung, int limit);
// The colour of an existing row from its own utilisation; "no value" is judged on `maxAuslastung`.
void InitNodeState(double maxAuslastung, double auslastung, TErgebnisRecord& data, int limit);

// Every row below `root`: rfMassgebend on a row whose non-zero utilisation equals its parent
// row's, and on that parent; rfNone elsewhere. `root` itself is the invisible top.
void MarkDecisive(TResultRow& root);

// Column texts.
// "<text> n": the name of a numbered row (an anchor, a load point).
std::string Numbered(int textId, int number);
std::string UtilisationText(double auslastung);  // "%.2f %" above -1, else " "
// What a row's formula text adds when the check along the channel has no resistance: the
// catalogue gives none for the channel and bolt, which is why the check fails. Empty otherwise.
std::string NoResistanceReason(bool alongChannel, double resistance);
// Bold: the row carries the channel maximum, and it is not zero.
bool IsBoldRow(const TErgebnisRecord& data);
// "Show relevant proofs": a row is expanded exactly when it carries the channel maximum.
bool IsRelevantProofRow(const TErgebnisRecord& data);

// The channel row a row belongs to (itself, or the first ancestor with a channel GUID); null
// when none, as for a channel missing from the catalogue.
const TResultRow* ChannelRowOf(const TResultRow& row);

// The European formula text: "%s = %.2f %s ≤ %s = %.2f %s", or ">" when acting exceeds
// resistance. `unit` is "kN" or "Nm".
std::string FormatCheckEU(const std::string& actingSymbol, double acting, const std::string& unit,
                          const std::string& resistanceSymbol, double resistance);
