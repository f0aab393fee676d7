#pragma once
// The identifiers of the nodes that hang in a document's object tree, each with the number of
// nodes that carry it (a copy carries its source's identifier until it is given one of its own).
// The tree's levels keep it up to date as nodes come, go, move and change their identifiers, so
// that a new node's identifier is found without walking the tree: a design view asks for some
// ten thousand of them per rebuild.

#include <cstdint>
#include <unordered_map>

class TCAD_NodeIds {
  public:
    void Add(int32_t ID) {
        ++FCounts[ID];
        ++FTotal;
    }
    void Remove(int32_t ID);
    bool Contains(int32_t ID) const { return FCounts.count(ID) != 0; }
    // How many nodes carry the identifier.
    int CountOf(int32_t ID) const;
    // How many nodes are counted.
    int Total() const { return FTotal; }

  private:
    std::unordered_map<int32_t, int> FCounts;
    int FTotal = 0;
};
