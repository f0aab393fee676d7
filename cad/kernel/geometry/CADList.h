#pragma once
// The common base of the CAD point and vertex lists: an identity and the identity of a parent.
// Their XML forms live in the separate XML target (cad/kernel/xml), so that users of the point
// types need no XML library.

#include <cstdint>

class TCAD_List {
  public:
    TCAD_List() = default;
    TCAD_List(const TCAD_List&) = default;
    TCAD_List& operator=(const TCAD_List&) = default;
    virtual ~TCAD_List() = default;

    int32_t ID() const { return FID; }
    void SetID(int32_t Value) { FID = Value; }
    int32_t ParentID() const { return FParentID; }
    void SetParentID(int32_t Value) { FParentID = Value; }

  protected:
    int32_t FID = 0;
    int32_t FParentID = 0;
};
