#pragma once
// The about box: who made the program, who wrote it, and the program's version.

#include <QString>

#include "CustomEingabeFenster.h"

class QLabel;
class TZorvLinkLabel;

// The two web addresses of the about box. Fixed here rather than taken from the text tables, so
// that no translated text can decide what the browser is asked to open.
inline constexpr const char* kMakerWebAddress = "https://www.vandrek.example/";
inline constexpr const char* kSoftwareHouseWebAddress = "https://www.zorv.example/";

class TfrmZusatzInfo : public TfrmCustomEingabeFenster {
    Q_OBJECT
  public:
    explicit TfrmZusatzInfo(QWidget* parent = nullptr);

    void SetFirma(const QString& text);
    void SetZorv(const QString& text);
    void SetLinkFirma(const QString& address);
    void SetLinkZorv(const QString& address);
    QString VersionExt() const { return FFileVersionExt; }
    void SetVersionExt(const QString& value) { FFileVersionExt = value; }

    void InitEvents() override;
    void LoadResourceStrings() override;
    void UpdateVisibilities() override;
    void NotifyChange(int) override {}

    QLabel* FirmaLabel() const { return lblFirma; }
    QLabel* ZorvLabel() const { return lblZorv; }
    QLabel* VersionLabel() const { return lblVersion; }
    TZorvLinkLabel* FirmaLink() const { return llblFirma; }
    TZorvLinkLabel* ZorvLink() const { return llblZorv; }

  private:
    QLabel* lblFirma;
    QLabel* lblZorv;
    QLabel* lblVersion;
    TZorvLinkLabel* llblFirma;
    TZorvLinkLabel* llblZorv;
    QString FLinkFirma;
    QString FLinkZorv;
    QString FFileVersion;
    QString FFileVersionExt;
};

// Opens the about box modally for the project (no position), as the info command does.
void ShowAboutBox(TProject* project, QWidget* parent = nullptr);
