#pragma once
// The one export of a language module (libLingvoGBR.so, libLingvoUSA.so, ...).
//
// GetWRes answers the text of an id as NUL-terminated UTF-8 in constant storage that lives as
// long as the module is loaded; the caller copies it at once. An id outside the module's set
// gives an empty text, never a null pointer. It keeps no state and may be called from any thread.

#include <stdint.h>

extern "C" {
typedef const char* (*TGetWResFn)(int32_t id);
const char* GetWRes(int32_t id);
}
