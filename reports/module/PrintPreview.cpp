/*
 * Builds the preview window around a TReportViewer and connects its tool bar, number edits, keys
 * and mouse wheel to it. FSource delivers a laid-out document on request: Actualize gives it to
 * the viewer, while printing and the exports each fetch their own. The viewer holds the current
 * page and zoom; its signals bring the edits and buttons up to date, and the edits pass typed
 * values back through OnExit. SetReport or SetDocumentSource has to come before Actualize, or
 * there are no pages to show. AfterShow then fills in what depends on the loaded document and the
 * printer.
 */
#include "PrintPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>

#include "FileFailureText.h"
#include "NumberFormat.h"
#include "Output.h"
#include "PraxorParameter.h"
#include "PreviewIcons.h"
#include "QtText.h"
#include "RegistryHelper.h"
#include "ReportDataModul.h"
#include "ReportViewer.h"
#include "TextProvider.h"
#include "UniErrors.h"
#include "UserDialogs.h"

namespace {

constexpr int kTextExportFailed = 29001900;
constexpr int kTextPrintFailed = 29001901;

// A number with the mask's places and the user's decimal separator.
QString LocaleNumber(const char* mask, double value) {
    QString text = Q(FormatFloat(mask, value));
    return text.replace('.', QLocale().decimalPoint());
}

}  // namespace

// FValue is the last accepted number and the text is only a view of it, so Value() never returns
// half-typed input. OnExit tells the owner that the user has finished an entry.
class TValidateEdit : public QLineEdit {
  public:
    TValidateEdit(int minimum, int maximum, int value, QWidget* parent)
        : QLineEdit(parent), FMin(minimum), FMax(maximum), FValue(value) {
        setAlignment(Qt::AlignCenter);
        ShowValue();
    }
    int Value() const { return FValue; }
    // Clamps to the range, so 2500 in an edit for 1 to 2000 becomes 2000. OnExit is not called,
    // which lets the viewer's signals update the edit without sending the value back to the
    // viewer.
    void SetValue(int value) {
        FValue = std::clamp(value, FMin, FMax);
        ShowValue();
    }
    void SetSuffix(const QString& suffix) {
        FSuffix = suffix;
        ShowValue();
    }
    std::function<void()> OnExit;

  protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        setText(QString::number(FValue));
        // Selecting waits until the event that gave the focus has been handled, because a mouse
        // click would otherwise set the caret and drop the selection.
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        // Leaving the edit takes a typed value; passing through it changes nothing (a zoom button
        // that takes the focus must not be undone by the edit it took it from).
        if (isModified()) Take();
        // Puts the suffix back and replaces text that was not a number with the last accepted
        // value.
        ShowValue();
    }
    void mousePressEvent(QMouseEvent* e) override {
        QLineEdit::mousePressEvent(e);
        selectAll();
    }
    // Without the modified flag being cleared here, leaving the edit afterwards would take the
    // same entry a second time and run OnExit again.
    void keyReleaseEvent(QKeyEvent* e) override {
        QLineEdit::keyReleaseEvent(e);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Take();
            setText(QString::number(FValue));  // also clears the modified flag
            selectAll();
        }
    }

  private:
    // Text that is no whole number keeps the old value, and a number outside the range is clamped:
    // 0 in the page edit becomes 1. OnExit runs in both cases.
    void Take() {
        bool ok = false;
        const int typed = text().trimmed().toInt(&ok);
        if (ok) FValue = std::clamp(typed, FMin, FMax);
        if (OnExit) OnExit();
    }
    // The suffix stays away while the user types, since Take could not read "100 %" as a number.
    void ShowValue() {
        if (!hasFocus())
            setText(QString::number(FValue) + FSuffix);
        else
            setText(QString::number(FValue));
    }
    int FMin, FMax, FValue;
    QString FSuffix;
};

TPrintPreviewServices DefaultPrintPreviewServices() {
    TPrintPreviewServices s;
    s.Printer = []() -> std::optional<TPrinterPage> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return std::nullopt;
        QPrinter printer(info, QPrinter::HighResolution);
        const int dpi = printer.resolution();
        if (dpi <= 0) return std::nullopt;
        // The whole sheet is measured, not just the printable area: A4 at 600 dpi gives about 4960
        // x 7016 pixels. A size or resolution of zero or less counts as no printer, because the
        // callers divide by the resolution.
        const QRect full = printer.pageLayout().fullRectPixels(dpi);
        if (full.width() <= 0 || full.height() <= 0) return std::nullopt;
        return TPrinterPage{info.printerName().toStdString(), double(full.width()), double(full.height()),
                            double(dpi), double(dpi)};
    };
    s.RTFExport = [] { return IsSupervisorRTFExport(); };
    s.Print = [](const report::Document& document) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        // The dialog stores the user's choices in the printer object, so the pages can go out only
        // after it was accepted. A cancel returns true because actPrintExecute reports every false
        // as a failed print.
        if (UserDialogs().ShowModal(dialog) != QDialog::Accepted) return true;  // cancelled: no failure
        return report::PrintDocument(document, printer);
    };
    return s;
}

