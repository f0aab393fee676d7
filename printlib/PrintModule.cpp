/*
 * Fills report layouts in code with the host's list data. InitModule indexes the layout's elements
 * by lower-case component name, and static values, picture sizes, the constants file and the
 * choice of sub-report templates all go through that index. CreatePipelines makes a pipeline per
 * request, copies the template the request names, feeds the copy from that pipeline and places it
 * in the detail band of the master report or of a container copy. The names of the copies placed
 * last and the copy number live in the registry and link successive copies. CleanUp takes the
 * copies out again and empties the fixed values.
 */
#include "PrintModule.h"

#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "ConstFile.h"
#include "ModuleRegistry.h"
#include "PropertyKindsCompound.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "ShortPropAccess.h"
#include "UniPipeline.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace drukkor {

namespace {

// Folds A to Z only, whatever the locale, so bytes of accented UTF-8 letters pass unchanged and
// such letters still differ by case.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

TComponentKind KindOf(const report::Element& e) {
    using K = report::Element::Kind;
    switch (e.kind) {
        case K::Label:
            return TComponentKind::Label;
        case K::Memo:
            return TComponentKind::Memo;
        case K::RichText:
            return TComponentKind::RichText;
        case K::DataText:
            // Rich data is tested before word wrap, so a rich field that also wraps counts as
            // DbRichText and not as DbMemo.
            if (e.richData) return TComponentKind::DbRichText;
            return e.wordWrap ? TComponentKind::DbMemo : TComponentKind::DbText;
        case K::SystemText:
            return TComponentKind::SystemVariable;
        case K::Image:
            return TComponentKind::Image;
        case K::Line:
            return TComponentKind::Line;
        case K::Shape:
            return TComponentKind::Shape;
        case K::SubReport:
            return TComponentKind::SubReport;
        case K::PageBreak:
            return TComponentKind::PageBreak;
    }
    // Reached only by a value that no case names. The switch has no default, which lets a compiler
    // warn when a new kind is added.
    return TComponentKind::Label;
}

// The bands of a report in band order.
std::vector<report::Band*> BandsOf(report::Report& r) {
    // The pointers lead into the report itself, so they hold only while its bands and groups are
    // neither added nor removed. Callers depend on the order: the index keeps the first of two
    // equal names, FindComponentInSubReport the last band's.
    std::vector<report::Band*> bands;
    auto add = [&](std::optional<report::Band>& band) {
        if (band) bands.push_back(&*band);
    };
    add(r.title);
    add(r.pageHeader);
    for (report::Group& g : r.groups) bands.push_back(&g.header);
    add(r.detail);
    // Footers run backwards so that groups nest: groups A and B give header A, header B, detail,
    // footer B, footer A.
    for (auto it = r.groups.rbegin(); it != r.groups.rend(); ++it) bands.push_back(&it->footer);
    add(r.summary);
    add(r.pageFooter);
    return bands;
}

// Ids that mark two children of a request as carriers of fixed values, names in one and values in
// the other, instead of data columns. BindCopy tells them apart by these.
constexpr int32_t kNamesObjectId = -1;
constexpr int32_t kValuesObjectId = -2;
// The id of the one property that AssignStaticValues reads from each item.
constexpr int32_t kStaticValueId = 1;

}  // namespace

// An absent picture and undecodable bytes both come back as a null image, which ApplyStaticValue
// tests for. The byte count is capped before it is narrowed to int.
QImage PictureToImage(const TUniPicture* picture) {
    if (picture == nullptr || picture->Empty()) return {};
    // Qt refuses images beyond its allocation limit, so a hostile header cannot eat memory.
    return QImage::fromData(picture->Bytes.data(),
                            static_cast<int>(std::min<size_t>(picture->Bytes.size(), INT32_MAX)));
}

void ApplyStaticValue(report::Element& element, const std::string& componentName,
                      const TPropertyObject_Short& value) {
    using K = report::Element::Kind;
    if (value.PropertyKind() == pkText) {
        // The kind is the object's own statement and the cast checks it. When they disagree, the
        // name goes into the text, for example "Error: Title".
        const auto* text = dynamic_cast<const TPr_Text_Short*>(&value);
        const QString content = text ? QString::fromStdString(text->Value_Text())
                                     : QString::fromStdString("Error: " + componentName);
        if (element.kind == K::Label || element.kind == K::Memo || element.kind == K::RichText)
            element.text = content;
    } else if (value.PropertyKind() == pkImage) {
        if (element.kind != K::Image) return;
        const auto* image = dynamic_cast<const TPr_Image_Short*>(&value);
        if (image == nullptr) return;
        QImage picture = PictureToImage(image->Value_Image());
        // Bytes that do not decode leave the element's present picture in place.
        if (!picture.isNull()) element.image = std::move(picture);
    }
}

