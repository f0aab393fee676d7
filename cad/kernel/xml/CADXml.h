#pragma once
// The XML vocabulary of CAD values: one element per stored value, typed by its element name
// ("int", "bool", "float", "str", "point3d", "facelist") and keyed by its "name" attribute, with
// the writers and readers of those elements and the XML forms of the CAD point and vertex lists.
//
// Readers never throw: missing elements and attributes and unreadable texts fall back to the
// defaults named below. A container's reader walks its children in order and dispatches on each
// child's "name"; children without a name are skipped, unknown names ignored, and a value given
// twice takes the later one.

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "CADList.h"
#include "PointTypes.h"
#include "VertexList.h"

namespace CADUtilities {

// Nothing when the node is missing or text is empty.
void SetXMLName(pugi::xml_node node, const std::string& text);
// name is emptied first; false when the node is missing or has no "name" attribute.
bool GetXMLName(pugi::xml_node node, std::string& name);
// Only on "entity" elements.
void SetXMLEntityKind(pugi::xml_node node, uint8_t kind);
bool GetXMLEntityKind(pugi::xml_node node, int& kind);

pugi::xml_node IntToXML(int32_t number, pugi::xml_node parent, const std::string& name);
// Default when the node is another element, has no "value", or the text is not an integer.
int32_t IntFromXML(pugi::xml_node node, int32_t Default);
// Written "1" or "0"; read as True exactly for "True", "Wahr", "Ja", "Yes" and "1".
pugi::xml_node BoolToXML(bool value, pugi::xml_node parent, const std::string& name);
bool BoolFromXML(pugi::xml_node node, bool Default);
pugi::xml_node FloatToXML(pugi::xml_node parent, const std::string& name, double x);
double FloatFromXML(pugi::xml_node node, double Default);
pugi::xml_node StrToXML(const std::string& text, pugi::xml_node parent, const std::string& name);
// s becomes Default, then the "value" of a "str" element when present.
void StrFromXML(pugi::xml_node node, const std::string& Default, std::string& s);
// Coordinates equal to 0 are not written.
pugi::xml_node Point3DToXML(const TPoint3D& P, pugi::xml_node parent, const std::string& name);
// Absent or unreadable coordinates read 0; any other element gives (0, 0, 0).
void Point3DFromXML(pugi::xml_node node, TPoint3D& P);
// One "polyface" child per face with children "nf1" ... "nf4".
pugi::xml_node FaceListToXML(const TFaceList& Faces, pugi::xml_node parent, const std::string& name);
// Faces from a "facelist" element; empty when the node is missing, childless or another element.
// A child that is not a "polyface" with children gives the face (0, 0, 0, 0), a missing "nfN"
// leaves its number 0. False, with Faces empty, when a face number is not an integer.
bool FaceListFromXML(pugi::xml_node node, TFaceList& Faces);

// Loads an XML file into Doc; Root becomes its document element. False, with Root empty, when
// the file does not exist or does not parse (ErrorText then says why).
bool LoadXMLDocument(const std::filesystem::path& FileName, pugi::xml_document& Doc, pugi::xml_node& Root,
                     std::string* ErrorText = nullptr);

// "cadlist" element with int "FID" and int "FParentID", appended to parent; "name" omitted when
// empty. Returns the element (subclasses append their items to it).
pugi::xml_node CADListToXML(const TCAD_List& List, pugi::xml_node parent, const std::string& aName);
// False unless node is a "cadlist" element; the identities read 0 when absent or unreadable.
bool CADListFromXML(TCAD_List& List, pugi::xml_node node);

// The "cadlist" element followed, inside it, by one unnamed "qzvertex" per vertex.
pugi::xml_node VertexListToXML(const TVertexList& List, pugi::xml_node parent, const std::string& aName);
// Empties the list, then appends a vertex (all fields zero) for every "qzvertex" child.
bool VertexListFromXML(TVertexList& List, pugi::xml_node node);

// Children in this order, each only when not zero/empty: str "FHandle", int "FFlag70" ...
// "FFlag74", float "FStartwidth", "FEndwidth", "FBulge", "FTangente", point3d "FP" and
// "FExtrusion" (written when a coordinate differs from 0 by more than 1e-10).
pugi::xml_node QZVertexToXML(const TQZVertex& Vertex, pugi::xml_node parent, const std::string& aName);
// False unless node is a "qzvertex" element; fields whose children are absent keep their values.
bool QZVertexFromXML(TQZVertex& Vertex, pugi::xml_node node);

}  // namespace CADUtilities
