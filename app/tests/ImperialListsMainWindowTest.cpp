// The channel panel's length list in US imperial, over the catalogue the program ships: every
// length it offers is one the catalogue holds, named and carried as the catalogue look-up matches
// it, so that choosing it never answers that no channel has that length.
#include "ChannelConcreteTestSupport.h"
#include "EingabeSchieneSchraube.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "PraxorDB.h"
#include "TextProvider.h"

namespace imperial_lists_main_window_test {

namespace {

class ImperialLengthList : public ChannelConcreteWindowTest {
  protected:
    TfrmEingabeSchieneSchraube* Panel() { return ChannelPanel(); }
    // A choice as the user makes it; the change protocol runs once the choice's event has ended.
    void Pick(TJvComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
        Settle();
    }
};

TEST_F(ImperialLengthList, OffersOnlyLengthsTheCatalogueHoldsForTheChosenChannel) {
    TAnkoraMainForm& form = Form();
    dialogs_.answers = {mrYes};
    form.Action("actSetBemessungsverfahrenUSA_imperial")->trigger();
    ASSERT_EQ(form.CurrentPosition()->ProductMode(), pmUSA_imperial);
    ASSERT_NE(Panel(), nullptr);
    TJvComboBox* channels = Panel()->cbSchiene;
    const int vh = channels->findText("VH 49/30", Qt::MatchStartsWith);
    ASSERT_GE(vh, 0);
    Pick(channels, vh);
    const TDBRail* rail = form.RailsList()->GetRailByGUID(form.CurrentPosition()->Channel().Typ());
    ASSERT_NE(rail, nullptr);

    // 170 mm is 6.8 in to the catalogue: the list says so rather than "7 in".
    std::vector<TDBRailsLength*> rows;
    form.RailsLengthList()->GetRailLengthsForRail(rail->ID(), &rows);
    ASSERT_FALSE(rows.empty());
    TJvComboBox* lengths = Panel()->cbLaenge;
    ASSERT_EQ(lengths->count(), int(rows.size()));
    EXPECT_NE(lengths->findText("6.8 in"), -1);
    EXPECT_NE(lengths->findText("242.8 in"), -1);
    for (int i = 0; i < lengths->count(); ++i) {
        Pick(Panel()->cbLaenge, i);
        const double chosen = form.CurrentPosition()->Channel().Laenge();
        EXPECT_NE(form.RailsLengthList()->GetRaillength(rail->ID(), chosen, pmUSA_imperial), nullptr)
            << Panel()->cbLaenge->itemText(i).toStdString();
        EXPECT_EQ(Panel()->cbLaenge->currentIndex(), i);
    }
}

}  // namespace

}  // namespace imperial_lists_main_window_test