int32_t MillimetresToScreenPixels(double millimetres) {
    // Rounding happens twice, first to whole millimetres and then to pixels. 10.5 mm becomes 11
    // mm, and 11 * 0.03937 * 96 = 41.57 gives 42 pixels, where the unrounded width would give 40.
    const double thousandths = std::round(millimetres) * 1000.0;
    return static_cast<int32_t>(std::lround(thousandths / 1000.0 * 0.03937 * kScreenPixelsPerInch));
}

// Compares user names with exact case, unlike FindComponent, and does not descend into nested
// sub-reports.
report::Element* FindComponentInSubReport(report::Report* r, const std::string& userName) {
    if (r == nullptr) return nullptr;
    const QString name = QString::fromStdString(userName);
    report::Element* found = nullptr;
    for (report::Band* band : BandsOf(*r)) {
        for (report::Element& e : band->elements) {
            if (e.name == name) {
                found = &e;
                // Leaves the loop over this band only. The search goes on, so a name found in both
                // title and detail yields the detail's element.
                break;
            }
        }
    }
    return found;
}

// The registry is kept by reference and used again in the destructor, so it must outlive the kit.
TCustomPrintModule::TCustomPrintModule(TModuleRegistry& registry)
    : FRegistry(registry), FReport(std::make_shared<report::Report>()) {
    // An A4 page in millimetres. The margins are left, top, right and bottom, which leaves 168 by
    // 272 mm to print on.
    FReport->page.size = QSizeF(210.0, 297.0);
    FReport->page.margins = QMarginsF(22.0, 15.0, 20.0, 10.0);
    FReport->name = "Report";
}

TCustomPrintModule::~TCustomPrintModule() {
    // A kit going away takes every pipeline of the process with it (the copies it frees read them).
    FRegistry.Pipelines().FreeAll();
}

void TCustomPrintModule::InitModule() {
    // The index comes first because the heading hooks and ClearValues walk FComponents.
    // RegisterEvents is pure virtual, so this sequence cannot run from the base constructor. It
    // follows the hooks, so an event registered on a hooked title band takes the slot over.
    IndexComponents();
    HookSubReportTitleBands();
    RegisterEvents();
    ClearValues();
    FStyleList.StyleAll();
}

void TCustomPrintModule::NameComponent(const std::string& userName, const std::string& componentName) {
    // Naming the same element again replaces its earlier name. The map is read while indexing, so
    // later calls change nothing.
    FComponentNames[userName] = componentName;
}

void TCustomPrintModule::ApplyFonts(double sizePt) {
    // A std::function, because the lambda has to call itself for nested sub-reports.
    std::function<void(report::Report&)> walk = [&](report::Report& r) {
        for (report::Band* band : BandsOf(r))
            for (report::Element& e : band->elements) {
                e.style.face = kCorporateFace;
                if (sizePt > 0) e.style.sizePt = sizePt;
                if (e.subReport) walk(*e.subReport);
            }
    };
    walk(*FReport);
}

void TCustomPrintModule::IndexComponents() {
    std::function<void(report::Report&)> walk = [&](report::Report& r) {
        for (report::Band* band : BandsOf(r))
            for (report::Element& e : band->elements) {
                const std::string userName = e.name.toStdString();
                const auto named = FComponentNames.find(userName);
                const std::string name = named != FComponentNames.end() ? named->second : userName;
                // The first element in band order keeps a name, and later ones that differ only in
                // A to Z case are left out of the index. The ignore list, in contrast, is matched
                // with exact case.
                if (!name.empty() && FIgnoreList.count(name) == 0 && FComponentList.count(Lower(name)) == 0) {
                    // The size is read before the push, so it is the position the new component is
                    // about to take.
                    FComponentList[Lower(name)] = FComponents.size();
                    FComponents.push_back(TComponent{name, KindOf(e), &e});
                }
                // Nested elements are indexed even when the sub-report element around them is
                // ignored or unnamed.
                if (e.subReport) walk(*e.subReport);
            }
    };
    walk(*FReport);
}

void TCustomPrintModule::HookSubReportTitleBands() {
    for (TComponent& c : FComponents) {
        if (c.Kind != TComponentKind::SubReport || !c.Element->subReport) continue;
        std::optional<report::Band>& title = c.Element->subReport->title;
        // A title band that already has a handler keeps it.
        if (!title || title->outOfSpace) continue;
        const bool keepTogether = c.Element->keepTogether;
        // The handler holds this kit's address, and clones of the template carry the same handler,
        // so the kit must be alive while such a copy is laid out.
        title->outOfSpace = [this, keepTogether](double top) {
            return SubReportTitleBandBeforePrint(keepTogether, top);
        };
    }
}

