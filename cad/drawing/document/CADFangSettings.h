#pragma once
// What the snap and selection tool tells the drawing: the style in which a selection is shown,
// its colours and the identifiers of the selected constructions. The document owns one record;
// the tool writes it and every entity reads it while it draws.

#include <algorithm>
#include <cstdint>
#include <vector>

enum class TCADFang_Style : uint8_t {
    fsFangBold,
    fsRedAndGrey,
    fsBlinking,
    fsRed_and_Bold,
    fsBlendedAndBold
};

struct TCAD_FangSettings {
    TCADFang_Style FangStyle = TCADFang_Style::fsRedAndGrey;
    int32_t SelectionColor = 1;     // palette red
    int32_t NotSelectionColor = 9;  // palette light grey
    uint8_t SelectionColorBlendIntensity = 128;
    // Identifiers of the selected constructions in selection order.
    std::vector<int32_t> SelectedConstr;

    bool IsSelected(int32_t ConstructionID) const {
        return std::find(SelectedConstr.begin(), SelectedConstr.end(), ConstructionID) !=
               SelectedConstr.end();
    }
};
