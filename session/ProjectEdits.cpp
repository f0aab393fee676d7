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
