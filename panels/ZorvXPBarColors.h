#pragma once

#include <QColor>
#include <functional>

// The colours of a collapsible bar. Every setter that changes a value reports it through OnChange.
class TZorvXPBarColors {
  public:
    TZorvXPBarColors();

    // Copies every colour except BorderColor and BodyBorderColor, through the setters.
    void Assign(const TZorvXPBarColors& source);

#define ZORV_BAR_COLOUR(Name)               \
    QColor Name() const { return f##Name; } \
    void Set##Name(const QColor& value) {   \
        if (value == f##Name) return;       \
        f##Name = value;                    \
        if (OnChange) OnChange();           \
    }
    ZORV_BAR_COLOUR(BorderColor)
    ZORV_BAR_COLOUR(CheckedColor)
    ZORV_BAR_COLOUR(FocusedColor)
    ZORV_BAR_COLOUR(CheckedFrameColor)
    ZORV_BAR_COLOUR(FocusedFrameColor)
    ZORV_BAR_COLOUR(BodyColor)
    ZORV_BAR_COLOUR(BodyBorderColor)
    ZORV_BAR_COLOUR(GradientFrom)
    ZORV_BAR_COLOUR(GradientTo)
    ZORV_BAR_COLOUR(SeparatorColor)
#undef ZORV_BAR_COLOUR

    std::function<void()> OnChange;

  private:
    QColor fBorderColor{255, 255, 255};
    QColor fCheckedColor{187, 193, 217};
    QColor fFocusedColor{176, 172, 216};
    // Kept and copied only; the Windows system highlight and hot-light colours.
    QColor fCheckedFrameColor{0, 120, 215};
    QColor fFocusedFrameColor{0, 102, 204};
    QColor fBodyColor{214, 223, 247};
    QColor fBodyBorderColor{214, 223, 247};
    QColor fGradientFrom{255, 255, 255};
    QColor fGradientTo{198, 215, 247};
    QColor fSeparatorColor{198, 215, 247};
};
