#include "Layout.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_set>

#include "NumberFormat.h"

namespace report {

namespace {

constexpr double kEps = 1e-6;
// Below this the page has no room for its body; header and footer then give way.
constexpr double kMinimumBody = 10.0;
// Limits against templates or sources gone wrong, beside those of LayoutLimits.
constexpr int kMaxRecords = 1'000'000;  // records read from one source for one master record
constexpr double kMaxSize = 100'000.0;  // mm, any element or band dimension

bool Sane(const QRectF& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height()) && std::abs(r.x()) <= kMaxSize && std::abs(r.y()) <= kMaxSize &&
           r.width() >= 0 && r.height() >= 0 && r.width() <= kMaxSize && r.height() <= kMaxSize;
}

// A system text waiting for its page number.
struct Slot {
    QRectF rect;
    SystemVariable variable = SystemVariable::None;
    QString format;
    TextStyle style;
    Alignment alignment = Alignment::Left;
    std::function<void(const PrintContext&, QString&)> onGetText;
    PrintContext context;
};

// A block of the vertical flow: items relative to its top (x already on the page).
struct Chunk {
    double height = 0;
    std::vector<PageItem> items;
    std::vector<Slot> pending;
    bool forceBreak = false;
    int keepId = -1;
    bool keepWithNext = false;               // the band's, on its first block
    std::function<bool(double)> outOfSpace;  // the band's, on its first block
    // Elements printed again at the top of the rest when the chunk is split below them: their items
    // relative to the element's own top.
    struct Reprint {
        double top;
        double bottom;
        std::vector<PageItem> items;
    };
    std::vector<Reprint> reprints;
    std::shared_ptr<const Chunk> reprintHeader;
};

struct Run {
    int pass = 1;
    int pageCount = 0;
    std::map<const RowSource*, int> current;
    int nextKeepId = 0;
    QStringList* log = nullptr;
    std::size_t maxBlocks = 0;
    bool truncated = false;
    bool recordsCapped = false;
    // Data texts of long runs: their texts are mostly new ones, so remembering each layout only
    // costs (see MeasureRecordsAhead).
    std::unordered_set<const Element*> laidOutOnce;
};

PrintContext MakeContext(const Run& run, const RowSource* source, int record) {
    PrintContext context;
    context.pass = run.pass;
    context.pageCount = run.pageCount;
    context.source = source;
    context.record = record;
    // A copy of the records being printed now: an event keeps working after the band is done.
    const std::map<const RowSource*, int> current = run.current;
    context.currentRecord = [current](const RowSource* s) {
        const auto it = current.find(s);
        return it == current.end() ? -1 : it->second;
    };
    return context;
}

bool Printed(const Element& e, const PrintContext& context) {
    return e.visible && (!e.printCondition || e.printCondition(context));
}

QString ValueText(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull()) return {};
    if (!format.isEmpty()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok && (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ||
                   value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)) {
            return QString::fromStdString(FormatText(format.toStdString(), {number}));
        }
    }
    if (value.typeId() == QMetaType::Double) {
        return QString::fromStdString(FormatFloat("0.##########", value.toDouble()));
    }
    return value.toString();
}

// The text lines of a laid-out block as page items at (x, top); lines below `maxHeight` are dropped.
double AddTextItems(const TextBlock& block, double x, double top, double width, double maxHeight,
                    std::vector<PageItem>& items) {
    double used = 0;
    for (const TextLine& line : block.lines) {
        if (maxHeight >= 0 && line.top + line.height > maxHeight + 0.01 && line.top > 0) break;
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = QRectF(x, top + line.top, width, line.height);
        for (const TextRun& run : line.runs) {
            TextRun placed = run;
            placed.baseline += QPointF(x, top);
            item.runs.push_back(std::move(placed));
        }
        used = line.top + line.height;
        if (!item.runs.empty()) items.push_back(std::move(item));
    }
    return used;
}

