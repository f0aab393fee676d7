/*
 * Creates, binds and fills the screen tips of the input panels and loads their pictures by
 * resource name. BindScreenTip has to come before FillScreenTip, which looks up the associate to
 * switch its hint.
 */
#include "PanelScreenTips.h"

#include "PictureResources.h"

TScreenTipsPopup* NewScreenTip(QObject* panel, const char* name, bool showFooter) {
    auto* popup = new TScreenTipsPopup(panel);
    popup->setObjectName(name);
    popup->ShowFooter = showFooter;
    return popup;
}

void BindScreenTip(TScreenTipsPopup* popup, TScreenTipsManager* manager, QWidget* associate) {
    popup->SetManager(manager);
    popup->SetAssociate(associate);
}

void FillScreenTip(TScreenTipsPopup* popup, const QString& header, const QStringList& lines,
                   const QPixmap& picture, bool shown) {
    popup->Visible = false;
    popup->Header = header;
    popup->Description = lines;
    popup->Picture = picture;
    // The switch acts on the associated control, so a tip that is not shown is still filled.
    SetShowHint(popup->Associate(), shown);
}

QPixmap BitmapPicture(const QString& name) {
    QPixmap picture;
    LoadBitmapResource(name, picture);
    return picture;
}

QPixmap PngPicture(const QString& name) {
    QPixmap picture;
    LoadPngResource(name, picture);
    return picture;
}
