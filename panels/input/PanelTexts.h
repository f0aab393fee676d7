#pragma once
// The panels' captions and hints: a text of the language modules by its number.

#include <QString>

#include "GetResources.h"

inline QString Text(int id) { return QString::fromStdString(GetRes(id)); }
