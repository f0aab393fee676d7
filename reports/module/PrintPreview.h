#pragma once
// The print preview: a modal window in which the user pages through a finished report, zooms it,
// prints it and exports it to PDF (and to RTF where the supervisor switch allows). It is a dialog of
// the panel framework with the OK button hidden and Cancel captioned "Close".
//
// Every output (preview, print, PDF, RTF) runs the report module again, so the pages always follow
// the model. An export hides the window while the file chooser is open and shows it again on every
// path; a failed export says so and leaves a file already there untouched (files are written to a
// temporary file and renamed).

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "CustomEingabeFenster.h"
#include "PageModel.h"
#include "ReportHandOff.h"

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class TReportViewer;

// What the preview learns of the current printer: its name and the physical page in device pixels
// with the device's resolution.
struct TPrinterPage {
    std::string Name;
    double WidthPx = 0, HeightPx = 0;
    double DpiX = 0, DpiY = 0;
};

// The outside services of the preview; tests replace them.
struct TPrintPreviewServices {
    // The current printer, or nothing when there is none or it cannot be asked.
    std::function<std::optional<TPrinterPage>()> Printer;
    // The supervisor switch that offers the RTF export.
    std::function<bool()> RTFExport;
    // Prints the pages (dialog and printer set-up included); false when printing failed.
    std::function<bool(const report::Document&)> Print;
};
// The program's services: Qt's printer list, the options store, Qt's print dialog.
TPrintPreviewServices DefaultPrintPreviewServices();

// A whole-number edit with a display suffix (" %", " / 12"): the suffix shows while the edit has no
// focus; it selects its whole text when it gets the focus or is clicked, and releasing Enter takes
// the value at once.
class TValidateEdit;

class TfrmPrintPreview : public TfrmCustomEingabeFenster, public IPrintPreview {
    Q_OBJECT
  public:
    explicit TfrmPrintPreview(TPrintPreviewServices services = DefaultPrintPreviewServices(),
                              QWidget* parent = nullptr);
    ~TfrmPrintPreview() override;

    // IPrintPreview
    void Init(TProject& project, TPosition& position) override;
    void SetReport(IReportModule& module) override;
    void Actualize() override;
    void ShowModal() override { TfrmCustomEingabeFenster::ShowModal(); }

    // The pages come from this source at every output run (SetReport binds the module's run).
    void SetDocumentSource(std::function<report::Document()> source) { FSource = std::move(source); }

    void InitEvents() override;
    void LoadResourceStrings() override;
    void NotifyChange(int) override {}
    void AfterShow() override;
    void DialogKeyPress(int& key) override;

    // Steps and handlers, public for the tests.
    void UpdateNavigation();
    void UpdateZoomEdit();
    void UpdatePrinterInfo();
    std::string GetPaperName() const;
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void actPrintExecute();
    void actPDFExecute();
    void actRTFExecute();
    void edtPercentExit();
    void edtPageExit();

    TReportViewer* Viewer() const { return ppViewer; }
    QAction* Action(const char* name) const;
    QToolButton* Button(const char* name) const;
    QLineEdit* PercentEdit() const;
    QLineEdit* PageEdit() const;
    QLabel* PrinterLabel() const { return lblDruckerInfo; }
    const std::string& Papierformat() const { return FPapierformat; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Export(bool pdf);
    void SetBusyCursor(bool busy);
    void CheckZoomAction();

    TPrintPreviewServices FServices;
    std::function<report::Document()> FSource;
    std::string FPapierformat = "A4";
    TProject* FProjectRef = nullptr;
    // The position handed over for this report; the preview's panel base reads it from here.
    TFixedPosition FPosition;

    QToolBar* tlbMain = nullptr;
    TReportViewer* ppViewer = nullptr;
    QLabel* lblDruckerInfo = nullptr;
    TValidateEdit* edtPercent = nullptr;
    TValidateEdit* edtPage = nullptr;
    QAction* actPrint = nullptr;
    QAction* actPDF = nullptr;
    QAction* actRTF = nullptr;
    QAction* actZoomWholePage = nullptr;
    QAction* actZoomPageWidth = nullptr;
    QAction* actZoom100Percent = nullptr;
    QAction* actFirst = nullptr;
    QAction* actPrev = nullptr;
    QAction* actNext = nullptr;
    QAction* actLast = nullptr;
};
