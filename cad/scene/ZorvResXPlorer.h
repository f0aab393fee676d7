#pragma once
// The program's own resources by type and name: the registry through which entities find
// texture pictures by name. Resources are Qt resources laid out as <module>/<type>/<name>; the
// program's module is kProgramResourceRoot. A type folder is named after a resource type
// ("RT_BITMAP", "RT_RCDATA", ...) or carries its number ("2", "10", ...); any other folder, and the
// numbers and names of types without a number in the table (HTML, manifest), give RT_Unknown.
//
// A module can also be a compiled resource file (rcc) with the type folders at its root: it is
// opened as data, listed and closed again, so its entries carry names and types but no path.
// Nothing here loads a library or runs code of a file to list what it holds.

#include <QString>
#include <memory>
#include <vector>

enum class TZorvResourceType : uint8_t {
    RT_CURSOR,
    RT_BITMAP,
    RT_ICON,
    RT_MENU,
    RT_DIALOG,
    RT_STRING,
    RT_FONTDIR,
    RT_FONT,
    RT_ACCELERATOR,
    RT_RCDATA,
    RT_MESSAGETABLE,
    RT_GROUP_CURSOR,
    RT_GROUP_ICON,
    RT_VERSION,
    RT_DLGINCLUDE,
    RT_PLUGPLAY,
    RT_VXD,
    RT_ANICURSOR,
    RT_ANIICON,
    RT_HTML,
    RT_MANIFEST,
    RT_Unknown,
};

class TZorvResource {
  public:
    const QString& ResourceName() const { return FResName; }
    void SetResourceName(const QString& N) { FResName = N; }
    TZorvResourceType ResourceType() const { return FResType; }
    void SetResourceType(TZorvResourceType T) { FResType = T; }
    // The type's table name, "RT_UNKNOWN" for RT_Unknown.
    QString ResourceTypeName() const;
    // Sets the type whose table name equals N; an unknown name leaves the type as it is.
    void SetResourceTypeName(const QString& N);
    // Where the resource's data is read from (a Qt resource path); empty for a resource that
    // was only named.
    const QString& Path() const { return FPath; }
    void SetPath(const QString& P) { FPath = P; }
    // Copies name, type and path.
    void Assign(const TZorvResource& Source) { *this = Source; }

  private:
    QString FResName;
    TZorvResourceType FResType = TZorvResourceType::RT_Unknown;
    QString FPath;
};

class TZorvResourceList {
  public:
    // Takes the resource; nullptr adds nothing and answers -1.
    int Add(std::unique_ptr<TZorvResource> AResource);
    int Count() const { return static_cast<int>(FList.size()); }
    const TZorvResource& Items(int i) const { return *FList[static_cast<size_t>(i)]; }
    int IndexOf(const TZorvResource* AResource) const;
    // The first entry of exactly that name (case matters), -1 / nullptr when none.
    int FindIndexByName(const QString& AName) const;
    const TZorvResource* FindByName(const QString& AName) const;
    // A new list with copies of every entry of that type, in order.
    std::unique_ptr<TZorvResourceList> FindByType(TZorvResourceType AType) const;
    // The same by type name; only the first 19 names select their type, others RT_Unknown.
    std::unique_ptr<TZorvResourceList> FindByType(const QString& AType) const;
    void Clear() {
        while (!FList.empty()) FList.pop_back();
    }
    // An index outside the list does nothing.
    void Delete(int Index);
    void Delete(const TZorvResource* AResource) { Delete(IndexOf(AResource)); }

  private:
    std::vector<std::unique_ptr<TZorvResource>> FList;
};

class TZorvResourceReader {
  public:
    // The program's own resources.
    static inline const QString kProgramResourceRoot = QStringLiteral(":/ankorade/resources");

    const TZorvResourceList& Resources() const { return FResList; }
    const QString& Module() const { return FModule; }
    // The program's resources.
    void ReadFromCurrentInstance();
    // The resources under a resource root (":/..." or a folder).
    void ReadFromModule(const QString& AModule);
    // The resources of a compiled resource file; an empty list when it cannot be read as one.
    void ReadFromFile(const QString& AFile);

    // The type of a type folder's name.
    static TZorvResourceType TypeOfFolder(const QString& Folder);
    // Table names of the first 21 types.
    static QString TypeName(TZorvResourceType T);

  private:
    void Enumerate(const QString& Root);
    TZorvResourceList FResList;
    QString FModule;
};
