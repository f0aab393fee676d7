#pragma once
// The results overview's bolt choice: three dependent lists (diameter, finish and grade,
// length) of the bolts that suit the current channel, the channel and bolt with their state
// colours and availability, and the hints. Every change writes the chosen bolt into the position
// and has the host calculate the current channel with it.

#include <QFrame>
#include <functional>
#include <string>

#include "BoltChoice.h"
#include "CurrentPosition.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

class TBoltChoicePanel : public QFrame {
    Q_OBJECT
  public:
    struct THost {
        // Where the chosen bolt goes (the program: its session, which records the choice);
        // unbound, it is written into the position.
        std::function<void(const std::string& guid)> chooseBolt;
        std::function<bool(int32_t index)> startCalc;
        std::function<void(bool enabled)> enableControls;
        std::function<void(const std::string& text)> error;
        std::function<int()> limit;
    };

    explicit TBoltChoicePanel(QWidget* parent = nullptr);

    void SetHost(THost host) { FHost = std::move(host); }
    void SetCatalogues(const TOverviewCatalogues& catalogues) { FCatalogues = catalogues; }
    // The panel works on the source's current position.
    void SetPositionSource(const ICurrentPosition* source) { FPositionSource = source; }
    TPosition* CurrentPosition() const { return FPositionSource ? FPositionSource->CurrentPosition() : nullptr; }
    // The label at the bottom of the dialog that carries the corrosion hint.
    void SetCorrosionLabel(QLabel* label) { FCorrosion = label; }

    // Entering the bolt view: labels, lists from the current bolt, hints, and the calculation.
    void Enter();
    // A list changed (10001 diameter, 10003 grade, 10002 length).
    void BoltChoiceChange(int tag);
    // The end of the calculation with the chosen bolt.
    void CalcReady(int32_t code, const std::string& message);

    QComboBox* Diameters() const { return cbxErgebnisDurchmesser; }
    QComboBox* Grades() const { return cbxErgebnisGuete; }
    QComboBox* Lengths() const { return cbxErgebnisLaenge; }
    QLabel* ChannelLabel() const { return lblErgebnisSchieneAnzeige; }
    QLabel* BoltLabel() const { return lblErgebnisSchraubeAnzeige; }
    QLabel* AvailabilityLabel() const { return lblVerfuegbarkeitAnzeige; }
    QPlainTextEdit* HintBox() const { return redtHinweis; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TBoltChoiceContext Context() const;
    void FillDiameters(double currentDiameter);
    void FillGrades(const std::string& preferred);
    void FillLengths(double currentLength);
    double SelectedLength() const;
    void WriteChosenBolt();
    void ShowChannelLabel();
    void ShowBoltLabel();
    void ColourBoltLabel();
    void ShowAvailability();
    void ShowStainlessHint();
    void ShowLongitudinalHint();
    void CalcChosenBolt();
    static void Colour(QLabel* label, TResultStatus status);

    THost FHost;
    TOverviewCatalogues FCatalogues;
    const ICurrentPosition* FPositionSource = nullptr;
    QLabel* FCorrosion = nullptr;
    TLengthChoice FLengths;
    bool FFilling = false;
    QComboBox* cbxErgebnisDurchmesser;
    QComboBox* cbxErgebnisGuete;
    QComboBox* cbxErgebnisLaenge;
    QLabel* lblErgebnisSchieneAnzeige;
    QLabel* lblErgebnisSchraubeAnzeige;
    QLabel* lblVerfuegbarkeitAnzeige;
    QPlainTextEdit* redtHinweis;
};