bool TCustomPrintModule::SubReportTitleBandBeforePrint(bool keepTogether, double topOnPaper) const {
    const report::Report* master = FRegistry.MasterReport();
    if (keepTogether || master == nullptr) return false;
    // With a 297 mm page, a detail bottom offset of 5 and a footer of 12, a heading needs 50 + 5 +
    // 12 = 67 mm. A top at 240 leaves 57 and is out of space; a top at 230 leaves exactly 67 and
    // still fits.
    const double remaining = master->page.size.height() - topOnPaper;
    double needed = kHeadingSpace;
    if (master->detail) needed += master->detail->bottomOffset;
    if (master->pageFooter) needed += master->pageFooter->height;
    return remaining < needed;
}

void TCustomPrintModule::RegisterEvent(report::Band& aBand, const std::string& aEventName,
                                       TEventDispatcher::TMethod aMethod) {
    int32_t tag = 0;
    report::Band* band = &aBand;
    // The dispatcher receives a function that binds the band's slot. Once bound, the slot passes
    // the top position in through the sender and reads the verdict back from the sender's
    // OutOfSpace after the dispatch.
    FRegistry.EventDispatcher().AddEvent(tag, aEventName, this, std::move(aMethod),
                                         [band](std::function<void(TPrintEvent&)> dispatch) {
                                             band->outOfSpace = [dispatch](double top) {
                                                 TPrintEvent sender;
                                                 sender.TopOnPaper = top;
                                                 dispatch(sender);
                                                 return sender.OutOfSpace;
                                             };
                                         });
    // Tags are keyed by the band's address, so the bands of a cloned report have no entry and
    // BandTag answers 0 for them.
    if (tag != 0) FBandTags[band] = tag;
}

int32_t TCustomPrintModule::BandTag(const report::Band& band) const {
    const auto it = FBandTags.find(&band);
    return it == FBandTags.end() ? 0 : it->second;
}

void TCustomPrintModule::DispatchEvent(TPrintEvent& aSender) {
    FRegistry.EventDispatcher().ExecuteEvent(aSender);
}

void TCustomPrintModule::ClearValues() {
    using K = report::Element::Kind;
    // Only indexed components are emptied, so an ignored label keeps the text the layout gave it.
    // Data texts are left alone because their content comes from a row source.
    for (TComponent& c : FComponents) {
        report::Element& e = *c.Element;
        if (e.kind == K::Label || e.kind == K::Memo || e.kind == K::RichText) e.text.clear();
        if (e.kind == K::Image) e.image = QImage();
    }
}

// The pointer leads into FComponents, which grows only while indexing, so it stays usable after
// the set-up.
const TComponent* TCustomPrintModule::FindComponent(const std::string& name) const {
    const auto it = FComponentList.find(Lower(name));
    return it == FComponentList.end() ? nullptr : &FComponents[it->second];
}

int32_t TCustomPrintModule::AssignStaticValues(const TUniversalList* aUniList) {
    // An empty list counts as no list.
    if (aUniList == nullptr || aUniList->Count() == 0) return -1;
    for (int i = 0; i < aUniList->Count(); ++i) {
        const TUniversalObject* item = aUniList->GetItem(i);
        if (item == nullptr) continue;
        const TComponent* component = FindComponent(item->Name());
        if (component == nullptr) continue;
        const TPropertyObject_Short* value = FindShortProperty(item, kStaticValueId);
        if (value == nullptr) continue;
        ApplyStaticValue(*component->Element, component->Name, *value);
    }
    return 0;
}

std::shared_ptr<report::Report> TCustomPrintModule::CloneSubReport(const report::Element& aTemplate) const {
    if (!aTemplate.subReport) return nullptr;
    // Copying a report copies its bands, elements, groups and the events bound to them.
    return std::make_shared<report::Report>(*aTemplate.subReport);
}

