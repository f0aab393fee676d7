// The kind factories' branch for the compound kinds.

#include "PropertyKindsCompound.h"
#include "PropertyKindsLinks.h"
#include "PropertyKindsTable.h"

// Creates the property object for a compound kind, in its long form here and in its short form in
// the function below, and passes ownership to the caller. A kind that has no case yields null, so
// the result must be tested before use.
std::unique_ptr<TPropertyObject> CreateCompoundLongProperty(TPropertyKind kind, int32_t id,
                                                            const std::string& name,
                                                            TUniversalObject* parent) {
    switch (kind) {
        case pkImage:
            return std::make_unique<TPr_Image>(id, name, parent);
        case pkTable:
            return std::make_unique<TPr_Table>(id, name, parent);
        case pkChoose:
            return std::make_unique<TPr_Choose>(id, name, parent);
        case pkStream:
            return std::make_unique<TPr_Stream>(id, name, parent);
        case pkError:
            // An error property is built from the parent alone; the id and name passed in are
            // dropped.
            return std::make_unique<TPr_Error>(parent);
        case pkGraphicLink:
            // The id is kept, but the given name is replaced by an empty one.
            return std::make_unique<TPr_GraphicLink>(id, std::string(), parent);
        case pkMultilist:
            return std::make_unique<TPr_MultiList>(id, name, parent);
        default:
            return nullptr;
    }
}

// The short form is built from an existing property and is told its kind explicitly. There is no
// case for pkError, so that kind yields null here although the long form exists.
std::unique_ptr<TPropertyObject_Short> CreateCompoundShortProperty(TPropertyKind kind,
                                                                   TCustomPropertyObject* source,
                                                                   TUniversalObject* parent) {
    switch (kind) {
        case pkImage:
            return std::make_unique<TPr_Image_Short>(source, parent, kind);
        case pkTable:
            return std::make_unique<TPr_Table_Short>(source, parent, kind);
        case pkChoose:
            return std::make_unique<TPr_Choose_Short>(source, parent, kind);
        case pkStream:
            return std::make_unique<TPr_Stream_Short>(source, parent, kind);
        case pkGraphicLink:
            return std::make_unique<TPr_GraphicLink_Short>(source, parent, kind);
        case pkMultilist:
            return std::make_unique<TPr_MultiList_Short>(source, parent, kind);
        default:
            return nullptr;
    }
}
