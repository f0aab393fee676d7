#pragma once
// The main window with the real channel and concrete panels in their bars, for the tests that
// drive those panels through the window.

#include "ChannelConcretePanels.h"
#include "EingabeSchieneSchraube.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"

class ChannelConcreteWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterChannelAndConcretePanels();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RegisterInputPanel(TInputPanelKind::SchieneSchraube, nullptr);
        RegisterInputPanel(TInputPanelKind::Beton, nullptr);
    }
    TfrmEingabeSchieneSchraube* ChannelPanel() {
        return dynamic_cast<TfrmEingabeSchieneSchraube*>(Form().PanelOfBar(TMainBar::xpSchieneSchraube));
    }
};
