#pragma once
// The object-to-XML writer: writes the readable and writable properties of a described object
// tree as an XML document (plain, or zlib-compressed), and ValueToValue, which reads every such
// property and writes the same value back through its setter, so that every setter of a model
// runs once over the whole tree. Reading a document back into objects has no body.
//
// Numbers are written without regard to the user's locale: '.' as the decimal separator, up to
// 15 significant digits, and "INF", "-INF", "NAN" for the values that are not finite.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SerialClassInfo.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class TSerialize {
  public:
    TSerialize();
    ~TSerialize();
    TSerialize(const TSerialize&) = delete;
    TSerialize& operator=(const TSerialize&) = delete;

    TSerialObject Obj;
    std::string XMLVersion = "1.0";
    std::string XMLEncoding = "UTF-8";
    bool XMLStandAlone = true;
    std::string XMLItemName = "Item";

    const std::vector<std::string>& IgnoreClasses() const { return FIgnoreClasses; }
    const std::vector<std::string>& IgnoreFields() const { return FIgnoreFields; }
    const std::vector<std::string>& IgnoreProperties() const { return FIgnoreProperties; }
    void AddIgnoreClasses(const std::vector<std::string>& names);
    void AddIgnoreFields(const std::vector<std::string>& names);
    void AddIgnoreProperties(const std::vector<std::string>& names);

    // The root element is named after the object's class.
    void SerializeToXML(TSerialObject obj, pugi::xml_document& xml) const;
    void SerializeToXML(TSerialObject obj, pugi::xml_node xmlElem) const;
    // The document with its declaration, indented by two spaces, written through a temporary
    // file and a rename. An empty name means "Serialize.xml" in the user's documents folder.
    // False without an object or when the file cannot be written.
    bool SaveToXMLFile(const std::string& fileName);
    bool SaveToXMLFile(TSerialObject obj, const std::string& fileName);
    // The same document compressed as a zlib stream (default level).
    bool SaveToFile(const std::string& fileName);
    bool SaveToFile(TSerialObject obj, const std::string& fileName);
    // Parses the file and discards it; no object changes. False without an object or for a file
    // that is not XML.
    bool LoadFromXMLFile(const std::string& fileName);
    bool LoadFromXMLFile(TSerialObject obj, const std::string& fileName);
    void DeserializeFromXML(TSerialObject obj, pugi::xml_document& xml) const;
    void DeserializeFromXML(TSerialObject obj, pugi::xml_node xmlElem) const;
    // Every writable value of the tree read and written back once.
    void ValueToValue(TSerialObject obj) const;

    // Where an empty file name writes: the user's documents folder ($XDG_DOCUMENTS_DIR, else
    // ~/Documents), "Serialize.xml".
    static std::filesystem::path DefaultFileName();

  private:
    bool Ignored(const std::vector<std::string>& list, const std::string& name) const;
    void WriteObject(TSerialObject obj, pugi::xml_node elem) const;
    std::string DocumentText(TSerialObject obj, bool withVersion) const;

    std::vector<std::string> FIgnoreClasses{"TUniversalList", "TUniversalObject"};
    std::vector<std::string> FIgnoreFields{"FParent"};
    std::vector<std::string> FIgnoreProperties{"Parent", "CustomPositions"};
};