TfrmPrintPreview::TfrmPrintPreview(TPrintPreviewServices services, QWidget* parent)
    : TfrmCustomEingabeFenster(parent), FServices(std::move(services)) {
    setObjectName("frmPrintPreview");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* rows = new QVBoxLayout(ClientPanel());
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    tlbMain = new QToolBar(ClientPanel());
    tlbMain->setObjectName("tlbMain");
    tlbMain->setFixedHeight(38);
    tlbMain->setIconSize(QSize(32, 32));
    tlbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The object name is the key by which Action() finds the action later. The caption stays empty
    // until LoadResourceStrings sets it, and the window owns the action as its parent.
    const auto action = [this](const char* name, TPreviewIcon icon, auto handler) {
        auto* a = new QAction(PreviewIcon(icon), QString(), this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    actPrint = action("actPrint", TPreviewIcon::Print, [this] { actPrintExecute(); });
    actPDF = action("actPDF", TPreviewIcon::Pdf, [this] { actPDFExecute(); });
    actRTF = action("actRTF", TPreviewIcon::Rtf, [this] { actRTFExecute(); });
    // The handlers of the zoom and page actions move the focus to the window, because
    // DialogKeyPress leaves the paging keys to an edit that has the focus.
    actZoomWholePage = action("actZoomWholePage", TPreviewIcon::ZoomWholePage, [this] {
        ppViewer->SetZoomSetting(zsWholePage);
        setFocus();
        UpdateZoomEdit();
    });
    actZoomPageWidth = action("actZoomPageWidth", TPreviewIcon::ZoomPageWidth, [this] {
        ppViewer->SetZoomSetting(zsPageWidth);
        setFocus();
        UpdateZoomEdit();
    });
    actZoom100Percent = action("actZoom100Percent", TPreviewIcon::Zoom100Percent, [this] {
        ppViewer->SetZoomSetting(zs100Percent);
        setFocus();
        UpdateZoomEdit();
    });
    actFirst = action("actFirst", TPreviewIcon::FirstPage, [this] {
        ppViewer->FirstPage();
        setFocus();
    });
    actPrev = action("actPrev", TPreviewIcon::PreviousPage, [this] {
        ppViewer->PriorPage();
        setFocus();
    });
    actNext = action("actNext", TPreviewIcon::NextPage, [this] {
        ppViewer->NextPage();
        setFocus();
    });
    actLast = action("actLast", TPreviewIcon::LastPage, [this] {
        ppViewer->LastPage();
        setFocus();
    });
    auto* zoomGroup = new QActionGroup(this);
    // This policy allows a state with none of the three checked, which is what edtPercentExit
    // leaves behind after a percentage was typed.
    zoomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {actZoomWholePage, actZoomPageWidth, actZoom100Percent}) {
        a->setCheckable(true);
        zoomGroup->addAction(a);
    }
    actZoomWholePage->setChecked(true);

    // The tool bar creates the button when the action is added, so its name and width can be set
    // only afterwards. UpdateNavigation finds the buttons by these names.
    const auto button = [this](QAction* a, const char* name) {
        tlbMain->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(tlbMain->widgetForAction(a))) {
            b->setObjectName(name);
            b->setFixedWidth(39);
        }
    };
    button(actPrint, "btnPrint");
    button(actPDF, "btnPDF");
    button(actRTF, "btnRTF");
    tlbMain->addSeparator();
    button(actZoomWholePage, "btnWhole");
    button(actZoomPageWidth, "btnWidth");
    button(actZoom100Percent, "btnZoom100Percent");
    auto* pnlPercent = new QWidget(tlbMain);
    pnlPercent->setObjectName("pnlPercent");
    pnlPercent->setFixedWidth(60);
    edtPercent = new TValidateEdit(1, 2000, 100, pnlPercent);
    edtPercent->setObjectName("edtPercent");
    edtPercent->SetSuffix(" %");
    (new QHBoxLayout(pnlPercent))->addWidget(edtPercent);
    pnlPercent->layout()->setContentsMargins(2, 4, 2, 4);
    tlbMain->addWidget(pnlPercent);
    tlbMain->addSeparator();
    button(actFirst, "btnFirst");
    button(actPrev, "btnPrev");
    auto* pnlPagenumber = new QWidget(tlbMain);
    pnlPagenumber->setObjectName("pnlPagenumber");
    pnlPagenumber->setFixedWidth(75);
    // The upper bound is fixed and does not follow the page count, so edtPageExit can pass on a
    // number beyond the last page.
    edtPage = new TValidateEdit(1, 1000000, 1, pnlPagenumber);
    edtPage->setObjectName("edtPage");
    (new QHBoxLayout(pnlPagenumber))->addWidget(edtPage);
    pnlPagenumber->layout()->setContentsMargins(2, 4, 2, 4);
    tlbMain->addWidget(pnlPagenumber);
    tlbMain->addSeparator();
    button(actNext, "btnNext");
    button(actLast, "btnLast");
    rows->addWidget(tlbMain);

    auto* pnlLine = new QWidget(ClientPanel());
    pnlLine->setObjectName("pnlLine");
    pnlLine->setFixedHeight(4);
    pnlLine->setAutoFillBackground(true);
    QPalette ground = pnlLine->palette();
    ground.setColor(QPalette::Window, kPreviewGround);
    pnlLine->setPalette(ground);
    rows->addWidget(pnlLine);

    auto* pnlBG = new QWidget(ClientPanel());
    pnlBG->setObjectName("pnlBG");
    pnlBG->setAutoFillBackground(true);
    pnlBG->setPalette(ground);
    auto* bg = new QVBoxLayout(pnlBG);
    bg->setContentsMargins(10, 10, 10, 10);
    ppViewer = new TReportViewer(pnlBG);
    bg->addWidget(ppViewer);
    rows->addWidget(pnlBG, 1);
    // Every page change, whether it came from a button, a key, the wheel or the edit, updates the
    // fields here. The handlers that turn pages therefore do not touch the edits themselves.
    connect(ppViewer, &TReportViewer::PageChange, this, [this] {
        edtPage->SetValue(ppViewer->AbsolutePageNo());
        edtPercent->SetValue(ppViewer->CalculatedZoom());
        UpdateNavigation();
    });
    // The zoom field shows the zoom in use from the first showing on, not only after a page turn.
    connect(ppViewer, &TReportViewer::ZoomChange, this, [this] { UpdateZoomEdit(); });
    connect(ppViewer, &TReportViewer::PrintStateChange, this, [this] {
        const Qt::CursorShape shape = ppViewer->Busy() ? Qt::WaitCursor : Qt::ArrowCursor;
        for (QWidget* w : {static_cast<QWidget*>(tlbMain), ppViewer->viewport(), ButtonPanel()})
            w->setCursor(shape);
        // Setting the pointer to where it already is makes the new cursor shape appear without the
        // user moving the mouse.
        QCursor::setPos(QCursor::pos());
    });

    lblDruckerInfo = new QLabel(ButtonPanel());
    lblDruckerInfo->setObjectName("lblDruckerInfo");
    lblDruckerInfo->setContentsMargins(10, 0, 0, 0);
    // Index 0 puts the printer text in front of the buttons that are already in the panel.
    if (auto* bar = qobject_cast<QHBoxLayout*>(ButtonPanel()->layout())) bar->insertWidget(0, lblDruckerInfo);
}

