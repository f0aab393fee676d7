/*
 * Writes an object described by a TSerialClassInfo table as an XML document, plain or
 * zlib-compressed. The save overloads that take an object remember it in Obj, DocumentText builds
 * the declaration and the tree, and WriteObject walks properties and array fields recursively. The
 * ignore lists are consulted during the walk, so they must be filled before saving. Loading only
 * checks that a file parses as XML, and ValueToValue walks the same tables to pass values through
 * their own setters.
 */
#include "Serialize.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "AtomicFile.h"
#include "PropertyFormat.h"

namespace {

// RFC 2045: 76 characters a line, lines ended by CR LF.
std::string Base64Lines(const std::vector<uint8_t>& bytes) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string plain;
    // Four characters for every started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    plain.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t b0 = bytes[i];
        // Bytes past the end count as 0 in the triple, and '=' takes the place of the characters
        // they would have filled. A single byte 0x4D gives the indexes 19 and 16, so "TQ==".
        const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
        plain += kAlphabet[(triple >> 18) & 63];
        plain += kAlphabet[(triple >> 12) & 63];
        plain += i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=';
        plain += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
    }
    std::string text;
    for (size_t i = 0; i < plain.size(); i += 76) {
        text += plain.substr(i, 76);
        // The break stands between lines only, never after the last one: 60 bytes make 80
        // characters, written as 76, CR LF and 4.
        if (i + 76 < plain.size()) text += "\r\n";
    }
    return text;
}

// The name is matched without regard to case, and a name not listed here is written as UTF-8. The
// lambda takes unsigned char because std::tolower is undefined for negative values other than EOF.
pugi::xml_encoding EncodingOf(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "iso-8859-1" || lower == "latin1") return pugi::encoding_latin1;
    if (lower == "utf-16") return pugi::encoding_utf16_le;
    return pugi::encoding_utf8;
}

void AddDeclaration(pugi::xml_document& doc, const std::string& version, const std::string& encoding,
                    bool standalone) {
    // Prepended because an XML declaration must be the first thing in the document. The attributes
    // are added in the order XML prescribes: version, encoding, standalone.
    pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
    decl.append_attribute("version") = version.c_str();
    decl.append_attribute("encoding") = encoding.c_str();
    decl.append_attribute("standalone") = standalone ? "yes" : "no";
}

bool WriteBytes(const std::filesystem::path& target, const std::string& bytes) {
    return WriteFileAtomically(target, bytes.data(), bytes.size());
}

// Saving and loading both resolve their names here, so an empty name means the same default file
// for each of them.
std::filesystem::path TargetOf(const std::string& fileName) {
    return fileName.empty() ? TSerialize::DefaultFileName() : std::filesystem::path(fileName);
}

}  // namespace

TSerialize::TSerialize() = default;
TSerialize::~TSerialize() = default;

namespace {

// Names already present are skipped, so adding the same list twice changes nothing. The match is
// exact, including case.
void AddMissing(std::vector<std::string>& list, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
}

}  // namespace

void TSerialize::AddIgnoreClasses(const std::vector<std::string>& names) {
    AddMissing(FIgnoreClasses, names);
}
void TSerialize::AddIgnoreFields(const std::vector<std::string>& names) { AddMissing(FIgnoreFields, names); }
void TSerialize::AddIgnoreProperties(const std::vector<std::string>& names) {
    AddMissing(FIgnoreProperties, names);
}

bool TSerialize::Ignored(const std::vector<std::string>& list, const std::string& name) const {
    return std::find(list.begin(), list.end(), name) != list.end();
}

void TSerialize::SerializeToXML(TSerialObject obj, pugi::xml_document& xml) const {
    if (!obj) return;
    // The root element is created before the ignore list is asked, so an ignored class still
    // leaves an empty root.
    SerializeToXML(obj, xml.append_child(obj.Class->ClassName.c_str()));
}

void TSerialize::SerializeToXML(TSerialObject obj, pugi::xml_node xmlElem) const {
    if (!obj || !xmlElem) return;
    WriteObject(obj, xmlElem);
}

