#pragma once
// A main window on a recording drawing, with options and dialogs of the test's own.

#include <QApplication>
#include <memory>

#include "AnkoraMain.h"
#include "AppTestSupport.h"
#include "FakeGrafik.h"
#include "ProjectPanels.h"
#include "ZorvXPBar.h"

class MainWindowTest : public AppTest {
  protected:
    // Registered before a derived fixture's members, so that recording panels can stand in.
    MainWindowTest() { RegisterProjectPanels(); }
    void SetUp() override {
        AppTest::SetUp();
        TAnkoraMainForm::SetGrafikMaker([this] {
            auto fake = std::make_unique<FakeGrafik>(&calls_);
            grafik_ = fake.get();
            return fake;
        });
    }
    void TearDown() override {
        form_.reset();
        TAnkoraMainForm::SetGrafikMaker(nullptr);
        QApplication::processEvents();  // panels released from the event loop
        AppTest::TearDown();
    }
    TAnkoraMainForm& Form() {
        if (!form_) form_ = std::make_unique<TAnkoraMainForm>();
        return *form_;
    }
    // Lets posted roll ends and queued rebuilds run.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // A change as a panel makes it: the item, then the mark that runs the handler.
    void Change(int item) {
        Form().Project()->SetLastChangedItem(item);
        Form().Project()->SetChanged(true);
    }

    std::vector<std::string> calls_;
    FakeGrafik* grafik_ = nullptr;
    std::unique_ptr<TAnkoraMainForm> form_;
};