QRectF FittedImageRect(const QImage& image, const QRectF& frame, bool keepAspect, Alignment alignment) {
    if (!keepAspect || image.isNull() || image.width() <= 0 || image.height() <= 0) return frame;
    const double scale = std::min(frame.width() / image.width(), frame.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    double left = frame.center().x() - size.width() / 2;
    if (alignment == Alignment::Left) left = frame.left();
    if (alignment == Alignment::Right) left = frame.right() - size.width();
    return QRectF(QPointF(left, frame.center().y() - size.height() / 2), size);
}

// Lays one element out at (x, top); returns its printed height. A data text `once` is laid out
// without being remembered.
double LayoutElement(const Element& e, double x, double top, const PrintContext& context, bool once,
                     Chunk& chunk) {
    const double width = e.rect.width();
    const double designed = e.rect.height();
    auto place = [&](const TextBlock& block) {
        const double limit = e.stretch ? -1.0 : designed;
        AddTextItems(block, x, top, width, limit, chunk.items);
        return e.stretch ? std::max(designed, block.height) : designed;
    };
    auto text = [&](const std::vector<RichParagraph>& paragraphs, bool wrap) {
        return place(LayoutText(paragraphs, width, wrap));
    };
    auto plain = [&](const QString& content, bool wrap) {
        return place(LayoutPlainText(content, e.style, e.alignment, width, wrap));
    };
    switch (e.kind) {
        case Element::Kind::Label:
            return plain(e.text, e.wordWrap);
        case Element::Kind::Memo:
            return plain(e.text, true);
        case Element::Kind::RichText: {
            std::vector<RichParagraph> paragraphs = ParseRichText(e.text, e.style);
            return text(paragraphs, true);
        }
        case Element::Kind::DataText: {
            const RowSource* source = e.source ? e.source : context.source;
            int record = -1;
            if (source) record = source == context.source ? context.record : context.currentRecord(source);
            QString value = source ? ValueText(source->Value(record, e.field), e.format) : QString();
            if (e.onGetText) e.onGetText(context, value);
            if (e.richData) return text(ParseRichText(value, e.style), true);
            if (once)
                return place(LayoutText(PlainParagraphs(value, e.style, e.alignment), width, e.wordWrap));
            return plain(value, e.wordWrap);
        }
        case Element::Kind::SystemText: {
            Slot slot;
            slot.rect = QRectF(x, top, width, designed);
            slot.variable = e.variable;
            slot.format = e.format;
            slot.style = e.style;
            slot.alignment = e.alignment;
            slot.onGetText = e.onGetText;
            slot.context = context;
            chunk.pending.push_back(std::move(slot));
            return designed;
        }
        case Element::Kind::Image: {
            PageItem item;
            item.kind = PageItem::Kind::Image;
            item.rect = FittedImageRect(e.image, QRectF(x, top, width, designed), e.keepAspect, e.alignment);
            item.image = e.image;
            if (!e.image.isNull()) chunk.items.push_back(std::move(item));
            return designed;
        }
        case Element::Kind::Line: {
            PageItem item;
            item.kind = PageItem::Kind::Line;
            item.penWidth = e.penWidth;
            item.pen = e.pen;
            item.rect = e.direction == Element::LineDirection::Horizontal ? QRectF(x, top, width, 0)
                                                                          : QRectF(x, top, 0, designed);
            chunk.items.push_back(std::move(item));
            return designed;
        }
        case Element::Kind::Shape: {
            PageItem item;
            item.kind = e.shape == Element::ShapeKind::Ellipse          ? PageItem::Kind::Ellipse
                        : e.shape == Element::ShapeKind::RoundRectangle ? PageItem::Kind::RoundRectangle
                                                                        : PageItem::Kind::Rectangle;
            item.rect = QRectF(x, top, width, designed);
            item.penWidth = e.penWidth;
            item.pen = e.pen;
            item.brush = e.brush;
            chunk.items.push_back(std::move(item));
            return designed;
        }
        case Element::Kind::SubReport:
        case Element::Kind::PageBreak:
            return 0;  // flow elements: handled by the band
    }
    return designed;
}

bool IsFlow(const Element& e) {
    return e.kind == Element::Kind::SubReport || e.kind == Element::Kind::PageBreak;
}

// Where the band's design continues below a flow element.
double Resume(const Element& e) {
    return e.kind == Element::Kind::PageBreak ? e.rect.top() : e.rect.bottom();
}

// The elements of the chunk marked to print again, as one block that repeats at the top of each
// page onto which what follows them runs on; none when nothing is marked.
std::shared_ptr<const Chunk> RepeatedHeading(const Chunk& chunk) {
    if (chunk.reprints.empty()) return nullptr;
    double top = chunk.reprints.front().top;
    double bottom = chunk.reprints.front().bottom;
    for (const Chunk::Reprint& reprint : chunk.reprints) {
        top = std::min(top, reprint.top);
        bottom = std::max(bottom, reprint.bottom);
    }
    Chunk heading;
    for (const Chunk::Reprint& reprint : chunk.reprints) {
        for (PageItem item : reprint.items) {
            Translate(item, 0, reprint.top - top);
            heading.items.push_back(std::move(item));
        }
    }
    // As far below the headings as the block reaches, so that the rows keep their designed gap.
    heading.height = std::max(bottom, chunk.height) - top;
    return std::make_shared<const Chunk>(std::move(heading));
}

// Blocks from `from` on that repeat no heading of their own repeat this one.
void RepeatHeading(std::vector<Chunk>& out, std::size_t from, std::size_t to,
                   const std::shared_ptr<const Chunk>& heading) {
    if (!heading) return;
    for (std::size_t k = from; k < to && k < out.size(); ++k)
        if (!out[k].reprintHeader) out[k].reprintHeader = heading;
}

void MarkKeep(std::vector<Chunk>& out, std::size_t from, Run& run) {
    if (from >= out.size()) return;
    const int id = run.nextKeepId++;
    for (std::size_t k = from; k < out.size(); ++k) out[k].keepId = id;
}

void EmitReport(const Report& report, double x0, Run& run, std::vector<Chunk>& out);

// One segment of a band: the elements between two flow elements.
Chunk LayoutSegment(const std::vector<const Element*>& elements, double start, double end, bool last,
                    double x0, const PrintContext& context, const Run& run) {
    Chunk chunk;
    // The named elements placed so far; a band holds a handful, so a list beats a tree here.
    struct Placed {
        const QString* name;
        double designBottom;
        double bottom;
    };
    std::vector<Placed> placed;
    auto find = [&placed](const QString& name) {
        return std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return *p.name == name; });
    };
    double bottom = std::max(0.0, end - start);
    for (const Element* e : elements) {
        double top = e->rect.top() - start;
        if (!e->shiftRelativeTo.isEmpty()) {
            if (const auto it = find(e->shiftRelativeTo); it != placed.end())
                top += it->bottom - it->designBottom;
        }
        const std::size_t firstItem = chunk.items.size();
        const double height =
            LayoutElement(*e, x0 + e->rect.left(), top, context, run.laidOutOnce.contains(e), chunk);
        if (e->reprintOnOverflow) {
            Chunk::Reprint reprint{top, top + height, {}};
            for (std::size_t k = firstItem; k < chunk.items.size(); ++k) {
                PageItem item = chunk.items[k];
                Translate(item, 0, -top);
                reprint.items.push_back(std::move(item));
            }
            chunk.reprints.push_back(std::move(reprint));
        }
        if (!e->name.isEmpty()) {
            const Placed now{&e->name, e->rect.bottom() - start, top + height};
            if (const auto it = find(e->name); it != placed.end())
                *it = now;
            else
                placed.push_back(now);
        }
        // Elements beside a sub-report do not push it down; those wholly above it do.
        if (last || e->rect.bottom() <= end + kEps) bottom = std::max(bottom, top + height);
    }
    chunk.height = bottom;
    return chunk;
}