// The filter is removed while this object is still whole, so no application event can reach a
// half-destroyed window. If InitEvents never ran, the call does nothing.
TfrmPrintPreview::~TfrmPrintPreview() { qApp->removeEventFilter(this); }

// Both lookups return null for a name that does not exist, so callers have to check the result.
QAction* TfrmPrintPreview::Action(const char* name) const { return findChild<QAction*>(name); }
QToolButton* TfrmPrintPreview::Button(const char* name) const { return findChild<QToolButton*>(name); }
QLineEdit* TfrmPrintPreview::PercentEdit() const { return edtPercent; }
QLineEdit* TfrmPrintPreview::PageEdit() const { return edtPage; }

// The base class receives the address of the member FPosition, so the position is put in before
// the base Init runs. Only pointers to the project and the position are passed on here.
void TfrmPrintPreview::Init(TProject& project, TPosition& position) {
    FProjectRef = &project;
    FPosition.Set(&position);
    TfrmCustomEingabe::Init(&project, &FPosition);
}

void TfrmPrintPreview::SetReport(IReportModule& module) {
    // Only a TdataModulReport can be bound; for another module FSource stays as it was. The lambda
    // keeps a plain pointer and calls Run at every output, so the module must live as long as the
    // preview can still print or export.
    if (auto* report = dynamic_cast<TdataModulReport*>(&module)) FSource = [report] { return report->Run(); };
}