void TCustomPrintModule::BindCopy(report::Report& copy, const TUniversalObject& request,
                                  const TUniPipeline& pipeline, const report::RowSource* source) const {
    const TUniversalList* children = request.ChildList();
    if (children == nullptr || children->Count() == 0) return;
    // Data binding by user name, first level only; the names and values objects never bind.
    for (report::Band* band : BandsOf(copy))
        for (report::Element& e : band->elements) {
            if (e.kind != report::Element::Kind::DataText || e.name.isEmpty()) continue;
            const TUniversalObject* column = children->SearchObjectByName(e.name.toStdString(), true, false);
            if (column == nullptr || column->ID() == kNamesObjectId || column->ID() == kValuesObjectId)
                continue;
            // A plain pointer: the row source is owned by the copy's entry in FSubReportCache and
            // must live as long as the copy is laid out.
            e.source = source;
            e.field = QString::fromStdString(pipeline.GetFieldName(column->Name()));
        }
    // A group breaks on the field of the component it names.
    for (report::Group& group : copy.groups) {
        // Until here the group's field holds a component name. This has to follow the binding
        // pass, which sets the field it is replaced by: a group naming "Customer" takes the field
        // bound to the element "Customer". If that element has no field, the group stays as it is.
        const report::Element* breaker = FindComponentInSubReport(&copy, group.field.toStdString());
        if (breaker != nullptr && !breaker->field.isEmpty()) group.field = breaker->field;
    }
    // Fixed values inside the copy: names at positions of the names object, values by id.
    const TUniversalObject* names = nullptr;
    const TUniversalObject* values = nullptr;
    // The first child with each id counts, and the search stops as soon as both are found.
    for (int i = 0; i < children->Count() && (names == nullptr || values == nullptr); ++i) {
        const TUniversalObject* child = children->GetItem(i);
        if (child == nullptr) continue;
        if (names == nullptr && child->ID() == kNamesObjectId)
            names = child;
        else if (values == nullptr && child->ID() == kValuesObjectId)
            values = child;
    }
    if (names == nullptr || values == nullptr || names->ShortProps() == nullptr ||
        values->ShortProps() == nullptr)
        return;
    const int valueCount = values->ShortProps()->Count();
    for (int i = 0; i < names->ShortProps()->Count(); ++i) {
        const TPropertyObject_Short* nameProperty = names->ShortProps()->GetItem(i);
        // The position must also lie below the number of values: with four names and three values,
        // the name at position 3 is skipped.
        if (nameProperty == nullptr || nameProperty->PropertyKind() != pkText || i >= valueCount) continue;
        std::string userName;
        if (GetShortProp_Text(names, i, userName) == nullptr) continue;
        report::Element* target = FindComponentInSubReport(&copy, userName);
        // The name's position serves as the value's id, so the name at position 2 takes the value
        // with id 2, wherever that stands in its list.
        const TPropertyObject_Short* value = FindShortProperty(values, i);
        if (target == nullptr || value == nullptr) continue;
        ApplyStaticValue(*target, userName, *value);
    }
}

