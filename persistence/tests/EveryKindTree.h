/*
 * Fills a list with one root object, its properties and one child. For most kinds the long
 * property is made first and then handed to the short list's NewItem, so the short value belongs
 * to that definition. The casts to the concrete kinds are used unchecked, so NewItem has to return
 * the class that matches the kind it is given.
 */
#pragma once
// A small tree whose objects carry every property kind in both forms (the error kind only long),
// with values that differ from the defaults.

#include "PropertyKinds.h"
#include "PropertyKindsCompound.h"
#include "PropertyKindsLinks.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "RowPropertyList.h"
#include "UniversalList.h"

// The root takes id -1 and the child added last takes -2; the choice property below uses the same
// two numbers.
inline void FillEveryKind(TUniversalList& list) {
    TUniversalObject* root = list.NewItem(-1, 0, 7, "Wurzel");
    TPropertyList* props = root->PreparePropertyList();
    TPropertyList_Short* values = root->PreparePropertyListShort();

    auto* image = dynamic_cast<TPr_Image*>(props->NewItem(1, "Bild", pkImage));
    TUniPicture picture;
    picture.GraphicFormat = gfJpeg;
    picture.Bytes = {0xFF, 0xD8, 0xFF, 0xE0};
    image->SetValue_Image(&picture);
    dynamic_cast<TPr_Image_Short*>(values->NewItem(image, pkImage))->SetValue_Image(&picture);

    auto* stream = dynamic_cast<TPr_Stream*>(props->NewItem(2, "Daten", pkStream));
    TMemoryStream bytes(std::vector<uint8_t>{1, 2, 3});
    stream->SetValue_Stream(&bytes);
    dynamic_cast<TPr_Stream_Short*>(values->NewItem(stream, pkStream))->SetValue_Stream(&bytes);

    auto* multi = dynamic_cast<TPr_MultiList*>(props->NewItem(3, "Listen", pkMultilist));
    multi->PrepareUniList()->NewItem(-5, 0, 2, "Innen");
    multi->PrepareIntegerList()->NewItem(4);
    multi->PrepareIntegerList2D(2)->NewItem();
    multi->PrepareDoubleList()->NewItem(0.25);
    multi->PrepareDoubleList2D(3)->NewItem();
    multi->PrepareIntegerDoubleList()->NewItem(1, 1.5);
    // The short form fills only its integer list, with 9 where the long form has 4, so the two
    // cannot be mistaken for each other.
    dynamic_cast<TPr_MultiList_Short*>(values->NewItem(multi, pkMultilist))->PrepareIntegerList()->NewItem(9);

    auto* choice = dynamic_cast<TPr_Choose*>(props->NewItem(4, "Wahl", pkChoose));
    choice->SetChooseObjectID(-1);
    // The default is -2 while the short value is -1, so a value that fell back to its default
    // would show.
    choice->SetDefaultValueID(-2);
    dynamic_cast<TPr_Choose_Short*>(values->NewItem(choice, pkChoose))->SetValueID(-1);

    auto* link = dynamic_cast<TPr_GraphicLink*>(props->NewItem(5, "", pkGraphicLink));
    link->SetZeichnungsID(8);
    link->SetConstructionID(80);
    link->SetPriority(2);
    auto* shortLink = dynamic_cast<TPr_GraphicLink_Short*>(values->NewItem(link, pkGraphicLink));
    shortLink->SetZeichnungsID(8);
    // Construction 81 here against 80 in the long form tells the two links apart, although both
    // share the drawing number 8.
    shortLink->SetConstructionID(81);

    // The text is UTF-8 written as hex escapes. An escape runs on over any following hex digit;
    // here it ends at the h.
    props->NewError(17, 2, "Rechnung", 1, 3, "kurz", "ausf\xC3\xBChrlich");

    auto* table = dynamic_cast<TPr_Table*>(props->NewItem(6, "Tabelle", pkTable));
    // The columns come before the rows because a new row is expected to hold one value per column:
    // item 0 is the text, item 1 the double.
    table->HeaderRow()->NewItem(61, "Name", pkText);
    table->HeaderRow()->NewItem(62, "Wert", pkDouble);
    table->ColWidths().NewItem(90);
    table->ColSortIndexes().NewItem(1);
    auto* rows = dynamic_cast<TPr_Table_Short*>(values->NewItem(table, pkTable));
    // Gives the rows "rot" with 0.5 and "grün" with 1.5, so both columns differ from row to row.
    for (int i = 0; i < 2; ++i) {
        TRowPropertyList_Short* row = rows->NewRow_WithDefaultValues(-1);
        dynamic_cast<TPr_Text_Short*>(row->GetItem(0))->SetValue_Text(i == 0 ? "rot" : "gr\xC3\xBCn");
        dynamic_cast<TPr_Double_Short*>(row->GetItem(1))->SetValue_Double(i + 0.5);
    }
    root->PrepareChildList()->NewItem(-2, 0, 7, "Kind");
}