void TfrmPrintPreview::InitEvents() {
    TfrmCustomEingabeFenster::InitEvents();
    FPapierformat = "A4";
    resize(900, 700);
    setMinimumSize(600, 400);
    // The window sees every key and wheel turn before its controls do.
    qApp->installEventFilter(this);
    ShowButtonOK(false);
    edtPercent->OnExit = [this] { edtPercentExit(); };
    edtPage->OnExit = [this] { edtPageExit(); };
    // A service without an RTFExport function counts as switched off. Hiding the action also hides
    // its tool button.
    const bool rtf = FServices.RTFExport && FServices.RTFExport();
    actRTF->setVisible(rtf);
}

void TfrmPrintPreview::LoadResourceStrings() {
    TfrmCustomEingabeFenster::LoadResourceStrings();
    setWindowTitle(Q(GetRes(1159)));
    const std::pair<QAction*, int> hints[] = {{actPrint, 1254},
                                              {actPDF, 1255},
                                              {actZoomWholePage, 1256},
                                              {actZoomPageWidth, 1257},
                                              {actZoom100Percent, 1258},
                                              {actFirst, 1259},
                                              {actPrev, 1260},
                                              {actNext, 1261},
                                              {actLast, 1262}};
    // The tool bar shows icons only, so the user reads these texts as tool tips.
    for (const auto& [a, id] : hints) {
        a->setToolTip(Q(GetRes(id)));
        a->setText(Q(GetRes(id)));
    }
    ButtonCancel()->setText(Q(GetRes(1434)));
}

void TfrmPrintPreview::Actualize() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The override cursor is a stack and needs exactly one restore for each set. The destructor
    // does it also when FSource throws.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (FSource) {
        ppViewer->SetDocument(FSource());
        ppViewer->FirstPage();
        ppViewer->SetDocument(FSource());
        ppViewer->FirstPage();
    }
    UpdateNavigation();
}

// The order matters at the end: UpdatePrinterInfo prints FPapierformat, so GetPaperName has to run
// first. The page suffix, such as " / 12", is set here because the document has been loaded by
// then.
void TfrmPrintPreview::AfterShow() {
    TfrmCustomEingabeFenster::AfterShow();
    CheckZoomAction();
    UpdateZoomEdit();
    edtPage->SetSuffix(QString(" / %1").arg(ppViewer->PageCount()));
    FPapierformat = GetPaperName();
    UpdatePrinterInfo();
}

// setChecked does not emit triggered, so matching the buttons to the viewer does not run the zoom
// handlers again. With a typed percentage none of the three matches and all are unchecked.
void TfrmPrintPreview::CheckZoomAction() {
    actZoomWholePage->setChecked(ppViewer->ZoomSetting() == zsWholePage);
    actZoomPageWidth->setChecked(ppViewer->ZoomSetting() == zsPageWidth);
    actZoom100Percent->setChecked(ppViewer->ZoomSetting() == zs100Percent);
}

// On page 1 of 3 the two backward buttons are off and the two forward ones on; with a single page
// all four are off. The buttons are switched, not the actions behind them.
void TfrmPrintPreview::UpdateNavigation() {
    const int page = ppViewer->AbsolutePageNo();
    const int count = ppViewer->PageCount();
    for (const char* name : {"btnFirst", "btnPrev"})
        if (QToolButton* b = Button(name)) b->setEnabled(page >= 2);
    for (const char* name : {"btnNext", "btnLast"})
        if (QToolButton* b = Button(name)) b->setEnabled(page < count);
}

void TfrmPrintPreview::UpdateZoomEdit() { edtPercent->SetValue(ppViewer->CalculatedZoom()); }

std::string TfrmPrintPreview::GetPaperName() const {
    if (!FServices.Printer) return "A4";
    const std::optional<TPrinterPage> printer = FServices.Printer();
    if (!printer || printer->DpiX <= 0 || printer->DpiY <= 0) return "A4";
    // Pixels become whole millimetres: 5100 x 6600 at 600 dpi is 8.5 x 11 inches, or 215.9 x 279.4
    // mm, which rounds to 216 x 279 and gives "Letter". Rounding absorbs small differences between
    // drivers. Other sizes give "A4", as does a missing printer.
    const long width = std::lround(printer->WidthPx / printer->DpiX * 25.4);
    const long height = std::lround(printer->HeightPx / printer->DpiY * 25.4);
    return width == 216 && height == 279 ? "Letter" : "A4";
}