int32_t TCustomPrintModule::CreatePipelines(const TUniversalList* aUniList,
                                            const std::shared_ptr<report::Report>& aContainer) {
    if (aUniList == nullptr || aUniList->Count() == 0) return -2;
    const std::shared_ptr<report::Report> master = FRegistry.MasterReportShared();
    for (int i = 0; i < aUniList->Count(); ++i) {
        const TUniversalObject* request = aUniList->GetItem(i);
        if (request == nullptr) continue;
        // Made before the component is looked up, so a request that matches no sub-report still
        // gets its pipeline.
        TUniPipeline* pipeline = FRegistry.Pipelines().Create();
        pipeline->SetUniObject(*request);
        const TComponent* component = FindComponent(request->Name());
        if (component == nullptr || component->Kind != TComponentKind::SubReport) continue;
        std::shared_ptr<report::Report> copy = CloneSubReport(*component->Element);
        if (!copy) continue;

        auto source = std::make_unique<report::RowSource>(QString::fromStdString(pipeline->Name()));
        source->SetRecordCount(pipeline->RecordCount());
        // The layout asks for every field of every record by its name: each name is looked up once.
        source->SetValueFunction([pipeline, fields = QHash<QString, const TUniPipeline::TField*>()](
                                     int record, const QString& name) mutable -> QVariant {
            // The cache also keeps a null for a name the pipeline does not know, so a missing
            // field is not searched again for every record.
            auto field = fields.find(name);
            if (field == fields.end()) field = fields.insert(name, pipeline->FindField(name.toStdString()));
            if (*field == nullptr) return QVariant();
            const std::optional<std::string> text = TUniPipeline::FieldValue(**field, record);
            return text ? QVariant(QString::fromStdString(*text)) : QVariant();
        });
        // The address stays right when the source is moved into the cache entry below, since only
        // its ownership changes hands.
        copy->source = source.get();

        // Place it: below the copy placed last into the same kind of place.
        const std::shared_ptr<report::Report> parent = aContainer ? aContainer : master;
        if (!parent) continue;
        // A reference into the registry, so the name written to it below is what the next copy is
        // placed under. Containers and the master report have separate chains.
        std::string& chain =
            aContainer != nullptr ? FRegistry.LastContainerSubReport : FRegistry.LastSubReport;
        const report::Element& templ = *component->Element;
        // Top and height start at 0, as the vertical place comes from shiftRelativeTo. The running
        // number keeps names apart, for example Copy7_Orders, and CleanUp finds the element by
        // that name.
        report::Element placed = report::MakeSubReport(
            QString("Copy%1_%2").arg(FRegistry.NextCopyNumber++).arg(QString::fromStdString(component->Name)),
            QRectF(templ.rect.left(), 0.0, templ.rect.width(), 0.0), nullptr);
        placed.subReport = copy;
        placed.keepTogether = templ.keepTogether;
        placed.visible = true;
        placed.shiftRelativeTo = QString::fromStdString(chain);
        chain = placed.name.toStdString();
        const std::string placedName = chain;
        // Moved, not copied: a copied element would copy its sub-report, and the copy bound below
        // would not be the one that prints.
        static_assert(std::is_nothrow_move_constructible_v<report::Element>);
        // The present height is handed back in, so a detail band that exists is asked for with its
        // own height and a missing one with 0.
        parent->Detail(parent->detail ? parent->detail->height : 0.0).elements.push_back(std::move(placed));

        TSubReportCopy entry;
        entry.Report = copy;
        entry.Source = std::move(source);
        entry.ElementName = placedName;
        // Held weakly, so the entry does not keep its parent report alive.
        entry.Parent = parent;
        const report::RowSource* boundSource = entry.Source.get();
        FSubReportCache.push_back(std::move(entry));

        if (request->Name() == "SubReport_Container") {
            // Deliberate contract: the container ends its list; the host puts it last. Its own
            // requests start a fresh chain inside it.
            FRegistry.LastContainerSubReport.clear();
            if (request->ChildList() != nullptr)
                FRegistry.DispatchCreatePipelines(*request->ChildList(), copy);
            return 0;
        }
        BindCopy(*copy, *request, *pipeline, boundSource);
    }
    return 0;
}

int32_t TCustomPrintModule::GetReport(TMemoryStream&) { return 0; }

int32_t TCustomPrintModule::GetPictureDimensions(const std::string& strPictureName, int32_t& intHeight,
                                                 int32_t& intWidth) const {
    const TComponent* component = FindComponent(strPictureName);
    if (component == nullptr || component->Element == nullptr) return -2;
    if (component->Kind != TComponentKind::Image) return -1;
    // The sizes come from the element's rectangle in the layout, not from the picture in it. Both
    // outputs stay untouched when an error is returned.
    intWidth = MillimetresToScreenPixels(component->Element->rect.width());
    intHeight = MillimetresToScreenPixels(component->Element->rect.height());
    return 0;
}

int32_t TCustomPrintModule::CreateConstFile(const std::string& strFilePath) const {
    std::vector<TConstComponent> components;
    for (const TComponent& c : FComponents) {
        // Kinds not named below stay in Other, among them both rich text kinds and images.
        TConstGroup group = TConstGroup::Other;
        if (c.Kind == TComponentKind::SubReport)
            group = TConstGroup::SubReport;
        else if (c.Kind == TComponentKind::Label || c.Kind == TComponentKind::Memo)
            group = TConstGroup::Text;
        else if (c.Kind == TComponentKind::DbText || c.Kind == TComponentKind::DbMemo)
            group = TConstGroup::DbText;
        components.push_back(TConstComponent{c.Name, group});
    }
    return WriteConstFile(strFilePath, GetModuleName(), components) ? 0 : DRUKKOR_FILE_NOT_WRITTEN;
}

void TCustomPrintModule::CleanUp() {
    // From here on no copy may be laid out, because the row sources read through plain pointers to
    // the pipelines just freed.
    FRegistry.Pipelines().FreeAll();
    for (TSubReportCopy& copy : FSubReportCache) {
        const std::shared_ptr<report::Report> parent = copy.Parent.lock();
        // A parent that is already gone took its element with it, so nothing is left to remove.
        if (!parent || !parent->detail) continue;
        auto& elements = parent->detail->elements;
        const QString name = QString::fromStdString(copy.ElementName);
        elements.erase(std::remove_if(elements.begin(), elements.end(),
                                      [&](const report::Element& e) { return e.name == name; }),
                       elements.end());
    }
    // Comes after the elements are removed, since dropping the entries destroys the row sources
    // that the copies point to.
    FSubReportCache.clear();
    ClearValues();
}

}  // namespace drukkor
