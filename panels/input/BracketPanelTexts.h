#pragma once
// Texts of the language modules that the bracket panels share with the direct-load panel.

#include "TextIds.h"
