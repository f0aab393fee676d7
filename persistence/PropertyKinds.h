#pragma once
// The property kinds: the kind-to-class creation the list factories use, the kind names for
// messages, and (through the two headers below) the scalar value classes in both forms.

#include <cstdint>
#include <memory>
#include <string>

#include "PropertyObject.h"
#include "UniTypes.h"

// Creates the long class of a kind with its defaults; the fixed-length text kinds get their
// count. Returns nullptr for every kind that has no class here: 24 to 26 never have one, 31 is
// refused by the list factories, and the compound kinds (image 18, table 19, choose 20, stream 21,
// error 22, graphic link 23, multi-list 30) are created by their own module once it exists.
std::unique_ptr<TPropertyObject> CreateLongPropertyOfKind(TPropertyKind kind, int32_t id, const std::string& name,
                                                          TUniversalObject* parent);
// Creates the short class of a kind (one TPr_CharN_Short for kinds 1 to 7) with the source
// property's ID (0 without one); nullptr for the same kinds as above.
std::unique_ptr<TPropertyObject_Short> CreateShortPropertyOfKind(TPropertyKind kind, TCustomPropertyObject* source,
                                                                 TUniversalObject* parent);

// "pkText" ... "pkWideString"; 30 is "pkMultiList" and 26 is empty (messages rely on both).
std::string PropertyKindName(TPropertyKind kind);
// Maximal length of the fixed-length text kinds 1 to 7; 0 for every other kind.
int CharCountOfKind(TPropertyKind kind);