void EmitBand(const Band& band, const Report& report, double x0, int record, Run& run,
              std::vector<Chunk>& out) {
    const PrintContext context = MakeContext(run, report.source, record);
    if (!band.visible || (band.printCondition && !band.printCondition(context))) return;
    const std::size_t first = out.size();

    std::vector<const Element*> flows;
    std::vector<const Element*> others;
    if (!std::isfinite(band.height) || band.height < 0 || band.height > kMaxSize ||
        !std::isfinite(band.bottomOffset) || band.bottomOffset > kMaxSize) {
        run.log->append("A band with an impossible height was left out");
        return;
    }
    if (out.size() >= run.maxBlocks) {
        if (!run.truncated) run.log->append("The report is too long; the layout stopped");
        run.truncated = true;
        return;
    }
    for (const Element& e : band.elements) {
        if (!Printed(e, context)) continue;
        if (!Sane(e.rect)) {
            run.log->append(
                QString("Element %1 has an impossible size or place and was left out").arg(e.name));
            continue;
        }
        (IsFlow(e) ? flows : others).push_back(&e);
    }
    auto byTop = [](const Element* a, const Element* b) { return a->rect.top() < b->rect.top(); };
    std::stable_sort(flows.begin(), flows.end(), byTop);
    std::stable_sort(others.begin(), others.end(), byTop);

    std::vector<std::vector<const Element*>> segments(flows.size() + 1);
    for (const Element* e : others) {
        std::size_t index = 0;
        while (index < flows.size() && Resume(*flows[index]) <= e->rect.top() + kEps) ++index;
        segments[index].push_back(e);
    }
    for (std::size_t k = 0; k <= flows.size(); ++k) {
        const double start = k == 0 ? 0.0 : Resume(*flows[k - 1]);
        const bool last = k == flows.size();
        const double end = last ? band.height : flows[k]->rect.top();
        Chunk chunk = LayoutSegment(segments[k], start, end, last, x0, context, run);
        if (last) chunk.height += std::max(0.0, band.bottomOffset);
        if (k == 0) {
            chunk.outOfSpace = band.outOfSpace;
            chunk.keepWithNext = band.keepWithNext;
        }
        // Captions above a sub-report that are marked to print again head each page it runs on to.
        const std::shared_ptr<const Chunk> heading = last ? nullptr : RepeatedHeading(chunk);
        if (chunk.height > kEps || !chunk.items.empty() || !chunk.pending.empty() || chunk.outOfSpace)
            out.push_back(std::move(chunk));
        if (last) break;
        const Element& flow = *flows[k];
        if (flow.kind == Element::Kind::PageBreak) {
            Chunk marker;
            marker.forceBreak = true;
            out.push_back(std::move(marker));
        } else if (flow.subReport) {
            const std::size_t subStart = out.size();
            EmitReport(*flow.subReport, x0 + flow.rect.left(), run, out);
            if (flow.keepTogether) MarkKeep(out, subStart, run);
            RepeatHeading(out, subStart, out.size(), heading);
        }
    }
    if (band.keepTogether) MarkKeep(out, first, run);
}