void TfrmPrintPreview::UpdatePrinterInfo() {
    // The printer is asked anew at each call, and the label is emptied when there is none, so it
    // cannot keep showing an earlier printer.
    const std::optional<TPrinterPage> printer = FServices.Printer ? FServices.Printer() : std::nullopt;
    if (!printer || printer->DpiX <= 0 || printer->DpiY <= 0) {
        lblDruckerInfo->setText(QString());
        return;
    }
    const double widthIn = printer->WidthPx / printer->DpiX;
    const double heightIn = printer->HeightPx / printer->DpiY;
    // Without a current position the sizes are metric. A sheet 4960 pixels wide at 600 dpi reads
    // 8.3 in inches and 210 in millimetres; the unit is written once, after the height.
    const bool imperial = CurrentPosition() && CurrentPosition()->ProductMode() == pmUSA_imperial;
    const QString width = imperial ? LocaleNumber("0.#", widthIn) : LocaleNumber("0.#", widthIn * 25.4);
    const QString height =
        imperial ? LocaleNumber("0.#", heightIn) + " in" : LocaleNumber("0.#", heightIn * 25.4) + " mm";
    // All values go into one arg call, so a percent sign in the printer's name is not taken for a
    // placeholder.
    lblDruckerInfo->setText(
        QString("%1: %2 (%3: %4 x %5; %6)")
            .arg(Q(GetRes(1752)), Q(printer->Name), Q(GetRes(1753)), width, height, Q(FPapierformat)));
}

// A key of 0 means "handled": the base class may set it, and this method sets it after acting on a
// key. The caller reads the result from the same variable.
void TfrmPrintPreview::DialogKeyPress(int& key) {
    TfrmCustomEingabeFenster::DialogKeyPress(key);
    if (key == 0) return;
    // While an edit has the focus, Home, End and the arrows belong to its text.
    if (edtPage->hasFocus() || edtPercent->hasFocus()) return;
    QScrollBar* bar = ppViewer->verticalScrollBar();
    switch (key) {
        case Qt::Key_PageUp:
            ppViewer->PriorPage();
            break;
        case Qt::Key_PageDown:
            ppViewer->NextPage();
            break;
        case Qt::Key_End:
            ppViewer->LastPage();
            break;
        case Qt::Key_Home:
            ppViewer->FirstPage();
            break;
        // Left and Right scroll vertically, just like Up and Down. The scroll bar itself limits
        // the value at both ends.
        case Qt::Key_Left:
        case Qt::Key_Up:
            bar->setValue(bar->value() - bar->singleStep());
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            bar->setValue(bar->value() + bar->singleStep());
            break;
        default:
            return;
    }
    key = 0;
}

// A whole page has nothing to scroll, so each turn changes the page. Otherwise the view moves ten
// steps, and the page turns once less than a step remains. With step 20 and maximum 1000, a turn
// at 880 goes to 1000 (1080 is cut off by the bar), and the next one opens the following page at
// its top.
void TfrmPrintPreview::FormMouseWheelDown() {
    QScrollBar* bar = ppViewer->verticalScrollBar();
    if (ppViewer->ZoomSetting() == zsWholePage) {
        ppViewer->NextPage();
    } else if (bar->singleStep() + bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 10 * bar->singleStep());
    } else if (ppViewer->AbsolutePageNo() < ppViewer->PageCount()) {
        ppViewer->NextPage();
        bar->setValue(0);
    }
}

// The page turns back only from the very top of the current one, and the bar then goes to the end
// of the page before, so that reading upwards continues where that page stops.
void TfrmPrintPreview::FormMouseWheelUp() {
    QScrollBar* bar = ppViewer->verticalScrollBar();
    if (ppViewer->ZoomSetting() == zsWholePage) {
        ppViewer->PriorPage();
    } else if (bar->value() > 0) {
        bar->setValue(bar->value() - 10 * bar->singleStep());
    } else if (ppViewer->AbsolutePageNo() > 1) {
        ppViewer->PriorPage();
        bar->setValue(bar->maximum());
    }
}

