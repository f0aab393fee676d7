#pragma once
// What the tables of layouts, model spaces and paper spaces share: the record attributes under
// which the persistence framework keeps a table, the change event that a table forwards from its
// entries, and the name comparison of those tables.

#include <cstdint>
#include <functional>
#include <string>

// Raised with the object that changed.
using TCADNotifyEvent = std::function<void(void* Sender)>;

struct TCAD_TableAttributes {
    int32_t UniObjectID = 0;
    int32_t SecurityValue = 2147483647;
    int32_t SortOrder = 0;
    int16_t UpdateNr = 0;
    double LastUpdate = 0.0;
    uint8_t Serverinfo = 0;
    uint8_t StatusDef = 0;  // bit 3 changed, bit 4 deleted

    bool Status_Changed() const { return (StatusDef & 8) != 0; }
    void SetStatus_Changed(bool on) { StatusDef = on ? (StatusDef | 8) : (StatusDef & ~8); }
    bool Status_Deleted() const { return (StatusDef & 16) != 0; }
    void SetStatus_Deleted(bool on) { StatusDef = on ? (StatusDef | 16) : (StatusDef & ~16); }
};

// The stream and save events that every table entry and table carries.
struct TCAD_StreamEvents {
    TCADNotifyEvent OnBeforeSaveToStream;
    TCADNotifyEvent OnAfterSaveToStream;
    TCADNotifyEvent OnBeforeLoadFromStream;
    TCADNotifyEvent OnAfterLoadFromStream;
};

namespace CADNames {
// Names of layouts and spaces compare without regard to case. Only A-Z fold: the names the
// drawings carry are ASCII, and a wider folding would need a locale the library does not have.
bool SameTextNoCase(const std::string& A, const std::string& B);
// Length in UTF-16 code units, as the stored strings count it.
int TextLength(const std::string& Text);
}  // namespace CADNames

inline void RaiseEvent(const TCADNotifyEvent& event, void* sender) {
    if (event) event(sender);
}
