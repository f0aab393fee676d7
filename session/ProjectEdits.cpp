/*
 * Packs each change to the project as an edit that holds copies of its arguments and touches the
 * project only when it is run. Positions are therefore looked up by index at that moment, and an
 * index that yields no position changes nothing. AddPosition is the exception and writes at once.
 */
#include "ProjectEdits.h"

#include "PraxorParameter.h"

TProjectEdit ProjectNameEdit(int item, const std::string& name) {
    return {item, [name](TProject& p) { p.SetBauvorhaben(name); }};
}

TProjectEdit MemberEdit(const std::string& member) {
    return {ciBauteil, [member](TProject& p) { p.SetBauteil(member); }};
}

TProjectEdit PositionNumberEdit(int positionIndex, const std::string& number) {
    return {ciPositionEdited, [positionIndex, number](TProject& p) {
                if (TPosition* position = p.Positions().Position(positionIndex)) position->SetNumber(number);
            }};
}

TProjectEdit PieceCountEdit(int positionIndex, int count) {
    return {ciPositionEdited, [positionIndex, count](TProject& p) {
                if (TPosition* position = p.Positions().Position(positionIndex)) position->SetAnzahl(count);
            }};
}

TProjectEdit PositionMovedEdit(int from, int to) {
    return {ciPositionEdited, [from, to](TProject& p) { p.Positions().Move(from, to); }};
}

TPosition* AddPosition(TProject& project, const TPosition* source, const std::string& name, int languageId) {
    TPositions& positions = project.Positions();
    TPosition* position = source ? positions.CopyPosition(*source) : positions.NewPosition();
    if (!position) return nullptr;
    position->SetNumber(name);
    // A copy leaves here, so it keeps the source's language and inputs and is not initialised
    // again.
    if (source) return position;
    position->Einstellungen().SetLanguageID(languageId);
    position->InitPosition();  // so that the defaults follow the language
    return position;
}
