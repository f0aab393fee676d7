#pragma once
// Every input control carries a numeric tag, the parameter id of the change protocol.

#include <QObject>
#include <QVariant>

inline int Tag(const QObject* control) { return control ? control->property("Tag").toInt() : 0; }
inline void SetTag(QObject* control, int tag) { control->setProperty("Tag", tag); }
