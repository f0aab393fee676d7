#pragma once
// The editor object of the surface reinforcement panel: three radio buttons that stand for no,
// normal (8 mm bars at 200 mm) and dense (12 mm bars at 90 mm) reinforcement.

#include "CustomEditoren.h"

class TBewehrungFlaecheEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;

    void RadioButtonClick(QObject* Sender) override;
};
