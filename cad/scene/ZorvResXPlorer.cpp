/*
 * Lists the resources found in a two-level folder tree, where the folder gives the type and the
 * file inside it gives the name. ReadFromModule walks a given root; ReadFromFile registers a
 * resource file under a temporary root, walks that and unregisters it again. Both empty the list
 * first and share Enumerate, which only appends. The list owns its entries and is searched from
 * front to back.
 */
#include "ZorvResXPlorer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QResource>
#include <QUuid>
#include <array>

namespace {

// A type's enumeration value is its index here, and the first 19 entries run parallel to
// kTypeNumbers, so neither table can be reordered alone.
constexpr std::array<const char*, 21> kTypeNames{
    "RT_CURSOR",     "RT_BITMAP",  "RT_ICON",        "RT_MENU",     "RT_DIALOG",       "RT_STRING",
    "RT_FONTDIR",    "RT_FONT",    "RT_ACCELERATOR", "RT_RCDATA",   "RT_MESSAGETABLE", "RT_GROUP_CURSOR",
    "RT_GROUP_ICON", "RT_VERSION", "RT_DLGINCLUDE",  "RT_PLUGPLAY", "RT_VXD",          "RT_ANICURSOR",
    "RT_ANIICON",    "RT_HTML",    "RT_MANIFEST"};
// The type numbers of the first 19 types.
constexpr std::array<int, 19> kTypeNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22};

}  // namespace

QString TZorvResourceReader::TypeName(TZorvResourceType T) {
    const auto i = static_cast<size_t>(T);
    // As size_t a negative value turns huge, so this one comparison covers both ends of the table.
    return i < kTypeNames.size() ? QString::fromLatin1(kTypeNames[i]) : QStringLiteral("RT_UNKNOWN");
}

// Takes a number or a name. Folder "14" matches index 12 of kTypeNumbers and becomes the type
// named RT_GROUP_ICON; "13" matches nothing and gives RT_Unknown.
TZorvResourceType TZorvResourceReader::TypeOfFolder(const QString& Folder) {
    const QString f = Folder.trimmed();
    bool isNumber = false;
    const int number = f.toInt(&isNumber);
    if (isNumber) {
        for (size_t i = 0; i < kTypeNumbers.size(); ++i)
            if (kTypeNumbers[i] == number) return static_cast<TZorvResourceType>(i);
        return TZorvResourceType::RT_Unknown;
    }
    for (size_t i = 0; i < kTypeNumbers.size(); ++i)
        if (f == QLatin1String(kTypeNames[i])) return static_cast<TZorvResourceType>(i);
    return TZorvResourceType::RT_Unknown;
}

QString TZorvResource::ResourceTypeName() const { return TZorvResourceReader::TypeName(FResType); }

// An unknown name leaves the type as it was.
void TZorvResource::SetResourceTypeName(const QString& N) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (N == QLatin1String(kTypeNames[i])) {
            FResType = static_cast<TZorvResourceType>(i);
            return;
        }
}

// Takes ownership and answers the new entry's index, or -1 for null, which is not stored.
int TZorvResourceList::Add(std::unique_ptr<TZorvResource> AResource) {
    if (!AResource) return -1;
    FList.push_back(std::move(AResource));
    return Count() - 1;
}

int TZorvResourceList::IndexOf(const TZorvResource* AResource) const {
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == AResource) return static_cast<int>(i);
    return -1;
}

// The comparison is exact and case-sensitive. Names may repeat under different types; the first
// entry wins.
int TZorvResourceList::FindIndexByName(const QString& AName) const {
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i]->ResourceName() == AName) return static_cast<int>(i);
    return -1;
}

const TZorvResource* TZorvResourceList::FindByName(const QString& AName) const {
    const int i = FindIndexByName(AName);
    // The list keeps ownership, so the pointer is good only until the entry is deleted or the list
    // cleared.
    return i < 0 ? nullptr : FList[static_cast<size_t>(i)].get();
}

std::unique_ptr<TZorvResourceList> TZorvResourceList::FindByType(TZorvResourceType AType) const {
    auto result = std::make_unique<TZorvResourceList>();
    for (const auto& r : FList)
        if (r->ResourceType() == AType) result->Add(std::make_unique<TZorvResource>(*r));
    return result;
}

std::unique_ptr<TZorvResourceList> TZorvResourceList::FindByType(const QString& AType) const {
    // A name that matches nothing keeps this value, so the answer is the entries of unknown type,
    // not an empty list by rule.
    TZorvResourceType t = TZorvResourceType::RT_Unknown;
    for (size_t i = 0; i < kTypeNumbers.size(); ++i)
        if (AType == QLatin1String(kTypeNames[i])) t = static_cast<TZorvResourceType>(i);
    return FindByType(t);
}

void TZorvResourceList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return;
    // Frees the entry and moves later ones down by one, so indices held elsewhere shift.
    FList.erase(FList.begin() + Index);
}

void TZorvResourceReader::Enumerate(const QString& Root) {
    const QDir root(Root);
    // Sorting makes the order repeatable. Files lying directly in the root are passed over.
    const QStringList types = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& typeFolder : types) {
        const TZorvResourceType type = TypeOfFolder(typeFolder);
        const QDir dir(root.filePath(typeFolder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            auto r = std::make_unique<TZorvResource>();
            r->SetResourceName(name.trimmed());
            r->SetResourceType(type);
            // Built from the untrimmed name, since the path must still match the file.
            r->SetPath(dir.filePath(name));
            FResList.Add(std::move(r));
        }
    }
}

void TZorvResourceReader::ReadFromCurrentInstance() { ReadFromModule(kProgramResourceRoot); }

void TZorvResourceReader::ReadFromModule(const QString& AModule) {
    FModule = AModule;
    FResList.Clear();
    Enumerate(AModule);
}

void TZorvResourceReader::ReadFromFile(const QString& AFile) {
    FResList.Clear();
    FModule.clear();
    const QFileInfo info(AFile);
    // A missing file leaves both list and module name empty, as does a failed registration below.
    if (!info.isFile()) return;
    // A root of its own, so that the file's resources cannot mix with the program's.
    const QString mapRoot = QStringLiteral("/zorvres-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QResource::registerResource(AFile, mapRoot)) return;
    Enumerate(QStringLiteral(":") + mapRoot);
    // The paths die with the registration: entries of a file carry names and types only.
    for (int i = 0; i < FResList.Count(); ++i) const_cast<TZorvResource&>(FResList.Items(i)).SetPath({});
    // Runs after Enumerate, which needs the mapping, and must name the same file and root as the
    // registration.
    QResource::unregisterResource(AFile, mapRoot);
}
