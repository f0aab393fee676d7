#pragma once
// Which dimension chains a view shows. A zoom or an input bar asks for the chains of its subject;
// the result view labels its loads whatever is asked, and a view that becomes the result view, or
// stops being it, starts again from the chains of its new role.

#include "CommonTypeDefs.h"

// The chains a view shows when `asked` is asked for.
inline TShowMassketten ShownChains(TShowMassketten asked, bool resultView) {
    return resultView ? TShowMassketten{smLasten, smBeton} : asked;
}

// The chains asked for when a view takes the role of the result view (or gives it up).
inline TShowMassketten ChainsOfRole(bool resultView) {
    return resultView ? TShowMassketten{smBeton} : TShowMassketten{smLasten, smBeton, smRest};
}
