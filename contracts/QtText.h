#pragma once
// Our texts (UTF-8 in std::string, from the language modules and the model) as Qt's strings, for
// every view that shows them.

#include <QString>
#include <string>

#include "GetResources.h"

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// The text of a language id in the interface language.
inline QString Res(int id) { return Q(GetRes(id)); }
