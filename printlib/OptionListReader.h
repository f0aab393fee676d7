#pragma once
// Keeps the option list the host sends to the master kit: a one-level copy, replaced by every
// assignment. Nothing in the library reads the options yet; they are kept for the kits.

#include <memory>

class TUniversalList;
class TUniversalObject;

namespace drukkor {

class TOptionListReader {
  public:
    TOptionListReader();
    ~TOptionListReader();
    TOptionListReader(const TOptionListReader&) = delete;
    TOptionListReader& operator=(const TOptionListReader&) = delete;

    // Copies the list's first-level objects with their properties (children are not copied).
    void SetUniList(const TUniversalList& list);
    // None before the first assignment.
    const TUniversalList* UniList() const { return FUniList.get(); }
    // The current options object: the copy's first object, none when the copy is empty.
    const TUniversalObject* UniObject() const { return FUniObject; }

  private:
    std::unique_ptr<TUniversalList> FUniList;
    TUniversalObject* FUniObject = nullptr;
};

}  // namespace drukkor
