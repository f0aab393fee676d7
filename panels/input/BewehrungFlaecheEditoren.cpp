#include "BewehrungFlaecheEditoren.h"

#include "ChangeItems.h"
#include "ControlTag.h"
#include "PraxorParameter.h"

namespace {
// The three choices: their item and the bars (diameter and spacing in mm) each stands for; no
// reinforcement keeps the bars stored.
struct TSurfaceChoice {
    int item;
    bool present;
    double ds;
    double s;
};
constexpr TSurfaceChoice kChoices[] = {
    {ciFlaecheKeine, false, 0, 0},
    // Millimetres: the class of 8 / 200 is normal reinforcement.
    {ciFlaecheNormal, true, 8, 200},
    {ciFlaecheDicht, true, 12, 90},
};
}  // namespace

void TBewehrungFlaecheEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    auto* button = qobject_cast<TRadioButton*>(Sender);
    if (!button) return;
    const int tag = Tag(button);
    for (const TSurfaceChoice& choice : kChoices) {
        if (choice.item != tag) continue;
        // A button that went off reports the opposite of its choice's presence.
        const bool present = button->isChecked() == choice.present;
        Apply({tag, [choice, present](TPosition& position) {
                   TReinforcement& reinforcement = position.Reinforcement();
                   reinforcement.SetVorhanden(present);
                   if (!choice.present) return;
                   reinforcement.Setds(choice.ds);
                   reinforcement.Sets(choice.s);
               }});
        return;
    }
}
