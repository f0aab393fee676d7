#include "ReportArchive.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

#include "MemoryStream.h"
#include "PrintModule.h"
#include "PropertyKindsCompound.h"
#include "PropertyKindsNumeric.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "ShortPropAccess.h"
#include "StreamedListSave.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace drukkor {

namespace {

// Ids of the short properties; the contract header lists the same.
enum : int32_t {
    kName = 1,
    kPageCount = 2,  // archive object
    kWidth = 1,
    kHeight = 2,  // page
    kX = 1,
    kY = 2,
    kW = 3,
    kH = 4,
    kPenWidth = 5,
    kPen = 6,
    kBrush = 7,
    kPicture = 8,  // item
    kBaseX = 1,
    kBaseY = 2,
    kText = 3,
    kFace = 4,
    kSize = 5,
    kBold = 6,
    kItalic = 7,
    kColour = 8,  // run
};

constexpr int kMaxPages = 20'000;
constexpr int kMaxItemsPerPage = 100'000;
constexpr int kMaxRunsPerLine = 10'000;
constexpr double kMaxPlace = 100'000.0;  // mm
constexpr double kMaxPaper = 10'000.0;   // mm

const std::map<report::PageItem::Kind, std::string>& KindNames() {
    using K = report::PageItem::Kind;
    static const std::map<K, std::string> names{{K::Text, "Text"},
                                                {K::Image, "Image"},
                                                {K::Line, "Line"},
                                                {K::Rectangle, "Rectangle"},
                                                {K::RoundRectangle, "RoundRectangle"},
                                                {K::Ellipse, "Ellipse"}};
    return names;
}

int32_t Argb(const QColor& colour) { return static_cast<int32_t>(colour.rgba()); }
QColor FromArgb(int32_t value) { return QColor::fromRgba(static_cast<QRgb>(static_cast<uint32_t>(value))); }

struct Damaged {};

double Number(const TUniversalObject* o, int32_t id, double low, double high) {
    double value = 0;
    if (GetShortProp_Double(o, id, value) == nullptr || !std::isfinite(value) || value < low || value > high)
        throw Damaged{};
    return value;
}

int32_t Whole(const TUniversalObject* o, int32_t id) {
    int32_t value = 0;
    if (GetShortProp_LongInt(o, id, value) == nullptr) throw Damaged{};
    return value;
}

std::string Text(const TUniversalObject* o, int32_t id) {
    std::string value;
    if (GetShortProp_Text(o, id, value) == nullptr) throw Damaged{};
    return value;
}

int ChildCount(const TUniversalObject* o) { return o->ChildList() ? o->ChildList()->Count() : 0; }

report::PageItem ReadItem(const TUniversalObject* o) {
    report::PageItem item;
    bool known = false;
    for (const auto& [kind, name] : KindNames())
        if (name == o->Name()) {
            item.kind = kind;
            known = true;
        }
    if (!known) throw Damaged{};
    const double x = Number(o, kX, -kMaxPlace, kMaxPlace);
    const double y = Number(o, kY, -kMaxPlace, kMaxPlace);
    // A line runs from corner to corner, so its extent may point either way.
    const double low = item.kind == report::PageItem::Kind::Line ? -kMaxPlace : 0.0;
    item.rect = QRectF(x, y, Number(o, kW, low, kMaxPlace), Number(o, kH, low, kMaxPlace));
    item.penWidth = Number(o, kPenWidth, 0.0, 1000.0);
    item.pen = FromArgb(Whole(o, kPen));
    item.brush = FromArgb(Whole(o, kBrush));
    if (item.kind == report::PageItem::Kind::Image) {
        const TUniPicture* picture = nullptr;
        if (GetShortProp_Image(o, kPicture, picture) == nullptr) throw Damaged{};
        item.image = PictureToImage(picture);
        if (item.image.isNull()) throw Damaged{};
    }
    if (item.kind == report::PageItem::Kind::Text) {
        if (ChildCount(o) > kMaxRunsPerLine) throw Damaged{};
        for (int r = 0; r < ChildCount(o); ++r) {
            const TUniversalObject* run = o->ChildList()->GetItem(r);
            if (run == nullptr || run->Name() != "Run") throw Damaged{};
            report::TextRun textRun;
            textRun.baseline = QPointF(Number(run, kBaseX, -kMaxPlace, kMaxPlace),
                                       Number(run, kBaseY, -kMaxPlace, kMaxPlace));
            textRun.text = QString::fromStdString(Text(run, kText));
            textRun.style.face = QString::fromStdString(Text(run, kFace));
            textRun.style.sizePt = Number(run, kSize, 0.1, 1000.0);
            textRun.style.bold = Whole(run, kBold) != 0;
            textRun.style.italic = Whole(run, kItalic) != 0;
            textRun.style.colour = FromArgb(Whole(run, kColour));
            item.runs.push_back(std::move(textRun));
        }
    }
    return item;
}

// The packing codes the archive's blocks on helper threads while the pages are written (the
// bytes do not depend on it): packing costs about as much as writing.
TPackWork ArchivePackWork() {
    TPackWork work;
    work.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 3u));
    return work;
}

