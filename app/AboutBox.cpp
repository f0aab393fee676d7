/*
 * Builds a modal dialog of two text blocks, each with a web link beneath it, above a line with the
 * program version. The constructor only creates and lays out empty controls; LoadResourceStrings
 * fills them through the setters. Each link setter stores its address in a field as well as
 * showing it, and the click handlers open that field.
 */
#include "AboutBox.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "GetResources.h"
#include "LinkLabel.h"
#include "ProgramVersion.h"
#include "QtText.h"
#include "UrlOpener.h"

namespace {

QLabel* MakeBlockLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setMinimumWidth(239);
    // Plain text: an '&' in a maker's name shows as it is, never as a shortcut mark.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TfrmZusatzInfo::TfrmZusatzInfo(QWidget* parent) : TfrmCustomEingabeFenster(parent) {
    setObjectName("frmZusatzInfo");
    lblFirma = MakeBlockLabel(ClientPanel());
    lblFirma->setObjectName("lblFirma");
    lblZorv = MakeBlockLabel(ClientPanel());
    lblZorv->setObjectName("lblZorv");
    llblFirma = new TZorvLinkLabel(ClientPanel());
    llblFirma->setObjectName("llblFirma");
    llblZorv = new TZorvLinkLabel(ClientPanel());
    llblZorv->setObjectName("llblZorv");
    lblVersion = new QLabel(ClientPanel());
    lblVersion->setObjectName("lblVersion");
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setStyleSheet("color: maroon");

    auto* layout = new QVBoxLayout(ClientPanel());
    layout->setContentsMargins(10, 10, 10, 10);
    // Each text is paired with its own link, so the order of the pairs is the order on screen; the
    // left margin indents only the link.
    for (auto [label, link] : {std::pair{lblFirma, llblFirma}, std::pair{lblZorv, llblZorv}}) {
        layout->addWidget(label);
        link->setContentsMargins(146, 0, 0, 0);
        layout->addWidget(link);
    }
    layout->addSpacing(15);
    layout->addWidget(lblVersion);
    layout->addStretch(1);
}

void TfrmZusatzInfo::SetFirma(const QString& text) { lblFirma->setText(text + "\n\n"); }

void TfrmZusatzInfo::SetZorv(const QString& text) { lblZorv->setText(text + "\n\n"); }

void TfrmZusatzInfo::SetLinkFirma(const QString& address) {
    FLinkFirma = address;
    llblFirma->setText(address);
}

void TfrmZusatzInfo::SetLinkZorv(const QString& address) {
    FLinkZorv = address;
    llblZorv->setText(address);
}

// The handlers read the address fields at the click, so an address set after this call is still
// the one opened.
void TfrmZusatzInfo::InitEvents() {
    ShowButtonCancel(false);
    // The address as it stands: paths and queries are case-sensitive.
    connect(llblFirma, &TZorvLinkLabel::Clicked, this, [this] { OpenWebLink(QUrl(FLinkFirma)); });
    connect(llblZorv, &TZorvLinkLabel::Clicked, this, [this] { OpenWebLink(QUrl(FLinkZorv)); });
}

void TfrmZusatzInfo::LoadResourceStrings() {
    TfrmCustomEingabeFenster::LoadResourceStrings();
    FFileVersion = Res(1655) + ": " + QString::fromStdString(GetFileVersionString());
    setWindowTitle(Res(300013));
    SetFirma(Res(300014));
    QStringList zorv;
    // Five texts, 300015 to 300019, become one block with four line breaks between them.
    for (int id = 300015; id <= 300019; ++id) zorv << Res(id);
    SetZorv(zorv.join("\n"));
    SetLinkFirma(kMakerWebAddress);
    SetLinkZorv(kSoftwareHouseWebAddress);
    // The extension is read only here: a later SetVersionExt shows once this method runs again.
    lblVersion->setText(FFileVersion + " " + FFileVersionExt);
}

void TfrmZusatzInfo::UpdateVisibilities() {
    TfrmCustomEingabeFenster::UpdateVisibilities();
    // The width is fixed first, so that adjustSize fits the height to text wrapped at that width.
    setFixedWidth(404);
    adjustSize();
}

void ShowAboutBox(TProject* project, QWidget* parent) {
    TfrmZusatzInfo box(parent);
    box.Init(project, nullptr);
    box.ShowModal();
}
