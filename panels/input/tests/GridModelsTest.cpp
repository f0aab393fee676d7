// The load, seismic and bolt grids' models without a view: a cell's setData sends one edit to the
// design session, which writes it at once and refreshes and tells its observers only when the
// program's event has ended (here: when the test runs what was posted).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BracketScrewGrid.h"
#include "ChannelLoads.h"
#include "DesignSession.h"
#include "GridEditors.h"
#include "LoadGrid.h"
#include "ParameterBracket.h"
#include "SeismicLoadGridModel.h"

namespace grid_models_test {

namespace fs = std::filesystem;

namespace {

// Selects the position `Make` builds and which of the three models it hands back.
enum class TGridKind { Load, Seismic, Bolt };

// Holds one session, the three models over it and a hand-run queue in place of the event loop. The
// session is declared before the models, so it is destroyed after them and the pointers they were
// given stay valid.
class GridModelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel out of each other's
        // folder. The name of a parameterised case becomes, for example,
        // "SetDataEditsThroughTheSession-load_x".
        dir_ = fs::temp_directory_path() / ("grid-models-test-" + std::to_string(::getpid()) + "-" + [] {
                   // One folder level: a parameterised test's name holds a '/'.
                   std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
                   std::replace(name.begin(), name.end(), '/', '-');
                   return name;
               }());
        // Clears what an earlier run with the same process id may have left; a folder that does
        // not exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        session_.CreateProject("New project", 1033);
        // Queues the protocol instead of running it, so a test can look at the state between the
        // write and the refresh. Deferral and observer are set after `CreateProject`, so creating
        // the project leaves nothing in `posted_` or `heard_`.
        session_.SetDeferral([this](std::function<void()> protocol) { posted_.push_back(std::move(protocol)); });
        observer_.dataChanged = [this](int item) { heard_.push_back(item); };
        session_.AddObserver(&observer_);
    }
    void TearDown() override {
        session_.RemoveObserver(&observer_);
        fs::remove_all(dir_);
    }
    TPosition& Position() { return *session_.CurrentPosition(); }

    // The position the grid shows, and the model over it.
    QAbstractItemModel& Make(TGridKind kind, bool designLoads = true) {
        TPosition& p = Position();
        switch (kind) {
            case TGridKind::Load:
            case TGridKind::Seismic: {
                // The seismic cases need a US method, the load cases the European one, on which
                // the 99 kN limit of the refusal cases rests.
                p.Einstellungen().SetBemessungsverfahren(kind == TGridKind::Seismic ? pmUSA_metric : pmEurope);
                p.Channel().SetLaenge(300);
                p.Loads().SetLoadType(ltnonregular);
                p.Loads().SetBemessungslasten(designLoads);
                // Depends on the load type set above: the cast gives null for a list of another
                // type.
                auto* list = dynamic_cast<TLoadNonRegular*>(p.Loads().LoadList());
                while (list->Count() < 3) list->NewLoad();
                // Rows 0 to 2 get x = 50, 150 and 250, all inside the 300 channel. The refusal
                // case "same_value" relies on the 150 in row 1.
                for (int i = 0; i < 3; ++i) list->GetLoad(i)->Setx(50.0 + 100 * i);
                break;
            }
            case TGridKind::Bolt: {
                p.Channel().SetLaenge(1000);
                p.Geometry().SetChannelPosition(cpGeneralBracket);
                p.Loads().SetLoadType(ltBracket);
                TBracketScrewPositionList* bolts = p.Bracket().BracketScrewPositions();
                // Starts from an empty list so that the rows are exactly 100, 200 and 300,
                // whatever the bracket held before. `designLoads` plays no part for bolts.
                bolts->Clear();
                for (int i = 0; i < 3; ++i) bolts->NewItem()->Setx(100.0 * (i + 1));
                break;
            }
        }
        // The models are filled only now, once the position has its loads, because `ResetRows` and
        // `Fill` come after the rows they are to show.
        if (kind == TGridKind::Load) {
            load_.SetPositionSource(&session_);
            load_.SetEdits(&session_);
            load_.ResetRows();
            return load_;
        }
        if (kind == TGridKind::Seismic) {
            // No position source is set here: this model got its function for the current position
            // when it was constructed.
            seismic_.SetEdits(&session_);
            seismic_.Fill();
            return seismic_;
        }
        bolt_.SetPositionSource(&session_);
        bolt_.SetEdits(&session_);
        return bolt_;
    }
    void RunPosted() {
        std::vector<std::function<void()>> posted;
        // Swapping first keeps the loop valid if a protocol posts another one: that goes into the
        // emptied `posted_` and waits for the next call.
        posted.swap(posted_);
        for (auto& protocol : posted) protocol();
    }