// Runs as the percent edit's OnExit. A typed percentage replaces the three fixed settings, so
// their buttons are released; the field is then read back from the viewer and shows the zoom
// really in use.
void TfrmPrintPreview::edtPercentExit() {
    ppViewer->SetZoomPercentage(edtPercent->Value());
    for (QAction* a : {actZoomWholePage, actZoomPageWidth, actZoom100Percent}) a->setChecked(false);
    UpdateZoomEdit();
}

void TfrmPrintPreview::edtPageExit() { ppViewer->GotoPage(edtPage->Value()); }

bool TfrmPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs opened from the preview are windows of their own, so their keys and wheel turns pass
    // through untouched, as do events for objects that are not widgets.
    if (!widget || widget->window() != this || !isVisible()) return false;
    if (event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        DialogKeyPress(key);
        // A handled key stops here; other keys travel on to the control they were meant for.
        return key == 0;
    }
    if (event->type() == QEvent::Wheel) {
        // A negative delta means the wheel was turned towards the user. A purely sideways turn has
        // delta 0 and is swallowed without moving anything.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta < 0) FormMouseWheelDown();
        if (delta > 0) FormMouseWheelUp();
        return true;  // handled, also when it did nothing
    }
    return false;
}

void TfrmPrintPreview::SetBusyCursor(bool busy) { ppViewer->SetBusy(busy); }

// The report is laid out before the print dialog opens, and the busy cursor goes off in between so
// that the dialog is not used under a wait cursor.
void TfrmPrintPreview::actPrintExecute() {
    if (!FSource || !FServices.Print) return;
    bool printed = false;
    try {
        SetBusyCursor(true);
        const report::Document document = FSource();
        SetBusyCursor(false);
        printed = FServices.Print(document);
    } catch (const std::exception& e) {
        qWarning("Printing failed: %s", e.what());
    }
    // Needed again for the case that FSource threw before the first reset. After an exception
    // printed is still false, so the user gets the message as well as the log entry.
    SetBusyCursor(false);
    if (!printed) UserDialogs().MessageDlg(GetRes(kTextPrintFailed), TMsgDlgType::mtError, mbOK);
}

void TfrmPrintPreview::actPDFExecute() { Export(true); }
void TfrmPrintPreview::actRTFExecute() { Export(false); }

void TfrmPrintPreview::Export(bool pdf) {
    // The window is hidden while the file chooser is open and shown again however the export ends.
    hide();
    // The destructor covers the early return after a cancelled choice and an exception that leaves
    // the method. On the normal path the window is already visible again and this second show
    // changes nothing.
    struct ShowAgain {
        TfrmPrintPreview* form;
        ~ShowAgain() { form->show(); }
    } showAgain{this};
    const char* extension = pdf ? "pdf" : "rtf";
    const std::vector<TFileTypeFilter> filters = {{pdf ? "PDF" : "RTF", pdf ? "*.pdf" : "*.rtf"}};
    const std::optional<TSaveFileChoice> choice =
        UserDialogs().ChooseSaveFileTyped(GetRes(pdf ? 1255 : 1159), std::string(), filters, 1, extension);
    if (!choice || choice->FileName.empty()) return;
    std::string path = choice->FileName;
    // The extension is added only when the name has none: "report" becomes "report.pdf", while
    // "report.txt" stays as typed.
    if (std::filesystem::path(path).extension().empty()) path += std::string(".") + extension;
    bool written = false;
    int writeError = 0;
    try {
        SetBusyCursor(true);
        // Without a source an empty document goes to the writer.
        const report::Document document = FSource ? FSource() : report::Document();
        QString error;
        written = pdf ? report::WritePdf(document, Q(path), &error, &writeError)
                      : report::WriteRtf(document, Q(path), &error, &writeError);
        // The writer's own error text goes to the log only; the user's message is built below from
        // the path and the error code.
        if (!written) qWarning("Export to %s failed: %s", path.c_str(), qPrintable(error));
    } catch (const std::exception& e) {
        qWarning("Export to %s failed: %s", path.c_str(), e.what());
    }
    SetBusyCursor(false);
    show();  // the reason is given over the window, not over an empty screen
    if (!written) {
        // The file system's reason (a full disk, no permission ...) when the file itself failed.
        std::string message = FormatText(GetRes(kTextExportFailed), {path});
        // The code stays 0 when the failure came from an exception, for example out of the report
        // run, and the message then names just the path.
        if (writeError != 0) message += "\n" + WriteErrorReason(writeError);
        UserDialogs().MessageDlg(message, TMsgDlgType::mtError, mbOK);
    }
}
