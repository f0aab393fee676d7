#pragma once
// The calls a drawing is asked for, as the recording drawings of the panel tests and the recording
// views of the graphics window tests write them down: a test compares what was recorded with
// texts made here, so that both doubles and every expectation spell a call the same way.

#include <string>

// The recorded call of HighlightConstruction(sortOrder).
inline std::string HighlightCall(int sortOrder) { return "Highlight " + std::to_string(sortOrder); }
