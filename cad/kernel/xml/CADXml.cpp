/*
 * Turns CAD values, vertices and vertex lists into pugixml elements and back. Writers append an
 * element to a parent and return it, so a container's writer passes its own node on as the parent
 * of its parts; a missing parent yields an empty node. Value readers check the element's name,
 * then the attribute, and otherwise fall back to a default. List and vertex readers pick the field
 * by the child's "name" attribute, so the order of fields in the file does not matter. Vertices
 * leave out zero values, so reading them relies on a target that starts out zeroed.
 */
#include "CADXml.h"

#include <cstring>
#include <system_error>

#include "UniStreamIO.h"
#include "XMLNumbers.h"

namespace CADUtilities {

namespace {

// The comparison is exact, including case. An empty node gives false, so readers need no separate
// check for a missing node.
bool IsElement(pugi::xml_node node, const char* name) {
    return node && node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Common start of the value writers. An empty result means that there was no parent, and callers
// test for it before they add attributes.
pugi::xml_node AppendValueElement(pugi::xml_node parent, const char* kind, const std::string& name) {
    if (!parent) return {};
    pugi::xml_node node = parent.append_child(kind);
    SetXMLName(node, name);
    return node;
}

// Calls f(name, child) for every named child element in order.
template <class F>
void ForEachNamedChild(pugi::xml_node node, F f) {
    for (pugi::xml_node child : node.children()) {
        // Text and comments between the elements are nodes too and are passed over here. An
        // element with name="" does reach f, with an empty name.
        if (child.type() != pugi::node_element) continue;
        std::string name;
        if (GetXMLName(child, name)) f(name, child);
    }
}

// Each coordinate may be off by up to 1e-10: 1e-11 counts as zero, 1e-9 does not. Because the test
// is a negated "greater than", a NaN coordinate also counts as zero.
bool IsZeroPoint(const TPoint3D& p) {
    constexpr double tol = 1e-10;
    return !(std::abs(p.x) > tol || std::abs(p.y) > tol || std::abs(p.z) > tol);
}

}  // namespace

void SetXMLName(pugi::xml_node node, const std::string& text) {
    if (!node || text.empty()) return;
    // An existing attribute is reused, since pugixml would otherwise append a second one of the
    // same name. Empty text returned above, so it does not erase a name already set.
    pugi::xml_attribute a = node.attribute("name");
    if (!a) a = node.append_attribute("name");
    a.set_value(text.c_str());
}

bool GetXMLName(pugi::xml_node node, std::string& name) {
    name.clear();
    if (!node) return false;
    const pugi::xml_attribute a = node.attribute("name");
    if (!a) return false;
    name = a.value();
    return true;
}

void SetXMLEntityKind(pugi::xml_node node, uint8_t kind) {
    if (!IsElement(node, "entity")) return;
    pugi::xml_attribute a = node.attribute("kind");
    if (!a) a = node.append_attribute("kind");
    a.set_value(IntToXMLText(kind).c_str());
}

bool GetXMLEntityKind(pugi::xml_node node, int& kind) {
    if (!IsElement(node, "entity")) return false;
    const pugi::xml_attribute a = node.attribute("kind");
    if (!a) return false;
    // kind is assigned only once the text has parsed, so a false result leaves the caller's value
    // as it was.
    const auto value = XMLTextToInt(a.value());
    if (!value) return false;
    kind = *value;
    return true;
}

pugi::xml_node IntToXML(int32_t number, pugi::xml_node parent, const std::string& name) {
    pugi::xml_node node = AppendValueElement(parent, "int", name);
    if (node) node.append_attribute("value").set_value(IntToXMLText(number).c_str());
    return node;
}

// A number out of range falls back as well: "2147483648" gives Default, not a wrapped value.
int32_t IntFromXML(pugi::xml_node node, int32_t Default) {
    if (!IsElement(node, "int")) return Default;
    const pugi::xml_attribute a = node.attribute("value");
    if (!a) return Default;
    return XMLTextToInt(a.value()).value_or(Default);
}

pugi::xml_node BoolToXML(bool value, pugi::xml_node parent, const std::string& name) {
    pugi::xml_node node = AppendValueElement(parent, "bool", name);
    if (node) node.append_attribute("value").set_value(BoolToText01(value).c_str());
    return node;
}

// Default covers a missing element or attribute only. A text that is present is decided by
// TextToBool, so an unknown word reads false even when Default is true.
bool BoolFromXML(pugi::xml_node node, bool Default) {
    if (!IsElement(node, "bool")) return Default;
    const pugi::xml_attribute a = node.attribute("value");
    if (!a) return Default;
    return TextToBool(a.value());
}

pugi::xml_node FloatToXML(pugi::xml_node parent, const std::string& name, double x) {
    pugi::xml_node node = AppendValueElement(parent, "float", name);
    if (node) node.append_attribute("value").set_value(FloatToXMLText(x).c_str());
    return node;
}

// "NAN", "INF" and "-INF" are values here, not failures; "1,5" does not parse and gives Default.
double FloatFromXML(pugi::xml_node node, double Default) {
    if (!IsElement(node, "float")) return Default;
    const pugi::xml_attribute a = node.attribute("value");
    if (!a) return Default;
    return XMLTextToFloat(a.value()).value_or(Default);
}

// An empty text is still written as value="", so it reads back as empty and not as the reader's
// Default. The text goes through c_str(), so it ends at its first zero character.
pugi::xml_node StrToXML(const std::string& text, pugi::xml_node parent, const std::string& name) {
    pugi::xml_node node = AppendValueElement(parent, "str", name);
    if (node) node.append_attribute("value").set_value(text.c_str());
    return node;
}

void StrFromXML(pugi::xml_node node, const std::string& Default, std::string& s) {
    s = Default;
    if (!IsElement(node, "str")) return;
    const pugi::xml_attribute a = node.attribute("value");
    if (a) s = a.value();
}

// The comparison with 0 is exact, so even 1e-300 is written. (1.5, 0, 3) gives x="1.5" and z="3";
// the null point gives an element without coordinates, which reads back as the same point.
pugi::xml_node Point3DToXML(const TPoint3D& P, pugi::xml_node parent, const std::string& name) {
    pugi::xml_node node = AppendValueElement(parent, "point3d", name);
    if (!node) return node;
    if (P.x != 0.0) node.append_attribute("x").set_value(FloatToXMLText(P.x).c_str());
    if (P.y != 0.0) node.append_attribute("y").set_value(FloatToXMLText(P.y).c_str());
    if (P.z != 0.0) node.append_attribute("z").set_value(FloatToXMLText(P.z).c_str());
    return node;
}

void Point3DFromXML(pugi::xml_node node, TPoint3D& P) {
    P = NullPoint3D;
    if (!IsElement(node, "point3d")) return;
    // Every coordinate falls back on its own: x="1,5" with y="2" gives (0, 2, 0).
    const auto coordinate = [&](const char* attribute) {
        const pugi::xml_attribute a = node.attribute(attribute);
        return a ? XMLTextToFloat(a.value()).value_or(0.0) : 0.0;
    };
    P = {coordinate("x"), coordinate("y"), coordinate("z")};
}

pugi::xml_node FaceListToXML(const TFaceList& Faces, pugi::xml_node parent, const std::string& name) {
    pugi::xml_node node = AppendValueElement(parent, "facelist", name);
    if (!node) return node;
    for (const TPolyFace& face : Faces) {
        pugi::xml_node polyface = node.append_child("polyface");
        // Element names count from 1 and the array from 0, so nf[0] goes to "nf1". Zeros are
        // written too.
        for (int k = 0; k < 4; ++k)
            polyface.append_child(("nf" + std::to_string(k + 1)).c_str())
                .text()
                .set(IntToXMLText(face.nf[k]).c_str());
    }
    return node;
}

bool FaceListFromXML(pugi::xml_node node, TFaceList& Faces) {
    Faces.clear();
    if (!IsElement(node, "facelist")) return true;
    // Faces are collected in a local list and handed over at the end, so a bad number in a late
    // face does not leave the earlier ones in Faces.
    TFaceList faces;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        TPolyFace face;
        // Any other child element still adds a face of zeros below, which keeps the positions of
        // the faces after it.
        if (IsElement(child, "polyface") && child.first_child()) {
            for (int k = 0; k < 4; ++k) {
                const pugi::xml_node nf = child.child(("nf" + std::to_string(k + 1)).c_str());
                if (!nf) continue;
                // An absent "nfN" was skipped above, but one that is present and empty has the
                // text "", which is not an integer and makes the whole read fail.
                const auto value = XMLTextToInt(nf.text().get());
                if (!value) return false;  // a face number that is not an integer
                face.nf[k] = *value;
            }
        }
        faces.push_back(face);
    }
    Faces = std::move(faces);
    return true;
}

bool LoadXMLDocument(const std::filesystem::path& FileName, pugi::xml_document& Doc, pugi::xml_node& Root,
                     std::string* ErrorText) {
    // Root is only a handle into Doc, so Doc must outlive it. It is emptied first so that no
    // failure path returns a node from an earlier load.
    Root = pugi::xml_node();
    std::error_code ec;
    // The overload with an error code does not throw. A directory or an unreadable path ends here
    // as well, before Doc is touched.
    if (!std::filesystem::is_regular_file(FileName, ec)) {
        if (ErrorText) *ErrorText = "file not found";
        return false;
    }
    // parse_declaration keeps the XML declaration as a node of Doc; document_element below steps
    // over it to the first real element.
    const pugi::xml_parse_result result =
        Doc.load_file(FileName.c_str(), pugi::parse_default | pugi::parse_declaration);
    if (!result) {
        if (ErrorText) *ErrorText = result.description();
        return false;
    }
    Root = Doc.document_element();
    return true;
}

pugi::xml_node CADListToXML(const TCAD_List& List, pugi::xml_node parent, const std::string& aName) {
    if (!parent) return {};
    pugi::xml_node node = parent.append_child("cadlist");
    SetXMLName(node, aName);
    IntToXML(List.ID(), node, "FID");
    IntToXML(List.ParentID(), node, "FParentID");
    return node;
}

bool CADListFromXML(TCAD_List& List, pugi::xml_node node) {
    if (!IsElement(node, "cadlist")) return false;
    // The reset comes after the element check, so a wrong node leaves the identities alone, while
    // a "cadlist" without them sets both to 0.
    List.SetID(0);
    List.SetParentID(0);
    ForEachNamedChild(node, [&](const std::string& name, pugi::xml_node child) {
        if (name == "FID")
            List.SetID(IntFromXML(child, 0));
        else if (name == "FParentID")
            List.SetParentID(IntFromXML(child, 0));
    });
    return true;
}

// Vertices are siblings of the identity elements and get no name, so CADListFromXML, which looks
// at named children only, passes over them.
pugi::xml_node VertexListToXML(const TVertexList& List, pugi::xml_node parent, const std::string& aName) {
    pugi::xml_node node = CADListToXML(List, parent, aName);
    if (!node) return node;
    for (int i = 0; i < List.Count(); ++i) QZVertexToXML(*List.Items(i), node, "");
    return node;
}

bool VertexListFromXML(TVertexList& List, pugi::xml_node node) {
    const bool listRead = CADListFromXML(List, node);
    // Clearing comes before the result is checked, so the vertices are gone even when node is not
    // a "cadlist".
    List.Clear();
    if (!listRead || !node.first_child()) return listRead;
    bool ok = true;
    for (pugi::xml_node child : node.children("qzvertex")) {
        // A plain vertex is needed here, not TVertexList::NewItem, whose vertices start with an
        // extrusion of (0, 0, 1). The writer omits a zero extrusion, and it would then come back
        // as that default.
        TQZVertex vertex;
        ok = QZVertexFromXML(vertex, child) && ok;
        auto appended = std::make_unique<TQZVertex>(vertex);
        // Inserting at Count() appends, which keeps the order of the file; the list takes over the
        // vertex.
        List.Insert(List.Count(), std::move(appended));
    }
    return ok;
}

pugi::xml_node QZVertexToXML(const TQZVertex& Vertex, pugi::xml_node parent, const std::string& aName) {
    if (!parent) return {};
    pugi::xml_node node = parent.append_child("qzvertex");
    SetXMLName(node, aName);
    if (!Vertex.FHandle.empty()) StrToXML(Vertex.FHandle, node, "FHandle");
    const std::pair<const char*, int32_t> flags[] = {{"FFlag70", Vertex.FFlag70},
                                                     {"FFlag71", Vertex.FFlag71},
                                                     {"FFlag72", Vertex.FFlag72},
                                                     {"FFlag73", Vertex.FFlag73},
                                                     {"FFlag74", Vertex.FFlag74}};
    for (const auto& [name, value] : flags)
        if (value != 0) IntToXML(value, node, name);
    const std::pair<const char*, double> floats[] = {{"FStartwidth", Vertex.FStartwidth},
                                                     {"FEndwidth", Vertex.FEndwidth},
                                                     {"FBulge", Vertex.FBulge},
                                                     {"FTangente", Vertex.FTangente}};
    for (const auto& [name, value] : floats)
        if (value != 0.0) FloatToXML(node, name, value);
    // The tolerance decides only whether a point is written at all. (0, 1e-11, 0) is left out and
    // reads back as 0, while (5, 1e-11, 0) is written with its y, as Point3DToXML compares
    // exactly.
    if (!IsZeroPoint(Vertex.FP)) Point3DToXML(Vertex.FP, node, "FP");
    if (!IsZeroPoint(Vertex.FExtrusion)) Point3DToXML(Vertex.FExtrusion, node, "FExtrusion");
    return node;
}

// A child that is present overwrites its field even when it cannot be read: an "int" element named
// "FBulge" sets the bulge to 0, because FloatFromXML expects a "float".
bool QZVertexFromXML(TQZVertex& Vertex, pugi::xml_node node) {
    if (!IsElement(node, "qzvertex")) return false;
    ForEachNamedChild(node, [&](const std::string& name, pugi::xml_node child) {
        if (name == "FHandle")
            StrFromXML(child, "", Vertex.FHandle);
        else if (name == "FFlag70")
            Vertex.FFlag70 = IntFromXML(child, 0);
        else if (name == "FFlag71")
            Vertex.FFlag71 = IntFromXML(child, 0);
        else if (name == "FFlag72")
            Vertex.FFlag72 = IntFromXML(child, 0);
        else if (name == "FFlag73")
            Vertex.FFlag73 = IntFromXML(child, 0);
        else if (name == "FFlag74")
            Vertex.FFlag74 = IntFromXML(child, 0);
        else if (name == "FStartwidth")
            Vertex.FStartwidth = FloatFromXML(child, 0.0);
        else if (name == "FEndwidth")
            Vertex.FEndwidth = FloatFromXML(child, 0.0);
        else if (name == "FBulge")
            Vertex.FBulge = FloatFromXML(child, 0.0);
        else if (name == "FTangente")
            Vertex.FTangente = FloatFromXML(child, 0.0);
        else if (name == "FP")
            Point3DFromXML(child, Vertex.FP);
        else if (name == "FExtrusion")
            Point3DFromXML(child, Vertex.FExtrusion);
    });
    return true;
}

}  // namespace CADUtilities
