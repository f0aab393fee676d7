#pragma once
// The base of every report kit: a kit owns a report laid out in code (a kit report holding
// template sub-reports, or for the master kit the master report), indexes its components by name,
// fills fixed texts and pictures into them, copies templates fed from the host's list data and
// stacks the copies into the master report (or into a container copy), keeps headings away from
// the foot of a page, reports picture sizes, writes the component-name constants file and empties
// itself after every report.
//
// Component names are the names the host uses. The layout's elements carry the user names (what a
// copy is searched by); the few components whose user name differs are named through
// NameComponent before the set-up.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DrukkorHost.h"
#include "EventDispatcher.h"
#include "Report.h"
#include "StyleList.h"

class TMemoryStream;
class TUniversalList;
class TUniversalObject;
class TPropertyObject_Short;
struct TUniPicture;

namespace drukkor {

class TModuleRegistry;
class TUniPipeline;

enum class TComponentKind {
    SubReport,
    Label,
    Memo,
    RichText,
    DbText,
    DbMemo,
    DbRichText,
    Image,
    SystemVariable,
    Line,
    Shape,
    PageBreak
};

struct TComponent {
    std::string Name;  // the component name, as the host addresses it
    TComponentKind Kind = TComponentKind::Label;
    report::Element* Element = nullptr;  // in the kit's layout
};

// The typeface every kit prints in; the host supplies texts and pictures, not fonts.
inline constexpr const char* kCorporateFace = "Liberation Sans";
// Layout needs a screen resolution to answer picture sizes in pixels; the library has no screen.
inline constexpr double kScreenPixelsPerInch = 96.0;
// A heading needs this much paper below its top, plus the master's detail bottom offset and footer.
inline constexpr double kHeadingSpace = 50.0;

class TCustomPrintModule {
  public:
    explicit TCustomPrintModule(TModuleRegistry& registry);
    virtual ~TCustomPrintModule();
    TCustomPrintModule(const TCustomPrintModule&) = delete;
    TCustomPrintModule& operator=(const TCustomPrintModule&) = delete;

    virtual std::string GetModuleName() const = 0;
    // The set-up, run once after the whole construction: index, heading hooks, events, empty
    // values, styles.
    void InitModule();

    // -1 without a list; else 0. Names without a component and values of other kinds are skipped.
    int32_t AssignStaticValues(const TUniversalList* aUniList);
    // -2 without a list; else 0. aContainer: the container copy whose detail band receives the
    // copies, none for the master report.
    int32_t CreatePipelines(const TUniversalList* aUniList,
                            const std::shared_ptr<report::Report>& aContainer);
    // 0; the master kit lays out the master report and writes the archive.
    virtual int32_t GetReport(TMemoryStream& aStream);
    // -2 no component of that name, -1 not an image, 0 with both sizes in screen pixels.
    int32_t GetPictureDimensions(const std::string& strPictureName, int32_t& intHeight,
                                 int32_t& intWidth) const;
    // 0 after writing; DRUKKOR_FILE_NOT_WRITTEN when the file cannot be written.
    int32_t CreateConstFile(const std::string& strFilePath) const;
    // Frees every pipeline of the process and this kit's copies, and empties every fixed value.
    void CleanUp();

    // Every registered event arrives here and goes on to the dispatcher.
    void DispatchEvent(TPrintEvent& aSender);
    // The heading rule of a title band: out of space when less paper than a heading needs remains
    // below its top. A sub-report that keeps together is never moved by it.
    bool SubReportTitleBandBeforePrint(bool keepTogether, double topOnPaper) const;

    const TComponent* FindComponent(const std::string& name) const;
    const std::vector<TComponent>& Components() const { return FComponents; }
    report::Report& KitReport() { return *FReport; }
    const std::shared_ptr<report::Report>& SharedReport() const { return FReport; }
    int CopyCount() const { return static_cast<int>(FSubReportCache.size()); }
    // The tag a band received when its event was registered; 0 when none.
    int32_t BandTag(const report::Band& band) const;

  protected:
    virtual void RegisterEvents() = 0;
    // Registers an event of a band (the only kind of event the kits register): its before-print
    // slot goes through the dispatcher to aMethod.
    void RegisterEvent(report::Band& aBand, const std::string& aEventName, TEventDispatcher::TMethod aMethod);
    // Gives a layout element whose user name differs from its component name that component name.
    void NameComponent(const std::string& userName, const std::string& componentName);
    void Ignore(const std::string& componentName) { FIgnoreList.insert(componentName); }
    // Every element's face (and, when sizePt > 0, size) becomes the corporate one.
    void ApplyFonts(double sizePt = 0);

    TModuleRegistry& FRegistry;
    std::shared_ptr<report::Report> FReport;
    TStyleList<report::Element> FStyleList;

  private:
    struct TSubReportCopy {
        std::shared_ptr<report::Report> Report;
        std::unique_ptr<report::RowSource> Source;
        std::string ElementName;
        std::weak_ptr<report::Report> Parent;  // the report whose detail band holds it
    };

    void IndexComponents();
    void HookSubReportTitleBands();
    void ClearValues();
    std::shared_ptr<report::Report> CloneSubReport(const report::Element& aTemplate) const;
    void BindCopy(report::Report& copy, const TUniversalObject& request, const TUniPipeline& pipeline,
                  const report::RowSource* source) const;

    std::vector<TComponent> FComponents;                 // in index order
    std::map<std::string, size_t> FComponentList;        // lower-case name -> position in FComponents
    std::map<std::string, std::string> FComponentNames;  // user name -> component name where they differ
    std::set<std::string> FIgnoreList;
    std::vector<TSubReportCopy> FSubReportCache;
    std::map<const report::Band*, int32_t> FBandTags;
};

// A fixed value as it lands in a component: a text into a label, memo or rich text (an unreadable
// text as "Error: " and the component's name), a picture into an image. Anything else is left.
void ApplyStaticValue(report::Element& element, const std::string& componentName,
                      const TPropertyObject_Short& value);
// The picture of a host value: the formats Qt reads (bitmap, JPEG, PNG); none otherwise.
QImage PictureToImage(const ::TUniPicture* picture);
// Whole millimetres to screen pixels, via thousandths of a millimetre.
int32_t MillimetresToScreenPixels(double millimetres);
// The copy's element of that user name; later bands win over earlier ones, the first match in a
// band counts.
report::Element* FindComponentInSubReport(report::Report* report, const std::string& userName);

}  // namespace drukkor
