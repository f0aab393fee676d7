#include "BewehrungFlaecheEditoren.h"

#include "ChangeItems.h"
#include "ControlTag.h"
#include "PraxorParameter.h"

void TBewehrungFlaecheEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    auto* button = qobject_cast<TRadioButton*>(Sender);
    if (!button) return;
    TReinforcement& reinforcement = CurrentPosition()->Reinforcement();
    switch (Tag(button)) {
        case ciFlaecheKeine:
            reinforcement.SetVorhanden(!button->isChecked());
            break;
        case ciFlaecheNormal:
            // Millimetres: the class of 8 / 200 is normal reinforcement.
            reinforcement.SetVorhanden(button->isChecked());
            reinforcement.Setds(8);
            reinforcement.Sets(200);
            break;
        case ciFlaecheDicht:
            reinforcement.SetVorhanden(button->isChecked());
            reinforcement.Setds(12);
            reinforcement.Sets(90);
            break;
        default:
            return;
    }
    Project()->SetChanged(true);
}