    fs::path dir_;
    TDesignSession session_;
    TLoadGridModel load_;
    TSeismicLoadGridModel seismic_{[this] { return session_.CurrentPosition(); }};
    TBracketScrewModel bolt_;
    std::vector<std::function<void()>> posted_;
    TSessionObserverFunctions observer_;
    std::vector<int> heard_;
};

struct CellCase {
    const char* name;
    TGridKind kind;
    bool designLoads;
    int row, column;
    double value;
    TGridField field;  // where the value must land
    const char* shown;  // the cell's text afterwards
};

class GridModelEditTest : public GridModelsTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GridModelEditTest, SetDataEditsThroughTheSession) {
    const CellCase& c = GetParam();
    QAbstractItemModel& model = Make(c.kind, c.designLoads);
    // The same index is read again after the edit, so the test also relies on `setData` not
    // resetting the model.
    const QModelIndex cell = model.index(c.row, c.column);
    EXPECT_EQ(cell.data(kGridFieldRole).toInt(), static_cast<int>(c.field));
    EXPECT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    std::vector<int> changedRows;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&) { changedRows.push_back(from.row()); });
    // `Make` has itself altered the position; clearing the flag here means that a set flag later
    // comes from `setData`.
    session_.Project()->SetChanged(false);

    ASSERT_TRUE(model.setData(cell, c.value, Qt::EditRole));
    double stored = 0;
    // Reads the value from the position, not through the cell, using the row key that column 0
    // carries. The cell's own answer is checked separately below.
    ASSERT_TRUE(ReadGridField(Position(), model.index(c.row, 0).data(kRowDataRole).toInt(), c.field, stored));
    EXPECT_DOUBLE_EQ(stored, c.value);
    EXPECT_DOUBLE_EQ(cell.data(Qt::EditRole).toDouble(), c.value);
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString().toStdString(), c.shown);
    // The list keeps every signal, so a second `dataChanged` for the same row would fail as well
    // as one for a wrong row.
    EXPECT_EQ(changedRows, std::vector<int>{c.row});
    EXPECT_TRUE(session_.Project()->Changed());
    EXPECT_TRUE(heard_.empty());  // nothing refreshed while the caller is still running
    ASSERT_EQ(posted_.size(), 1u);
    RunPosted();
    EXPECT_EQ(heard_, std::vector<int>{ciGridCellEdited});
}