// Expects a valid obj, since it reads obj.Class at once; callers check first. It follows nested
// objects without remembering where it has been, so the described objects must not form a cycle.
void TSerialize::WriteObject(TSerialObject obj, pugi::xml_node elem) const {
    if (Ignored(FIgnoreClasses, obj.Class->ClassName)) return;
    // An existing class attribute is kept. Array elements are written into their owner's element,
    // which must go on naming the owner's class.
    if (!elem.attribute("class")) elem.append_attribute("class") = obj.Class->ClassName.c_str();
    for (const TSerialProperty& p : obj.Class->Properties) {
        // Writable is required although nothing is set here, so a property built without a setter
        // does not appear in the document.
        if (Ignored(FIgnoreProperties, p.Name) || !p.Writable || !p.Readable) continue;
        // The child is added before its value is known, so a Nil value or a missing getter leaves
        // an empty element without a type attribute.
        pugi::xml_node child = elem.append_child(p.Name.c_str());
        // Only single values get the type attribute; lists, streams and nested objects do not pass
        // through here.
        auto typed = [&](const std::string& text) {
            child.text().set(text.c_str());
            child.append_attribute("type") = p.TypeName.c_str();
        };
        switch (p.Kind) {
            case TSerialTypeKind::Integer:
            case TSerialTypeKind::Int64:
            case TSerialTypeKind::Enumeration:
                if (p.GetOrdinal) typed(std::to_string(p.GetOrdinal(obj.Instance)));
                break;
            case TSerialTypeKind::Char:
            case TSerialTypeKind::String:
                if (p.GetString) typed(p.GetString(obj.Instance));
                break;
            case TSerialTypeKind::Float:
                if (p.GetFloat) typed(FormatGeneralFloat(p.GetFloat(obj.Instance)));
                break;
            case TSerialTypeKind::Class: {
                if (!p.GetClass) break;
                const TSerialClassValue v = p.GetClass(obj.Instance);
                using K = TSerialClassValue::TKind;
                switch (v.Kind) {
                    case K::IntegerList:
                        for (int64_t i : v.Integers)
                            child.append_child(XMLItemName.c_str()).text().set(std::to_string(i).c_str());
                        break;
                    case K::DoubleList:
                        for (double d : v.Doubles)
                            child.append_child(XMLItemName.c_str()).text().set(FormatGeneralFloat(d).c_str());
                        break;
                    case K::StringList:
                        for (const std::string& s : v.Strings)
                            child.append_child(XMLItemName.c_str()).text().set(s.c_str());
                        break;
                    case K::Stream:
                        child.text().set(Base64Lines(v.Bytes).c_str());
                        break;
                    case K::Object:
                        // A value of kind Object must carry a non-null object, as the builder's
                        // Object method ensures by choosing Nil otherwise. The nested object's
                        // class attribute goes on this child.
                        WriteObject(v.Object, child);
                        break;
                    case K::Nil:
                        break;
                }
                break;
            }
            case TSerialTypeKind::Other:
                break;
        }
    }
    for (const TSerialField& f : obj.Class->Fields) {
        // Null elements are left out below because WriteObject does not check for them.
        if (Ignored(FIgnoreFields, f.Name) || !f.IsDynamicArray || !f.Elements) continue;
        // Elements are written into this same element, not into a child.
        for (const TSerialObject& element : f.Elements(obj.Instance))
            if (element) WriteObject(element, elem);
    }
}

// withVersion decides whether the declaration shows XMLVersion or a fixed "1.0"; encoding and
// standalone come from the settings either way. The text returned is already encoded as EncodingOf
// chose, so it has to be handled as bytes.
std::string TSerialize::DocumentText(TSerialObject obj, bool withVersion) const {
    pugi::xml_document doc;
    AddDeclaration(doc, withVersion ? XMLVersion : std::string("1.0"), XMLEncoding, XMLStandAlone);
    SerializeToXML(obj, doc);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, EncodingOf(XMLEncoding));
    return out.str();
}

bool TSerialize::SaveToXMLFile(const std::string& fileName) {
    if (!Obj) return false;
    return WriteBytes(TargetOf(fileName), DocumentText(Obj, true));
}

bool TSerialize::SaveToXMLFile(TSerialObject obj, const std::string& fileName) {
    if (!obj) return false;
    // Obj stays set after the call, so a later save by file name alone writes the same object
    // again. The instance must therefore live until then.
    Obj = obj;
    return SaveToXMLFile(fileName);
}

