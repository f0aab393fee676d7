#pragma once
// A recorded drawing that a report replays at its own scale: the drawing of a view is recorded
// once and printed, previewed or exported without the live window.
#include <QPicture>

class TMetafile : public QPicture {};
