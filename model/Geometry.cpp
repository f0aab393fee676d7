#include "Geometry.h"

bool TGeometry::IsKonsole() const {
    switch (ChannelPosition()) {
        case cpTopOfSlabBracket:
        case cpFrontFaceBracket:
        case cpGeneralBracket:
            return true;
        default:
            return false;
    }
}
