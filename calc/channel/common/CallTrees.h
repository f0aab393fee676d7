#pragma once
// The tree of one call (the call loads the position into a tree of its own, calculates it and
// saves the answer from it) and when it is freed. Nothing of the answer depends on the freeing,
// so it is kept off the caller's wait where that is cheaper:
// - a small tree (or any on one worker) goes at the end of its call;
// - a larger one is left to the next call, whose calling thread frees it a result at a time while
//   the workers sweep (its thread only waits for them then; the thread that allocates the next
//   tree takes the blocks back, so nothing contends for the allocator's locks with its writing,
//   as a thread of its own freeing beside it did);
// - a very large one (see kLargeTree) goes on a thread of its own, and the next call waits for
//   that before it builds its tree, so that no more than one very large tree is ever held.
// A tree still left when the process ends goes with the process, unfreed.

#include <cstddef>
#include <memory>

#include "PraxorParameter.h"
#include "UniversalList.h"

// The position of one call with the tree that holds it (the position goes first).
struct TCallTree {
    TUniversalList list;
    TPosition position;
};

// Where a call's tree goes at its end.
enum class TTreeDisposal {
    Now,         // freed by the ending call
    BesideNext,  // left to the next call
};

// At the start of a call: waits while a very large tree of an earlier call is being freed, and
// takes the tree an earlier call left (nullptr when none), for the call to free beside its
// workers.
std::unique_ptr<TCallTree> TakeLeftTree();

// At the end of a call, with the size of its packed answer.
void ReleaseCallTree(std::unique_ptr<TCallTree> tree, size_t answerBytes, TTreeDisposal disposal);

// Frees the last result of a left tree, or the whole tree when it has none left; answers
// whether anything of the tree is left.
bool FreeOneResult(std::unique_ptr<TCallTree>& tree);