// The face of the runs as stored text: every run of a report mostly has the same one.
class TRunFace {
  public:
    const std::string& Text(const QString& face) {
        if (!FValid || face != FFace) {
            FFace = face;
            FText = face.toStdString();
            FValid = true;
        }
        return FText;
    }

  private:
    bool FValid = false;
    QString FFace;
    std::string FText;
};

// The values of an item; a new object gets its properties in this order, an object that held
// an item of the same shape before gets them overwritten.
void FillItem(TUniversalObject* o, const report::PageItem& item) {
    SetShortProp_Double(o, item.rect.x(), kX);
    SetShortProp_Double(o, item.rect.y(), kY);
    SetShortProp_Double(o, item.rect.width(), kW);
    SetShortProp_Double(o, item.rect.height(), kH);
    SetShortProp_Double(o, item.penWidth, kPenWidth);
    SetShortProp_LongInt(o, Argb(item.pen), kPen);
    SetShortProp_LongInt(o, Argb(item.brush), kBrush);
    if (item.kind == report::PageItem::Kind::Image) {
        TUniPicture picture;
        picture.GraphicFormat = gfBitmap;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        item.image.save(&buffer, "BMP");
        picture.Bytes.assign(bytes.begin(), bytes.end());
        SetShortProp_Image(o, &picture, kPicture);
    }
}

void FillRun(TUniversalObject* r, const report::TextRun& run, TRunFace& face) {
    SetShortProp_Double(r, run.baseline.x(), kBaseX);
    SetShortProp_Double(r, run.baseline.y(), kBaseY);
    SetShortProp_Text(r, run.text.toStdString(), kText);
    SetShortProp_Text(r, face.Text(run.style.face), kFace);
    SetShortProp_Double(r, run.style.sizePt, kSize);
    SetShortProp_LongInt(r, run.style.bold ? 1 : 0, kBold);
    SetShortProp_LongInt(r, run.style.italic ? 1 : 0, kItalic);
    SetShortProp_LongInt(r, Argb(run.style.colour), kColour);
}

// The object of each item of a page in turn, in the page's child list. The lines of a long table
// are of one shape (a text of one run): their object is made once and refilled.
class TItemObjects {
  public:
    TItemObjects(TUniversalList& children, TRunFace& face) : FChildren(children), FFace(face) {}

    const TUniversalObject& Fill(const report::PageItem& item) {
        // A picture is not refilled: an object that held one is made anew.
        const bool refill = FObject != nullptr && FKind == item.kind && FRuns == item.runs.size() &&
                            item.kind != report::PageItem::Kind::Image;
        if (!refill) {
            FChildren.Clear();
            FObject = FChildren.NewItem(0, 0, 0, KindNames().at(item.kind));
            FKind = item.kind;
            FRuns = item.runs.size();
        }
        FillItem(FObject, item);
        if (!item.runs.empty()) {
            TUniversalList& runs = *FObject->PrepareChildList();
            for (size_t k = 0; k < item.runs.size(); ++k) {
                TUniversalObject* r =
                    refill ? runs.GetItem(static_cast<int>(k)) : runs.NewItem(0, 0, 0, "Run");
                FillRun(r, item.runs[k], FFace);
            }
        }
        return *FObject;
    }