std::vector<int> RecordsOf(const RowSource* source, Run& run) {
    std::vector<int> records;
    if (!source) return records;
    const RowSource* master = source->Master();
    QVariant key;
    if (master) {
        const auto it = run.current.find(master);
        if (it == run.current.end()) return records;
        key = master->Value(it->second, source->KeyField());
        if (!key.isValid() || key.isNull()) return records;
    }
    const int count = std::min(source->RecordCount(), kMaxRecords);
    if (source->RecordCount() > kMaxRecords && !run.recordsCapped) {
        run.log->append(
            QString("Only the first %1 records of %2 are printed").arg(kMaxRecords).arg(source->Name()));
        run.recordsCapped = true;
    }
    for (int r = 0; r < count; ++r) {
        if (master && source->Value(r, source->LinkField()).toString() != key.toString()) continue;
        records.push_back(r);
    }
    return records;
}

// The detail's plain data texts of a long run of records, measured ahead side by side (see
// MeasureWordsAhead) and then laid out once each; texts an event or a condition may change are
// left to the layout.
void MeasureRecordsAhead(const Report& report, const std::vector<int>& records, Run& run) {
    constexpr std::size_t kLongRun = 2000;
    if (records.size() < kLongRun || !report.detail || report.detail->printCondition) return;
    for (const Element& e : report.detail->elements) {
        if (e.kind != Element::Kind::DataText || e.field.isEmpty() || e.richData || e.onGetText ||
            e.printCondition || !e.visible)
            continue;
        if (e.source != nullptr && e.source != report.source) continue;
        std::vector<QString> texts;
        texts.reserve(records.size());
        for (const int record : records)
            texts.push_back(ValueText(report.source->Value(record, e.field), e.format));
        MeasureWordsAhead(texts, e.style);
        run.laidOutOnce.insert(&e);
    }
}

void EmitReport(const Report& report, double x0, Run& run, std::vector<Chunk>& out) {
    const RowSource* source = report.source;
    const std::vector<int> records = RecordsOf(source, run);
    if (source && records.empty()) return;
    MeasureRecordsAhead(report, records, run);
    const std::size_t titleStart = out.size();
    if (report.title) EmitBand(*report.title, report, x0, -1, run, out);
    // The title's elements marked to print again (column headings) head every page the records
    // run on to.
    const std::shared_ptr<const Chunk> heading =
        out.size() > titleStart ? RepeatedHeading(out[titleStart]) : nullptr;
    const std::size_t bodyStart = out.size();
    if (!source) {
        if (report.detail) EmitBand(*report.detail, report, x0, -1, run, out);
    } else {
        const auto saved = run.current.find(source) == run.current.end() ? -1 : run.current[source];
        const std::size_t levels = report.groups.size();
        std::vector<std::shared_ptr<const Chunk>> reprint(levels);
        std::vector<std::size_t> groupStart(levels, 0);
        auto closeGroups = [&](std::size_t from, int record) {
            run.current[source] = record;
            for (std::size_t level = levels; level-- > from;) {
                const Group& g = report.groups[level];
                EmitBand(g.footer, report, x0, record, run, out);
                if (g.keepTogether) MarkKeep(out, groupStart[level], run);
                reprint[level].reset();
            }
        };
        for (std::size_t i = 0; i < records.size() && !run.truncated; ++i) {
            const int record = records[i];
            std::size_t changed = levels;
            if (i == 0) {
                changed = 0;
            } else {
                for (std::size_t level = 0; level < levels; ++level) {
                    const QString& f = report.groups[level].field;
                    if (source->Value(record, f).toString() != source->Value(records[i - 1], f).toString()) {
                        changed = level;
                        break;
                    }
                }
                if (changed < levels) closeGroups(changed, records[i - 1]);
            }
            run.current[source] = record;
            for (std::size_t level = changed; level < levels; ++level) {
                const Group& g = report.groups[level];
                groupStart[level] = out.size();
                const std::size_t headerStart = out.size();
                EmitBand(g.header, report, x0, record, run, out);
                if (g.reprintOnOverflow && out.size() > headerStart) {
                    // A header reprinted on later pages is one block; a header holding a sub-report
                    // repeats its first block.
                    Chunk copy = out[headerStart];
                    copy.keepId = -1;
                    copy.outOfSpace = nullptr;
                    copy.reprintHeader.reset();
                    reprint[level] = std::make_shared<const Chunk>(std::move(copy));
                }
            }
            const std::size_t detailStart = out.size();
            if (report.detail) EmitBand(*report.detail, report, x0, record, run, out);
            std::shared_ptr<const Chunk> header;
            for (std::size_t level = levels; level-- > 0;) {
                if (reprint[level]) {
                    header = reprint[level];
                    break;
                }
            }
            if (header) {
                for (std::size_t k = detailStart; k < out.size(); ++k)
                    if (!out[k].reprintHeader) out[k].reprintHeader = header;
            }
        }
        if (!records.empty()) closeGroups(0, records.back());
        if (saved < 0)
            run.current.erase(source);
        else
            run.current[source] = saved;
    }
    RepeatHeading(out, bodyStart, out.size(), heading);
    if (report.summary) EmitBand(*report.summary, report, x0, -1, run, out);
}

