/*
 * Fills a position with starting inputs in a fixed sequence: reinforcement switched off, tension
 * and shear defaults, then the defaults of the load arrangement. The product mode is read from the
 * position, so it must be set beforehand, as must the channel position and load type that choose
 * the last step.
 */
#include "InputDefaults.h"

#include "BracketDefaults.h"
#include "PositionDefaults.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"

namespace {

void SetTensionDefaults(TPosition& position, const TPraxorRegistry& options) {
    const TProductMode mode = position.ProductMode();
    position.ReinforcementTension().Setfyk(YieldStrengthOf(options, mode));
    SetTensionReinforcementDefaults(position.ReinforcementTension(), mode);
}

void SetShearDefaults(TPosition& position, const TPraxorRegistry& options) {
    const TProductMode mode = position.ProductMode();
    position.ReinforcementShear().Setfyk(YieldStrengthOf(options, mode));
    SetShearReinforcementDefaults(position.ReinforcementShear(), mode);
}

// The loads of a channel loaded directly, or the bracket that carries them. A bracket position
// whose loads are not bracket loads (which the program never stores) takes none.
void SetLoadDefaults(TPosition& position) {
    const TChannelPosition where = position.Geometry().ChannelPosition();
    // Load type and channel position must both say bracket for bracket values to be set. Each
    // matching case returns, so the beam and member defaults below are skipped.
    if (position.Loads().LoadType() == ltBracket) {
        switch (where) {
            case cpTopOfSlabBracket:
                return InitBracketValues(position, TBracketShape::TopOfSlab);
            case cpFrontFaceBracket:
                return InitBracketValues(position, TBracketShape::FrontFace);
            case cpGeneralBracket:
                return InitBracketValues(position, TBracketShape::General);
            default:
                break;
        }
    }
    if (IsBracketPosition(where)) return;
    if (where == cpRippeUnten || where == cpRippeSeitlich)
        SetBeamDefaults(position.Geometry(), position.ProductMode());
    else
        SetMemberDefaults(position);
}

}  // namespace

void SetInputDefaults(TPosition& position) {
    TPraxorRegistry options;
    // The options are loaded before the tension and shear steps, since both take their yield
    // strength from them.
    options.Load();
    position.Reinforcement().SetVorhanden(false);
    SetTensionDefaults(position, options);
    SetShearDefaults(position, options);
    SetLoadDefaults(position);
}
