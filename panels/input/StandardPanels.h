#pragma once
// Registers the maker of every input panel the program has, so that the main window's bars get
// their real panels. Called once at start-up, before the main window is built.
void RegisterStandardInputPanels();