// ---------------------------------------------------------------------------------------------
// Pagination

// The lowest place in (0, limit] where the chunk can be cut without cutting an item.
double BestBreak(const Chunk& chunk, double limit) {
    std::vector<double> candidates;
    for (const PageItem& item : chunk.items) {
        candidates.push_back(item.rect.top());
        candidates.push_back(item.rect.bottom());
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (const double y : candidates) {
        if (y <= kEps || y > limit + kEps) continue;
        bool clean = true;
        for (const PageItem& item : chunk.items) {
            const QRectF r = item.rect.normalized();
            if (r.top() < y - kEps && r.bottom() > y + kEps) {
                clean = false;
                break;
            }
        }
        if (clean) return y;
    }
    return 0;
}

// Cuts the chunk at y: the part above stays in `chunk`, the rest is returned. Items across the cut
// are clipped to the part above.
Chunk Split(Chunk& chunk, double y, bool& clipped) {
    Chunk rest;
    rest.keepId = chunk.keepId;
    rest.reprintHeader = chunk.reprintHeader;
    rest.height = chunk.height - y;
    std::vector<PageItem> above;
    for (PageItem& item : chunk.items) {
        const QRectF r = item.rect.normalized();
        if (r.bottom() <= y + kEps) {
            above.push_back(std::move(item));
        } else if (r.top() >= y - kEps) {
            Translate(item, 0, -y);
            rest.items.push_back(std::move(item));
        } else {
            clipped = true;
            if (item.kind == PageItem::Kind::Text) continue;  // a line never straddles; drop if it does
            const double keep = y - r.top();
            if (item.kind == PageItem::Kind::Image && !item.image.isNull() && r.height() > 0) {
                const int rows = std::max(1, static_cast<int>(item.image.height() * keep / r.height()));
                item.image = item.image.copy(0, 0, item.image.width(), rows);
            }
            if (item.kind == PageItem::Kind::Line)
                item.rect.setBottom(y);
            else
                item.rect = QRectF(r.left(), r.top(), r.width(), keep);
            above.push_back(std::move(item));
        }
    }
    chunk.items = std::move(above);
    std::vector<Slot> pendingAbove;
    for (Slot& slot : chunk.pending) {
        if (slot.rect.top() < y - kEps) {
            pendingAbove.push_back(std::move(slot));
        } else {
            slot.rect.translate(0, -y);
            rest.pending.push_back(std::move(slot));
        }
    }
    chunk.pending = std::move(pendingAbove);
    chunk.height = y;
    for (const Chunk::Reprint& reprint : chunk.reprints) {
        if (reprint.bottom > y + kEps) continue;  // still running on: its own lines continue
        for (PageItem item : reprint.items) rest.items.push_back(std::move(item));
        rest.reprints.push_back(Chunk::Reprint{0, reprint.bottom - reprint.top, reprint.items});
    }
    return rest;
}

struct PageFrame {
    Chunk header;
    Chunk footer;
    double headerTop = 0;
    double footerTop = 0;
    double bodyTop = 0;
    double bodyHeight = 0;
};

class Paginator {
  public:
    // Without `keepItems` the pages are counted and their system texts filled in, but hold nothing
    // else: the first pass needs no more.
    Paginator(const Report& report, const PageFrame& frame, std::size_t maxPages, bool keepItems,
              QStringList& log)
        : report_(report), frame_(frame), maxPages_(maxPages), keepItems_(keepItems), log_(log) {}

    // Without `keepItems` the chunks are only read, so that a second pagination can take them.
    std::vector<std::pair<Page, std::vector<Slot>>> Paginate(std::vector<Chunk>& chunks) {
        NewPage();
        std::size_t i = 0;
        int guard = 0;
        // What is left of chunks[i] after a cut, and whether chunks[i]'s once-only questions were asked.
        std::optional<Chunk> rest;
        bool askedSpace = false;
        bool askedKeepWithNext = false;
        const auto next = [&] {
            ++i;
            rest.reset();
            askedSpace = askedKeepWithNext = false;
        };
        while (i < chunks.size()) {
            // Every turn places something or opens a page after one that has content, so the count
            // of turns is bounded; the guard only catches a fault in that reasoning.
            if (++guard > 10'000'000 || pages_.size() > maxPages_) {
                log_ << "The report is too long; the layout stopped";
                break;
            }
            Chunk& c = rest ? *rest : chunks[i];
            if (c.forceBreak) {
                if (hasBody_) NewPage();
                next();
                continue;
            }
            if (c.outOfSpace && !askedSpace) {
                // Asked once, and only below other content: on a fresh page there is nowhere better.
                askedSpace = true;
                if (hasBody_ && c.outOfSpace(frame_.bodyTop + y_)) {
                    NewPage();
                    continue;
                }
            }
            if (c.keepWithNext && !askedKeepWithNext && hasBody_) {
                // A heading goes to the next page rather than stand alone at the foot of this one.
                askedKeepWithNext = true;
                const double lead = LeadHeight(chunks, i);
                if (lead > Remaining() + kEps && lead <= frame_.bodyHeight + kEps) {
                    NewPage();
                    continue;
                }
            }
            if (!hasBody_ && c.reprintHeader && !reprinted_ && !Blank(c) &&
                c.reprintHeader->height < frame_.bodyHeight / 2) {
                Place(*c.reprintHeader);
                reprinted_ = true;
            }
            if (c.keepId >= 0 && (i == 0 || chunks[i - 1].keepId != c.keepId) && hasBody_) {
                double total = c.height;
                for (std::size_t k = i + 1; k < chunks.size() && chunks[k].keepId == c.keepId; ++k)
                    total += chunks[k].height;
                if (total > Remaining() + kEps && total <= frame_.bodyHeight + kEps) {
                    NewPage();
                    continue;
                }
            }
            if (c.height <= Remaining() + kEps) {
                Take(c);
                hasBody_ = true;
                next();
                continue;
            }
            if (Blank(c)) {
                // Space that does not fit ends the page; carried over it would open a page of its
                // own at the end of a report, or push the next page's content down.
                y_ = frame_.bodyHeight;
                hasBody_ = true;
                next();
                continue;
            }
            if (hasBody_ && c.height <= frame_.bodyHeight + kEps) {
                NewPage();
                continue;
            }
            double y = BestBreak(c, Remaining());
            if (y <= kEps) {
                if (hasBody_) {
                    NewPage();
                    continue;
                }
                y = std::max(Remaining(), 1.0);
            }
            bool clipped = false;
            // A chunk that is only read is cut in a copy.
            Chunk above = keepItems_ ? std::move(c) : c;
            Chunk below = Split(above, y, clipped);
            if (clipped) {
                log_ << QString(
                            "A band taller than a page was cut on page %1; what crossed the cut was clipped")
                            .arg(pages_.size());
            }
            Take(above);
            hasBody_ = true;
            if (Blank(below)) {
                // Only the space below the last line was left: nothing to carry over.
                y_ = frame_.bodyHeight;
                next();
                continue;
            }
            rest = std::move(below);
            askedSpace = askedKeepWithNext = true;
            NewPage();
        }
        // A page opened for what then printed nothing (a forced break at the very end) is no page
        // of the report: a page of header and footer alone. A layout stopped at its page limit
        // keeps the page it opened last.
        if (i >= chunks.size() && pages_.size() > 1 && !inked_) pages_.pop_back();
        return std::move(pages_);
    }

  private:
    double Remaining() const { return frame_.bodyHeight - y_; }

    // A block that prints nothing: the space below a band or an empty report.
    static bool Blank(const Chunk& chunk) {
        return chunk.items.empty() && chunk.pending.empty() && !chunk.forceBreak;
    }

    // The height a heading needs: itself, the headings chained to it, then what follows them as the
    // paginator would place it (a block or kept-together group that fits a page: whole).
    double LeadHeight(const std::vector<Chunk>& chunks, std::size_t i) const {
        double height = chunks[i].height;
        std::size_t k = i + 1;
        while (k < chunks.size() && !chunks[k].forceBreak &&
               (chunks[k].keepWithNext || (chunks[k].height <= kEps && chunks[k].items.empty()))) {
            height += chunks[k].height;
            ++k;
        }
        if (k >= chunks.size() || chunks[k].forceBreak) return height;
        const Chunk& next = chunks[k];
        const bool startsKeep =
            next.keepId >= 0 && next.keepId != chunks[i].keepId && chunks[k - 1].keepId != next.keepId;
        if (startsKeep) {
            double total = 0;
            for (std::size_t j = k; j < chunks.size() && chunks[j].keepId == next.keepId; ++j)
                total += chunks[j].height;
            if (total <= frame_.bodyHeight + kEps) return height + total;
        }
        // A block that fits a page moves whole; a taller one is cut at its first clean place.
        return height + (next.height <= frame_.bodyHeight + kEps ? next.height : FirstCut(next));
    }

    // The highest place where the chunk can be cut without cutting an item; its height when none.
    static double FirstCut(const Chunk& chunk) {
        std::vector<double> candidates;
        for (const PageItem& item : chunk.items) candidates.push_back(item.rect.normalized().bottom());
        std::sort(candidates.begin(), candidates.end());
        for (const double y : candidates) {
            if (y <= kEps || y >= chunk.height - kEps) continue;
            bool clean = true;
            for (const PageItem& item : chunk.items) {
                const QRectF r = item.rect.normalized();
                if (r.top() < y - kEps && r.bottom() > y + kEps) {
                    clean = false;
                    break;
                }
            }
            if (clean) return y;
        }
        return chunk.height;
    }

    void NewPage() {
        Page page;
        page.size = report_.page.size;
        std::vector<Slot> pending;
        pages_.emplace_back(std::move(page), std::move(pending));
        y_ = 0;
        hasBody_ = false;
        inked_ = false;
        reprinted_ = false;
        PlaceAt(frame_.header, frame_.headerTop);
        PlaceAt(frame_.footer, frame_.footerTop);
    }

    void PlaceAt(const Chunk& chunk, double top) {
        auto& [page, pending] = pages_.back();
        if (keepItems_) {
            for (PageItem item : chunk.items) {
                Translate(item, 0, top);
                page.items.push_back(std::move(item));
            }
        }
        for (Slot slot : chunk.pending) {
            slot.rect.translate(0, top);
            pending.push_back(std::move(slot));
        }
    }

    void Place(const Chunk& chunk) {
        PlaceAt(chunk, frame_.bodyTop + y_);
        y_ += chunk.height;
    }

    // A block of the flow is placed once: its items move onto the page instead of being copied.
    void Take(Chunk& chunk) {
        if (!Blank(chunk)) inked_ = true;
        if (keepItems_) {
            const double top = frame_.bodyTop + y_;
            std::vector<PageItem>& items = pages_.back().first.items;
            for (PageItem& item : chunk.items) {
                Translate(item, 0, top);
                items.push_back(std::move(item));
            }
            std::vector<PageItem>().swap(chunk.items);
        }
        PlaceAt(chunk, frame_.bodyTop + y_);
        y_ += chunk.height;
    }

    const Report& report_;
    const PageFrame& frame_;
    std::size_t maxPages_;
    bool keepItems_;
    QStringList& log_;
    std::vector<std::pair<Page, std::vector<Slot>>> pages_;
    double y_ = 0;
    bool hasBody_ = false;
    bool inked_ = false;  // the current page's body prints something
    bool reprinted_ = false;
};

void FillSlots(Page& page, const std::vector<Slot>& pending, int number, int count, int pass) {
    for (const Slot& slot : pending) {
        std::string format = slot.format.toStdString();
        std::vector<FormatArg> args;
        switch (slot.variable) {
            case SystemVariable::PageNumber:
                args = {static_cast<long long>(number)};
                break;
            case SystemVariable::PageCount:
                args = {static_cast<long long>(count)};
                break;
            case SystemVariable::PageNofM:
                args = {static_cast<long long>(number), static_cast<long long>(count)};
                if (format.empty()) format = "%d / %d";
                break;
            case SystemVariable::None:
                break;
        }
        if (format.empty()) format = "%d";
        QString text = QString::fromStdString(FormatText(format, args));
        if (slot.onGetText) {
            PrintContext context = slot.context;
            context.pass = pass;
            context.pageCount = count;
            slot.onGetText(context, text);
        }
        const TextBlock& block = LayoutPlainText(text, slot.style, slot.alignment, slot.rect.width(), false);
        AddTextItems(block, slot.rect.left(), slot.rect.top(), slot.rect.width(), slot.rect.height(),
                     page.items);
    }
}

Chunk FrameBand(const std::optional<Band>& band, const Report& report, double x0, Run& run) {
    Chunk frame;
    if (!band) return frame;
    std::vector<Chunk> parts;
    EmitBand(*band, report, x0, -1, run, parts);
    double y = 0;
    for (Chunk& part : parts) {
        for (PageItem& item : part.items) {
            Translate(item, 0, y);
            frame.items.push_back(std::move(item));
        }
        for (Slot& slot : part.pending) {
            slot.rect.translate(0, y);
            frame.pending.push_back(std::move(slot));
        }
        y += part.height;
    }
    // A header holding a stretching memo (an address) grows, and the body starts below it.
    frame.height = y;
    return frame;
}

// A pass's flow: the page frame and the blocks between, with the notes written on the way.
struct Flow {
    PageFrame frame;
    std::vector<Chunk> chunks;
    QStringList log;
};

Flow EmitFlow(const Report& report, int pass, int pageCount, const LayoutLimits& limits) {
    Flow flow;
    Run run;
    run.pass = pass;
    run.pageCount = pageCount;
    run.log = &flow.log;
    run.maxBlocks = limits.maxBlocks;

    const PageSetup& setup = report.page;
    const double x0 = setup.margins.left();
    PageFrame& frame = flow.frame;
    frame.header = FrameBand(report.pageHeader, report, x0, run);
    frame.footer = FrameBand(report.pageFooter, report, x0, run);
    frame.headerTop = setup.margins.top();
    frame.bodyTop = frame.headerTop + frame.header.height;
    frame.footerTop = setup.size.height() - setup.margins.bottom() - frame.footer.height;
    frame.bodyHeight = frame.footerTop - frame.bodyTop;
    if (frame.bodyHeight < kMinimumBody) {
        flow.log << "Page header and footer leave no room for the report; they are left out";
        frame.header = Chunk();
        frame.footer = Chunk();
        frame.bodyTop = setup.margins.top();
        frame.bodyHeight =
            std::max(kMinimumBody, setup.size.height() - setup.margins.top() - setup.margins.bottom());
    }
    EmitReport(report, x0, run, flow.chunks);
    return flow;
}

// Paginates the flow; without `keepItems` the pages hold only their system texts and the flow's
// blocks are left as they were.
Document PaginateFlow(const Report& report, Flow& flow, int pass, const LayoutLimits& limits,
                      bool keepItems) {
    Document document;
    document.name = report.name.isEmpty() ? QString("Report") : report.name;
    document.log = flow.log;
    Paginator paginator(report, flow.frame, limits.maxPages, keepItems, document.log);
    auto pages = paginator.Paginate(flow.chunks);
    // The notes also go to the program's log; the caller may show them too.
    for (const QString& note : document.log) qWarning("Report layout: %s", qPrintable(note));
    const int count = static_cast<int>(pages.size());
    for (int k = 0; k < count; ++k) {
        FillSlots(pages[k].first, pages[k].second, k + 1, count, pass);
        document.pages.push_back(std::move(pages[k].first));
    }
    return document;
}

// Whether the second pass would lay out what the first did: nothing in the report sees the pass or
// the page count while the flow is built (conditions and text events do; the page-number texts are
// filled in after pagination, and space checks during it, in either case).
bool SamePassAfterPass(const Report& report) {
    auto bandIsFixed = [](const Band& band) {
        if (band.printCondition) return false;
        for (const Element& e : band.elements) {
            if (e.printCondition) return false;
            if (e.onGetText && e.kind != Element::Kind::SystemText) return false;
            if (e.subReport && !SamePassAfterPass(*e.subReport)) return false;
        }
        return true;
    };
    for (const std::optional<Band>* band :
         {&report.title, &report.pageHeader, &report.detail, &report.summary, &report.pageFooter})
        if (*band && !bandIsFixed(**band)) return false;
    for (const Group& group : report.groups)
        if (!bandIsFixed(group.header) || !bandIsFixed(group.footer)) return false;
    return true;
}

}  // namespace

Document LayoutPass(const Report& report, int pass, int pageCount, const LayoutLimits& limits) {
    Flow flow = EmitFlow(report, pass, pageCount, limits);
    return PaginateFlow(report, flow, pass, limits, true);
}

Document LayoutReport(Report& report, const LayoutLimits& limits) {
    Flow flow = EmitFlow(report, 1, 0, limits);
    if (!report.onEndFirstPass && SamePassAfterPass(report)) {
        // The second pass's flow would be the first's: the first pagination only reads the flow,
        // and the second takes it instead of building it anew, which halves the work of a long
        // table. The first pagination still runs for what it tells the report's events (space
        // checks, page-number texts), as it always has.
        PaginateFlow(report, flow, 1, limits, false);
        return PaginateFlow(report, flow, 2, limits, true);
    }
    const int pageCount = static_cast<int>(PaginateFlow(report, flow, 1, limits, false).pages.size());
    if (report.onEndFirstPass) report.onEndFirstPass(report, pageCount);
    return LayoutPass(report, 2, pageCount, limits);
}

}  // namespace report