  private:
    TUniversalList& FChildren;
    TRunFace& FFace;
    TUniversalObject* FObject = nullptr;
    report::PageItem::Kind FKind = report::PageItem::Kind::Text;
    size_t FRuns = 0;
};

}  // namespace

void WriteReportArchive(const report::Document& document, TMemoryStream& stream) {
    // Written object by object: a long report's tree would cost more to build and free than to
    // write, and hold hundreds of megabytes on the way.
    TStreamedListSave save(stream, true, ArchivePackWork());
    TUniversalList list;  // the top-level object being written
    const int32_t pageCount = static_cast<int32_t>(document.pages.size());
    save.BeginList(list, pageCount + 2);
    TUniversalObject* head = list.NewItem(kArchiveVersion, 0, 0, "DrukkorArchive");
    SetShortProp_Text(head, document.name.toStdString(), kName);
    SetShortProp_LongInt(head, pageCount, kPageCount);
    save.WriteObject(*head);
    list.Clear();
    TRunFace face;
    int32_t number = 0;
    for (const report::Page& page : document.pages) {
        TUniversalObject* p = list.NewItem(++number, 0, 0, "Page");
        SetShortProp_Double(p, page.size.width(), kWidth);
        SetShortProp_Double(p, page.size.height(), kHeight);
        if (page.items.empty()) {
            save.WriteObject(*p);
        } else {
            // The items are made in the page's child list, as children of the page.
            TUniversalList& children = *p->PrepareChildList();
            save.BeginObject(*p);
            save.BeginList(children, static_cast<int>(page.items.size()));
            TItemObjects items(children, face);
            for (const report::PageItem& item : page.items) save.WriteObject(items.Fill(item));
            save.EndList();
            save.EndObject(*p);
        }
        list.Clear();
    }
    // One outline node per page, as the master report creates them.
    TUniversalObject* outline = list.NewItem(0, 0, 0, "Outline");
    if (pageCount > 0) {
        TUniversalList* nodes = outline->PrepareChildList();
        for (int32_t n = 1; n <= pageCount; ++n) nodes->NewItem(n, 0, 0, std::to_string(n));
    }
    save.WriteObject(*outline);
    save.EndList();
    save.Finish();
    stream.SetPosition(0);
}

TArchiveError ReadReportArchive(TMemoryStream& stream, report::Document& document) {
    document = report::Document();
    TUniversalList list;
    stream.SetPosition(0);
    if (!list.LoadFrom_ExternMemoryStream(stream, u"", true)) return TArchiveError::NotAList;
    const TUniversalObject* head = list.Count() > 0 ? list.GetItem(0) : nullptr;
    if (head == nullptr || head->Name() != "DrukkorArchive") return TArchiveError::NotAnArchive;
    if (head->ID() > kArchiveVersion) return TArchiveError::NewerVersion;
    report::Document read;
    try {
        read.name = QString::fromStdString(Text(head, kName));
        const int32_t pageCount = Whole(head, kPageCount);
        if (pageCount < 0 || pageCount > kMaxPages || pageCount > list.Count() - 1) throw Damaged{};
        for (int32_t n = 1; n <= pageCount; ++n) {
            const TUniversalObject* p = list.GetItem(n);
            if (p == nullptr || p->Name() != "Page" || p->ID() != n) throw Damaged{};
            report::Page page;
            page.size = QSizeF(Number(p, kWidth, 1.0, kMaxPaper), Number(p, kHeight, 1.0, kMaxPaper));
            if (ChildCount(p) > kMaxItemsPerPage) throw Damaged{};
            page.items.reserve(static_cast<size_t>(ChildCount(p)));
            for (int i = 0; i < ChildCount(p); ++i) {
                const TUniversalObject* o = p->ChildList()->GetItem(i);
                if (o == nullptr) throw Damaged{};
                page.items.push_back(ReadItem(o));
            }
            read.pages.push_back(std::move(page));
        }
    } catch (const Damaged&) {
        return TArchiveError::Damaged;
    }
    document = std::move(read);
    return TArchiveError::None;
}

}  // namespace drukkor
