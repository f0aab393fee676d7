#pragma once
// Walk helpers shared by the save bookkeeping files: the objects of a tree are collected first,
// so that a walk may change or remove what it visits.

#include <vector>

#include "UniversalList.h"

// The objects of the list and of every child list, depth first, each before its children.
std::vector<TUniversalObject*> PreOrderObjects(const TUniversalList& list);
