#pragma once
// The options dialog: the default yield strength of reinforcement for the current design method,
// additional concrete grades, screen tips, utilisation up to 105 % and bolts on request. The
// controls edit a working copy of the options; OK (after the question) writes it to the options
// store and the yield strengths into every position of the project.

#include <memory>
#include <string>
#include <vector>

#include "CustomEditoren.h"
#include "CustomEingabeFenster.h"
#include "PraxorRegistryOptions.h"

class QLabel;
class TCheckBox;
class TJvComboBox;
class TZorvLinkLabel;
class TProject;

// The yield strengths the list offers in a design method, and their unit.
struct TYieldStrengthChoices {
    std::vector<int> values;
    std::string unit;
    bool editable = false;  // free typing (Europe only)
};
TYieldStrengthChoices YieldStrengthChoices(TProductMode mode);

// Restore defaults: the yield strength of `mode` and the four switches; the other modes' values stay.
void RestoreOptionDefaults(TPraxorRegistry& options, TProductMode mode);
// Every position, in list order, gets in its three reinforcement parts the default yield strength
// of its own design method: a value in N/mm² never lands in a position that works in psi. A part
// that holds that value already is left as it is.
void ApplyYieldStrengthToProject(TProject& project, const TPraxorRegistry& options);

class TOptionenEditoren : public TCustomEditoren {
  public:
    explicit TOptionenEditoren(TProject* aProject) : TCustomEditoren(aProject) {}

    TPraxorRegistry& Registry() { return FRegistry; }
    void SetRegistry(const TPraxorRegistry& value) { FRegistry = value; }

    void Init_chkBetonsorten(TCheckBox* box);
    void Init_chkHintsAnzeigen(TCheckBox* box);
    void Init_chkAuslastung105(TCheckBox* box);
    void Init_chkLagerware(TCheckBox* box);
    void Init_cbStreckgrenzeZug(TJvComboBox* box);

    void CheckBoxClick(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void ComboBoxExit(QObject* Sender) override;

  private:
    TProductMode Mode() const;
    static void SelectValue(TJvComboBox* box, int value, const std::string& unit);
    TPraxorRegistry FRegistry;
};

class TfrmEingabeEinstellungen : public TfrmCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmEingabeEinstellungen(QWidget* parent = nullptr);
    ~TfrmEingabeEinstellungen() override;

    void InitEvents() override;
    void InitEditoren() override;
    void FreeEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int) override {}
    void ButtonOKClick() override;

    // The restore-defaults link.
    void LoadDefaults();

    TOptionenEditoren* Editoren() const { return FEditoren.get(); }
    TJvComboBox* StreckgrenzeBox() const { return cbStreckgrenze; }
    TCheckBox* BetonsortenBox() const { return chkBetonsorten; }
    TCheckBox* HintsBox() const { return chkHintsAnzeigen; }
    TCheckBox* Auslastung105Box() const { return chkAuslastung105; }
    TCheckBox* LagerwareBox() const { return chkLagerware; }
    TZorvLinkLabel* LoadDefaultsLink() const { return lblLoadDefaults; }

  private:
    std::unique_ptr<TOptionenEditoren> FEditoren;
    TPraxorRegistry FRegistry;
    QLabel* lblStandardwerte;
    QLabel* lblStreckgrenze;
    TJvComboBox* cbStreckgrenze;
    TCheckBox* chkBetonsorten;
    TCheckBox* chkHintsAnzeigen;
    TCheckBox* chkAuslastung105;
    TCheckBox* chkLagerware;
    TZorvLinkLabel* lblLoadDefaults;
};

// Opens the dialog modally for the project and its current position, as the options command does;
// true when it was closed with OK.
bool ShowSettingsDialog(TProject* project, const ICurrentPosition* position, QWidget* parent = nullptr);