bool TSerialize::SaveToFile(const std::string& fileName) {
    if (!Obj) return false;
    const std::string text = DocumentText(Obj, false);
    // compressBound gives the worst-case size, so the buffer is large enough. compress2 takes size
    // as the capacity and returns the bytes used in it, which is why packed is cut down
    // afterwards.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    packed.resize(size);
    if (packed.empty()) return false;
    // The file holds the bare zlib stream; the unpacked length is not stored with it.
    return WriteBytes(TargetOf(fileName), packed);
}

bool TSerialize::SaveToFile(TSerialObject obj, const std::string& fileName) {
    if (!obj) return false;
    Obj = obj;
    return SaveToFile(fileName);
}

bool TSerialize::LoadFromXMLFile(const std::string& fileName) {
    if (!Obj) return false;
    pugi::xml_document doc;
    // The parsed document is local to this call, so the result tells only whether the file could
    // be read as XML; Obj keeps its values.
    return static_cast<bool>(
        doc.load_file(TargetOf(fileName).c_str(), pugi::parse_default, pugi::encoding_auto));
}

bool TSerialize::LoadFromXMLFile(TSerialObject obj, const std::string& fileName) {
    if (!obj) return false;
    Obj = obj;
    return LoadFromXMLFile(fileName);
}

void TSerialize::DeserializeFromXML(TSerialObject obj, pugi::xml_document& xml) const {
    DeserializeFromXML(obj, xml.document_element());
}

void TSerialize::DeserializeFromXML(TSerialObject /*obj*/, pugi::xml_node /*xmlElem*/) const {
    // Reading objects back from a document has no body: nothing reads these files.
}

// Reads each value and hands it back to its own setter, so whatever the setter does besides
// storing happens as well. The method is const, yet the described object may change. Of the class
// values only nested objects are followed; lists and streams are left alone. The check at the top
// also covers null nested objects and null array elements.
void TSerialize::ValueToValue(TSerialObject obj) const {
    if (!obj || Ignored(FIgnoreClasses, obj.Class->ClassName)) return;
    for (const TSerialProperty& p : obj.Class->Properties) {
        if (Ignored(FIgnoreProperties, p.Name) || !p.Writable || !p.Readable) continue;
        switch (p.Kind) {
            case TSerialTypeKind::Integer:
            case TSerialTypeKind::Int64:
            case TSerialTypeKind::Enumeration:
                // Both functions are needed here, whereas WriteObject makes do with the getter.
                if (p.GetOrdinal && p.SetOrdinal) p.SetOrdinal(obj.Instance, p.GetOrdinal(obj.Instance));
                break;
            case TSerialTypeKind::Char:
            case TSerialTypeKind::String:
                if (p.GetString && p.SetString) p.SetString(obj.Instance, p.GetString(obj.Instance));
                break;
            case TSerialTypeKind::Float:
                if (p.GetFloat && p.SetFloat) p.SetFloat(obj.Instance, p.GetFloat(obj.Instance));
                break;
            case TSerialTypeKind::Class:
                if (p.GetClass) {
                    const TSerialClassValue v = p.GetClass(obj.Instance);
                    if (v.Kind == TSerialClassValue::TKind::Object) ValueToValue(v.Object);
                }
                break;
            case TSerialTypeKind::Other:
                break;
        }
    }
    for (const TSerialField& f : obj.Class->Fields) {
        if (Ignored(FIgnoreFields, f.Name) || !f.IsDynamicArray || !f.Elements) continue;
        for (const TSerialObject& element : f.Elements(obj.Instance)) ValueToValue(element);
    }
}

// Takes the first folder that is known: XDG_DOCUMENTS_DIR, then Documents under HOME, then the
// current directory. A variable that is set but empty counts as unset. The folder is not created
// or checked here.
std::filesystem::path TSerialize::DefaultFileName() {
    std::filesystem::path folder;
    if (const char* documents = std::getenv("XDG_DOCUMENTS_DIR"); documents && *documents) {
        folder = documents;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / "Documents";
    } else {
        folder = std::filesystem::current_path();
    }
    return folder / "Serialize.xml";
}
