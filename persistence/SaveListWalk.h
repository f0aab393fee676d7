#pragma once
// Walk helpers shared by the save bookkeeping files: the objects of a tree are collected first,
// so that a walk may change or remove what it visits.

#include <vector>

#include "UniSaveList.h"
#include "UniversalList.h"

// The objects of the list and of every child list, depth first, each before its children.
std::vector<TUniversalObject*> PreOrderObjects(const TUniversalList& list);

// A property's memory names its owner's type as it was when the answer reached it; the owner may
// have been given a new type id in the same answer, and a tree may already carry that one. Both.
std::vector<int32_t> OwnerTypIDs(const std::vector<RcSavedNewObjectMemory>& saved, int32_t recordedTypID);