// Forces are shown with two decimals and positions with none: 12.5 gives "12.50", 280 gives "280".
// The new positions stay within their channels, 280 of 300 and 450 of 1000.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridModelEditTest,
    ::testing::Values(CellCase{"load_design_N", TGridKind::Load, true, 1, lgcN, 12.5, TGridField::Ndesign, "12.50"},
                      CellCase{"load_design_Vxd", TGridKind::Load, true, 0, lgcVxd, -2, TGridField::Vxdesign, "-2.00"},
                      CellCase{"load_characteristic_Vyq", TGridKind::Load, false, 2, lgcVyq, 3, TGridField::Vyq, "3.00"},
                      CellCase{"load_x", TGridKind::Load, true, 2, lgcX, 280, TGridField::LoadX, "280"},
                      CellCase{"seismic_NuE", TGridKind::Seismic, true, 1, 1, 4, TGridField::Nue, "4.00"},
                      CellCase{"seismic_VyuE", TGridKind::Seismic, true, 0, 3, 1.25, TGridField::Vuey, "1.25"},
                      CellCase{"bolt_x", TGridKind::Bolt, true, 1, 1, 450, TGridField::BoltX, "450"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    TGridKind kind;
    int row, column;
    // A QVariant rather than a double, so that a case can also pass text.
    QVariant value;
};

class GridModelRefusalTest : public GridModelsTest, public ::testing::WithParamInterface<RefusedCase> {};

// Refused: nothing is written, posted or marked changed.
TEST_P(GridModelRefusalTest, SendsNoEdit) {
    const RefusedCase& c = GetParam();
    QAbstractItemModel& model = Make(c.kind);
    session_.Project()->SetChanged(false);
    const QModelIndex cell = model.index(c.row, c.column);
    const QVariant before = cell.data(Qt::EditRole);
    EXPECT_FALSE(model.setData(cell, c.value, Qt::EditRole));
    EXPECT_EQ(cell.data(Qt::EditRole), before);
    EXPECT_TRUE(posted_.empty());
    EXPECT_FALSE(session_.Project()->Changed());
}

// `Make` runs with its default of design loads, which is why `lgcNq` has no field here. The bolt
// at 1200 lies past the 1000 channel: the model refuses it, whereas the bolt cell's editor
// replaces too large an entry with the channel length before writing.
INSTANTIATE_TEST_SUITE_P(
    Values, GridModelRefusalTest,
    ::testing::Values(RefusedCase{"same_value", TGridKind::Load, 1, lgcX, QVariant(150.0)},
                      RefusedCase{"above_99_kN", TGridKind::Load, 0, lgcN, QVariant(150.0)},
                      RefusedCase{"not_a_number", TGridKind::Load, 0, lgcN, QVariant(QString("ten"))},
                      RefusedCase{"column_without_field", TGridKind::Load, 0, lgcNq, QVariant(5.0)},
                      RefusedCase{"row_number_column", TGridKind::Load, 0, lgcNumber, QVariant(5.0)},
                      RefusedCase{"seismic_column_2", TGridKind::Seismic, 0, 2, QVariant(5.0)},
                      RefusedCase{"bolt_beyond_the_channel", TGridKind::Bolt, 0, 1, QVariant(1200.0)},
                      RefusedCase{"bolt_number", TGridKind::Bolt, 0, 0, QVariant(2.0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The column map gives the headers too: captions follow the field each column shows.
TEST_F(GridModelsTest, CaptionsFollowTheColumnMap) {
    Make(TGridKind::Load, false);
    EXPECT_EQ(load_.Caption(lgcNq).toStdString(), "Nq [kN]");
    EXPECT_EQ(load_.Caption(lgcVxd).toStdString(), "");
    EXPECT_EQ(load_.Caption(lgcX).toStdString(), "x [mm]");
    // The model is not reset after the switch: captions are worked out from the position when
    // asked for.
    Position().Loads().SetBemessungslasten(true);
    EXPECT_EQ(load_.Caption(lgcN).toStdString(), "Nd [kN]");
    EXPECT_EQ(load_.Caption(lgcNq).toStdString(), "");
    Make(TGridKind::Seismic);
    // The unit brings its own leading blank, since it is joined directly to the caption: "NuE" and
    // " [kN]" give "NuE [kN]".
    seismic_.SetForceUnit(" [kN]");
    EXPECT_EQ(seismic_.Caption(1).toStdString(), "NuE [kN]");
    EXPECT_EQ(seismic_.Caption(3).toStdString(), "VyuE [kN]");
    EXPECT_EQ(seismic_.Caption(2).toStdString(), "");
}

}  // namespace

}  // namespace grid_models_test
