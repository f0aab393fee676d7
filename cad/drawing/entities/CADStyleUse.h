#pragma once
// Which entities keep a style of the drawing in use. Texts of every kind (single-line and
// multi-line texts, attributes and attribute definitions) name their text style; the attributes
// that a block reference carries are texts of the drawing as well. Dimensions name their
// dimension style by handle. An empty name or handle names no style (such an entity takes the
// drawing's default), so it keeps none in use.

#include <string>

class TCAD_Entity;
class TCAD_EntityList;

bool EntityUsesTextStyle(const TCAD_Entity& Entity, const std::string& StyleName);
bool EntityUsesDimStyle(const TCAD_Entity& Entity, const std::string& StyleHandle);
// Any entity of the list.
bool ListUsesTextStyle(const TCAD_EntityList& List, const std::string& StyleName);
bool ListUsesDimStyle(const TCAD_EntityList& List, const std::string& StyleHandle);
