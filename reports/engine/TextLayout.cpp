/*
 * Turns plain text and RTF into lines of positioned runs, in millimetres from the block's top left
 * corner. Both kinds first become paragraphs of styled spans; LayoutText cuts these into words,
 * chooses the line breaks by measured widths, and EmitLine places each line and appends it to the
 * block. Font metrics, word widths and finished plain blocks are kept in static caches without
 * locks, so their callers must stay on one thread. MeasureWordsAhead can fill the width cache
 * before a layout, sharing the measuring among helper threads that never touch the caches.
 */
#include "TextLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "FontFaces.h"

namespace report {

namespace {

// Colour is left out because it does not change a width. The size is in whole font units, so sizes
// that round alike share one entry: 9.99 pt and 10 pt are both 200.
struct MetricsKey {
    QString face;
    int units;
    bool bold;
    bool italic;
    bool operator==(const MetricsKey&) const = default;
};

size_t qHash(const MetricsKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.face, key.units, key.bold, key.italic);
}

// A font unit is a twentieth of a point: 10 pt gives 200. The floor of 1 keeps the pixel size
// valid for a zero or negative size.
int FontUnits(double sizePt) { return std::max(1, static_cast<int>(std::lround(sizePt * 20.0))); }

// A style's metrics with the figures a line asks of them, in mm: asked of the metrics once per
// style instead of once per word (each question finds the font engine anew).
struct Figures {
    explicit Figures(const QFontMetricsF& m)
        : metrics(m),
          ascent(m.ascent() * kMmPerFontUnit),
          descent(m.descent() * kMmPerFontUnit),
          leading(m.leading() * kMmPerFontUnit) {}
    QFontMetricsF metrics;
    double ascent;
    double descent;
    double leading;
};

QHash<MetricsKey, Figures>& MetricsCache() {
    static QHash<MetricsKey, Figures> cache;
    return cache;
}

// The figures asked for last: a text is mostly measured in one style after another.
struct LastMetrics {
    // The pointer leads into MetricsCache, so the two must be reset together.
    MetricsKey key;
    const Figures* figures = nullptr;
};

LastMetrics& LastMetricsUsed() {
    static LastMetrics last;
    return last;
}

// Report layout runs on the user-interface thread only (the font database requires it).
const Figures& FiguresOf(const TextStyle& style) {
    LastMetrics& last = LastMetricsUsed();
    const int units = FontUnits(style.sizePt);
    // The face is compared last, since comparing strings costs more than comparing the numbers and
    // flags.
    if (last.figures != nullptr && last.key.units == units && last.key.bold == style.bold &&
        last.key.italic == style.italic && last.key.face == style.face)
        return *last.figures;
    QHash<MetricsKey, Figures>& cache = MetricsCache();
    const MetricsKey key{style.face, units, style.bold, style.italic};
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, Figures(QFontMetricsF(EngineFont(style))));
    // The hash keeps its nodes in place until the next insertion, before which this is replaced.
    last = LastMetrics{key, &*it};
    // The reference holds only until a style not yet cached is asked for or ReleaseFontMetrics
    // runs; callers use it at once and do not store it.
    return *it;
}

const QFontMetricsF& Metrics(const TextStyle& style) { return FiguresOf(style).metrics; }

// Everything that shapes the finished block is part of the key, colour included, because the runs
// carry their style. The width is compared exactly, so two widths that differ by a rounding error
// have separate entries.
struct PlainKey {
    QString text;
    TextStyle style;
    Alignment alignment;
    double width;
    bool wordWrap;
    bool operator==(const PlainKey&) const = default;
};

struct PlainHash {
    size_t operator()(const PlainKey& key) const {
        return qHashMulti(0, key.text, key.style.face, key.style.sizePt, key.style.bold, key.style.italic,
                          key.style.colour.rgba(), static_cast<int>(key.alignment), key.width, key.wordWrap);
    }
};

// An unordered_map keeps its entries in place when it grows, which lets LayoutPlainText hand out
// references to them.
std::unordered_map<PlainKey, TextBlock, PlainHash>& PlainCache() {
    static std::unordered_map<PlainKey, TextBlock, PlainHash> cache;
    return cache;
}

// Widths by font and text. Reports repeat the same words and numbers on every page; shaping them
// once saves most of the layout time. Bounded: a long report of unique texts only clears the
// cache now and then.
struct WidthKey {
    MetricsKey font;
    QString text;
    bool operator==(const WidthKey&) const = default;
};

struct WidthHash {
    size_t operator()(const WidthKey& key) const { return qHash(key.font, qHash(key.text)); }
};

constexpr size_t kWidthCacheSize = 200000;
// Below this many new words the calling thread measures alone, as starting threads and loading
// their fonts would cost more than it saves.
constexpr size_t kWordsAheadAtLeast = 2000;

std::unordered_map<WidthKey, double, WidthHash>& WidthCache() {
    // Its buckets for the most it holds: rehashing a long table's words as they come costs more
    // than measuring some of them.
    static std::unordered_map<WidthKey, double, WidthHash> cache = [] {
        std::unordered_map<WidthKey, double, WidthHash> empty;
        empty.reserve(kWidthCacheSize);
        return empty;
    }();
    return cache;
}

MetricsKey KeyOf(const TextStyle& style) {
    return MetricsKey{style.face, FontUnits(style.sizePt), style.bold, style.italic};
}

// The words of a line: each keeps its following spaces, so that a line can break after any space.
template <typename Word>
void ForEachWord(const QString& t, Word word) {
    // "one  two" gives "one  " and "two"; leading spaces form a word of their own, and an empty
    // text gives none. Only the plain space separates, so a non-breaking space holds its words
    // together.
    qsizetype start = 0;
    while (start < t.size()) {
        qsizetype end = start;
        while (end < t.size() && t[end] != u' ') ++end;
        while (end < t.size() && t[end] == u' ') ++end;
        word(t.mid(start, end - start));
        start = end;
    }
}

}  // namespace

void ReleaseFontMetrics() {
    // Reset before the cache is cleared, so that no pointer to a destroyed entry remains. The
    // width cache is kept: it holds numbers and no font objects. References from LayoutPlainText
    // end here.
    LastMetricsUsed() = LastMetrics{};
    MetricsCache().clear();
    PlainCache().clear();
}

// The block stays valid until the cache is emptied, by ReleaseFontMetrics or by a later call that
// finds more than 50000 entries. The clearing comes before the insertion, so a call never destroys
// the block it returns.
const TextBlock& LayoutPlainText(const QString& text, const TextStyle& style, Alignment alignment,
                                 double width, bool wordWrap) {
    auto& cache = PlainCache();
    // One hash per call: a long table's texts are mostly new ones.
    if (cache.size() > 50000) cache.clear();
    const auto [it, added] = cache.try_emplace(PlainKey{text, style, alignment, width, wordWrap});
    if (added) {
        try {
            it->second = LayoutText(PlainParagraphs(text, style, alignment), width, wordWrap);
        } catch (...) {
            // Without this the empty block entered above would be returned as the result the next
            // time the same text is asked for.
            cache.erase(it);
            throw;
        }
    }
    return it->second;
}

QFont EngineFont(const TextStyle& style) { return EngineFontOf(ReportFont(style.face).families(), style); }

// Takes families already chosen and does not consult the face table, so helper threads can build
// their own fonts with it. The pixel size is the size in font units, which is why widths are
// multiplied by kMmPerFontUnit.
QFont EngineFontOf(const QStringList& families, const TextStyle& style) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(FontUnits(style.sizePt));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Unhinted outlines scale linearly, so the widths measured here hold on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The result is returned by value, so it outlives a clearing of the cache.
double TextWidth(const QString& text, const TextStyle& style) {
    auto& cache = WidthCache();
    if (cache.size() > kWidthCacheSize) cache.clear();
    const auto [it, added] = cache.try_emplace(WidthKey{KeyOf(style), text});
    if (added) {
        try {
            it->second = Metrics(style).horizontalAdvance(text) * kMmPerFontUnit;
        } catch (...) {
            // The entry was made with width 0; left behind, it would make this text count as
            // having no width from then on.
            cache.erase(it);
            throw;
        }
    }
    return it->second;
}

namespace {

// Measures the words on `helpers` threads beside this one, each with a font of its own (a font and
// its engines belong to one thread); false when that could not be done.
bool MeasureSideBySide(const std::vector<QString>& words, const TextStyle& style, size_t helpers,
                       std::vector<double>& widths) {
    // The face is chosen here (the choice is not thread-safe) and given to every font alike.
    const QStringList families = EngineFont(style).families();
    // The words are dealt out in turn: with 3 helpers the calling thread takes words 0, 4, 8 and
    // helper 1 takes 1, 5, 9. No two threads write the same element, so `widths` needs no lock,
    // but it must already have the size of `words`.
    const size_t share = helpers + 1;
    std::atomic<bool> failed{false};
    // Exceptions are turned into a flag here, since one that left a thread would end the program.
    // The metrics come as a function so that each font is built on the thread that uses it.
    const auto measure = [&](const auto& metrics, size_t first) noexcept {
        try {
            // A helper's function returns its metrics by value; binding them to this reference
            // keeps them alive through the loop.
            const QFontMetricsF& m = metrics();
            for (size_t i = first; i < words.size(); i += share)
                widths[i] = m.horizontalAdvance(words[i]) * kMmPerFontUnit;
        } catch (...) {
            failed = true;
        }
    };
    std::vector<std::thread> threads;
    try {
        for (size_t h = 1; h <= helpers; ++h)
            threads.emplace_back([&, h] {
                measure([&]() { return QFontMetricsF(EngineFontOf(families, style)); }, h);
            });
    } catch (const std::system_error&) {
        // Not every thread could be started, so some shares would stay unmeasured. Those already
        // running are still joined below.
        failed = true;
    }
    if (!failed) measure([&]() -> const QFontMetricsF& { return Metrics(style); }, 0);
    // The threads use local variables of this function by reference, so none may outlive it, even
    // after a failure.
    for (std::thread& t : threads) t.join();
    return !failed;
}

}  // namespace

// Enters the widths TextWidth will be asked for by LayoutText. It only saves time: a word left out
// here is measured when the layout comes to it.
void MeasureWordsAhead(const std::vector<QString>& texts, const TextStyle& style) {
    auto& cache = WidthCache();
    const MetricsKey font = KeyOf(style);
    // Room for a long table's words; a cache still holding one earlier table's keeps it.
    if (cache.size() > kWidthCacheSize * 3 / 4) cache.clear();
    // The words the layout will ask for and nobody measured yet, each entered once and given its
    // width below; texts of several lines are left to the layout.
    std::vector<QString> words;
    // Entries keep their address while the cache grows, and the cache is not cleared between here
    // and the last use. Element i belongs to words[i].
    std::vector<double*> entered;
    try {
        const auto add = [&](const QString& word) {
            // Stopping at the limit keeps the words already entered, instead of filling the cache
            // so far that TextWidth throws them away.
            if (word.isEmpty() || cache.size() >= kWidthCacheSize) return;
            // Listed before it is entered, so that the clean-up below knows the word if a later
            // step throws.
            words.push_back(word);
            const auto [it, added] = cache.try_emplace(WidthKey{font, word}, 0.0);
            if (!added) {
                words.pop_back();
                return;
            }
            entered.push_back(&it->second);
        };
        for (const QString& text : texts) {
            if (text.contains(u'\n') || text.contains(u'\r')) continue;
            ForEachWord(text, [&](const QString& word) {
                add(word);
                // LayoutText asks for both widths of such a word: with its spaces to advance, and
                // without them to decide whether it still fits. A word of spaces only is trimmed
                // to nothing and skipped by `add`.
                if (word.endsWith(u' ')) add(word.trimmed());
            });
        }
        std::vector<double> widths(words.size());
        // The count of cores may be reported as 0 when it is unknown; that gives no helper. Eight
        // cores give 3 helpers, four threads with this one.
        const auto helpers =
            static_cast<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1);
        // A helper's font takes about as long to load as a few hundred words to measure.
        const bool sideBySide = helpers > 0 && words.size() >= kWordsAheadAtLeast &&
                                MeasureSideBySide(words, style, helpers, widths);
        // Also taken after a failed attempt with threads: every word is measured again, so partly
        // filled widths do no harm.
        if (!sideBySide) {
            const QFontMetricsF& metrics = Metrics(style);
            for (size_t i = 0; i < words.size(); ++i)
                widths[i] = metrics.horizontalAdvance(words[i]) * kMmPerFontUnit;
        }
        // The cache gets the widths only once all are known; until then the new entries hold 0,
        // and nothing may read them.
        for (size_t i = 0; i < words.size(); ++i) *entered[i] = widths[i];
    } catch (...) {
        // No word keeps a width it was never given.
        for (size_t i = 0; i < words.size(); ++i) cache.erase(WidthKey{font, words[i]});
        throw;
    }
}

// Leading, ascent and descent together, the same sum EmitLine gives a line in one style without
// raised or lowered text.
double LineHeight(const TextStyle& style) { return Metrics(style).lineSpacing() * kMmPerFontUnit; }

// ---------------------------------------------------------------------------------------------
// Rich text reader

namespace {

// The formatting in force within one pair of braces. An opening brace copies the state and the
// closing one drops the copy, so changes end with their group. The destination is inherited too:
// groups nested in a skipped one are skipped as well. `raise` is in half points, positive up.
struct GroupState {
    TextStyle style;
    int raise = 0;
    bool smaller = false;
    Alignment alignment = Alignment::Left;
    int ucSkip = 1;
    enum class Destination { Text, Skip, FontTable, ColourTable } destination = Destination::Text;
};

QChar FromCp1252(int byte) {
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Only bytes 0x80 to 0x9F differ from Latin-1 and go through the table, 0x85 reading entry 5;
    // any other byte is its own code point.
    if (byte >= 0x80 && byte < 0xA0) return QChar(high[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

// Reads the RTF in one pass from left to right, with the formatting of the open groups on a stack.
// It keeps a reference to the text, which must outlive it, and Read works once, because it moves
// the paragraphs out.
class RichTextReader {
  public:
    RichTextReader(const QString& rtf, const TextStyle& base) : rtf_(rtf), base_(base) {
        GroupState root;
        root.style = base;
        // The root state and the first paragraph are always there, so State() and Append can use
        // back() without a check.
        stack_.push_back(root);
        paragraphs_.emplace_back();
    }

    std::vector<RichParagraph> Read() {
        // Depth is bounded so that a hostile text cannot exhaust memory with open groups.
        constexpr std::size_t kMaxDepth = 256;
        while (pos_ < rtf_.size()) {
            const QChar c = rtf_[pos_];
            if (c == u'{') {
                ++pos_;
                // Groups beyond the limit are only counted, and their formatting acts on the
                // deepest stored state. The closing braces take this count down first, so that the
                // stored groups still end at their own braces.
                if (stack_.size() < kMaxDepth)
                    stack_.push_back(stack_.back());
                else
                    ++overflowDepth_;
                continue;
            }
            if (c == u'}') {
                ++pos_;
                if (overflowDepth_ > 0)
                    --overflowDepth_;
                else if (stack_.size() > 1)
                    stack_.pop_back();
                continue;
            }
            if (c == u'\\') {
                ControlWord();
                continue;
            }
            ++pos_;
            // Line ends in the file are only layout of the source; paragraphs end with control
            // words.
            if (c == u'\r' || c == u'\n') continue;
            Char(c);
        }
        // A final \par has already opened the next paragraph: "a\par" must give one paragraph, not
        // two. Blank lines before it stay, since EndParagraph gave them an empty span.
        if (paragraphs_.size() > 1 && paragraphs_.back().spans.empty()) paragraphs_.pop_back();
        return std::move(paragraphs_);
    }

  private:
    GroupState& State() { return stack_.back(); }

    void Char(QChar c) {
        if (skipPending_ > 0) {
            --skipPending_;
            return;
        }
        GroupState& s = State();
        switch (s.destination) {
            case GroupState::Destination::Skip:
                return;
            case GroupState::Destination::FontTable:
                // A semicolon ends a font's name; it is stored under the number of the latest \f,
                // for \f in the text to look up.
                if (c == u';') {
                    fonts_[currentFont_] = fontName_.trimmed();
                    fontName_.clear();
                } else {
                    fontName_ += c;
                }
                return;
            case GroupState::Destination::ColourTable:
                if (c == u';') {
                    // An entry without colour values counts as black. The usual table starts with
                    // such an entry, which makes the first real colour number 1.
                    colours_.push_back(colourSet_ ? colour_ : QColor(Qt::black));
                    colour_ = QColor(Qt::black);
                    colourSet_ = false;
                }
                return;
            case GroupState::Destination::Text:
                break;
        }
        Append(QString(c), false);
    }

    void Append(const QString& text, bool tab) {
        const GroupState& s = State();
        RichParagraph& p = paragraphs_.back();
        p.alignment = s.alignment;
        // Text in unchanged formatting joins the last span, so characters read one by one end up
        // in few spans. A tab always gets a span of its own.
        if (!tab && !p.spans.empty()) {
            RichSpan& last = p.spans.back();
            if (!last.tab && last.style == s.style && last.raiseHalfPoints == s.raise &&
                last.smaller == s.smaller) {
                last.text += text;
                return;
            }
        }
        RichSpan span;
        span.text = text;
        span.style = s.style;
        span.raiseHalfPoints = s.raise;
        span.smaller = s.smaller;
        span.tab = tab;
        p.spans.push_back(span);
    }

    void EndParagraph() {
        RichParagraph& p = paragraphs_.back();
        p.alignment = State().alignment;
        if (p.spans.empty()) {
            // An empty line still takes the height of the current font.
            RichSpan empty;
            empty.style = State().style;
            p.spans.push_back(empty);
        }
        // The next paragraph starts with the alignment in force, as paragraph formatting in RTF
        // lasts until it is changed.
        paragraphs_.emplace_back();
        paragraphs_.back().alignment = State().alignment;
    }

    void ControlWord() {
        ++pos_;  // the backslash
        if (pos_ >= rtf_.size()) return;
        const QChar c = rtf_[pos_];
        // Not a word but a control symbol of one character. Those not handled below print nothing;
        // \* skips the rest of its group.
        if (!c.isLetter() || c.unicode() > 127) {
            ++pos_;
            if (c == u'\\' || c == u'{' || c == u'}')
                Char(c);
            else if (c == u'~')
                Char(QChar(0x00A0));
            else if (c == u'\r' || c == u'\n')
                EndParagraph();
            else if (c == u'*')
                State().destination = GroupState::Destination::Skip;
            else if (c == u'\'')
                Hex();
            return;
        }
        QString word;
        while (pos_ < rtf_.size() && rtf_[pos_].unicode() < 128 && rtf_[pos_].isLetter() &&
               word.size() < 32) {
            word += rtf_[pos_++];
        }
        bool hasNumber = false;
        bool negative = false;
        long long number = 0;
        if (pos_ < rtf_.size() && rtf_[pos_] == u'-') {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < rtf_.size() && rtf_[pos_].isDigit() && rtf_[pos_].unicode() < 128) {
            // Digits after the tenth are read but not counted, so a very long number cannot
            // overflow.
            if (digits++ < 10) number = number * 10 + rtf_[pos_].digitValue();
            hasNumber = true;
            ++pos_;
        }
        if (negative) number = -number;
        // One space belongs to the control word and does not print; a second one is text.
        if (pos_ < rtf_.size() && rtf_[pos_] == u' ') ++pos_;
        Apply(word, hasNumber, static_cast<int>(std::clamp(number, -1000000LL, 1000000LL)));
    }

    void Hex() {
        int value = 0;
        for (int k = 0; k < 2 && pos_ < rtf_.size(); ++k) {
            const int digit = QString(rtf_[pos_]).toInt(nullptr, 16);
            const QChar h = rtf_[pos_];
            if (!h.isDigit() && !(h.toLower() >= u'a' && h.toLower() <= u'f')) break;
            value = value * 16 + digit;
            ++pos_;
        }
        // Two digits make one byte: \'e4 gives 14 * 16 + 4 = 228.
        Char(FromCp1252(value));
    }

    void Apply(const QString& word, bool hasNumber, int n) {
        GroupState& s = State();
        // A switch without a number turns on: \b and \b1 mean bold, \b0 ends it.
        const bool on = !hasNumber || n != 0;
        // Inside the tables and skipped groups only the words they need are looked at, so
        // formatting there never reaches the text.
        if (s.destination == GroupState::Destination::ColourTable) {
            if (word == "red")
                colour_.setRed(std::clamp(n, 0, 255)), colourSet_ = true;
            else if (word == "green")
                colour_.setGreen(std::clamp(n, 0, 255)), colourSet_ = true;
            else if (word == "blue")
                colour_.setBlue(std::clamp(n, 0, 255)), colourSet_ = true;
            return;
        }
        if (s.destination == GroupState::Destination::FontTable) {
            if (word == "f") currentFont_ = n;
            return;
        }
        if (s.destination == GroupState::Destination::Skip) return;
        if (word == "fonttbl") {
            s.destination = GroupState::Destination::FontTable;
        } else if (word == "colortbl") {
            s.destination = GroupState::Destination::ColourTable;
            colours_.clear();
        } else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" ||
                   word == "footer" || word == "object") {
            s.destination = GroupState::Destination::Skip;
        } else if (word == "par") {
            EndParagraph();
        } else if (word == "line") {
            EndParagraph();
        } else if (word == "tab") {
            Append(QString(), true);
        } else if (word == "b") {
            s.style.bold = on;
        } else if (word == "i") {
            s.style.italic = on;
        } else if (word == "fs" && hasNumber && n > 0) {
            // The size is in half points: \fs24 is 12 pt. The cap allows 500 pt at most.
            s.style.sizePt = std::min(n, 1000) / 2.0;
        } else if (word == "f" && hasNumber) {
            if (const auto it = fonts_.find(n); it != fonts_.end()) s.style.face = it->second;
        } else if (word == "cf" && hasNumber) {
            // Number 0 is the automatic colour, taken as black, as is a number beyond the table.
            s.style.colour =
                n >= 1 && static_cast<std::size_t>(n) < colours_.size() ? colours_[n] : QColor(Qt::black);
        } else if (word == "sub") {
            s.smaller = true;
            // In half points: subscripts go 1.5 pt down, superscripts 2.5 pt up. Printed reduces
            // the size later, so the style here keeps the full one.
            s.raise = -3;
        } else if (word == "super") {
            s.smaller = true;
            s.raise = 5;
        } else if (word == "nosupersub") {
            s.smaller = false;
            s.raise = 0;
        } else if (word == "up") {
            s.raise = hasNumber ? std::clamp(n, 0, 200) : 6;
        } else if (word == "dn") {
            s.raise = -(hasNumber ? std::clamp(n, 0, 200) : 6);
        } else if (word == "plain") {
            // Back to the style the caller gave, not to fixed defaults; the alignment is the
            // paragraph's and stays.
            s.style = base_;
            s.smaller = false;
            s.raise = 0;
        } else if (word == "pard") {
            s.alignment = Alignment::Left;
        } else if (word == "qr") {
            s.alignment = Alignment::Right;
        } else if (word == "qc") {
            s.alignment = Alignment::Center;
        } else if (word == "ql") {
            s.alignment = Alignment::Left;
        } else if (word == "qj") {
            s.alignment = Alignment::Justify;
        } else if (word == "uc" && hasNumber) {
            s.ucSkip = std::clamp(n, 0, 10);
        } else if (word == "u" && hasNumber) {
            const int unit = n < 0 ? n + 65536 : n;
            Char(QChar(static_cast<char16_t>(std::clamp(unit, 0, 65535))));
            // Set only after the character has been passed on, or Char would swallow the character
            // itself.
            skipPending_ = s.ucSkip;
        }
    }

    const QString& rtf_;
    TextStyle base_;
    qsizetype pos_ = 0;
    std::vector<GroupState> stack_;
    std::size_t overflowDepth_ = 0;
    std::vector<RichParagraph> paragraphs_;
    std::map<int, QString> fonts_;
    int currentFont_ = 0;
    QString fontName_;
    std::vector<QColor> colours_;
    QColor colour_ = Qt::black;
    bool colourSet_ = false;
    int skipPending_ = 0;
};

}  // namespace

std::vector<RichParagraph> ParseRichText(const QString& rtf, const TextStyle& base) {
    return RichTextReader(rtf, base).Read();
}

// A text always gives at least one paragraph with one span, even when empty, so an empty field
// still takes a line.
std::vector<RichParagraph> PlainParagraphs(const QString& text, const TextStyle& style, Alignment alignment) {
    std::vector<RichParagraph> paragraphs;
    if (!text.contains(u'\n') && !text.contains(u'\r')) {
        // One line, the usual case: no copy to normalise and split.
        RichParagraph p;
        p.alignment = alignment;
        p.spans.push_back(RichSpan{text, style});
        paragraphs.push_back(std::move(p));
        return paragraphs;
    }
    // The pair \r\n is replaced before the single \r, otherwise it would count as two line ends.
    QString normalised = text;
    // Called for every field of every record: most texts have no line end to change.
    if (normalised.contains(u'\r'))
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Empty lines are kept: "a\n" gives two paragraphs, the second with an empty text.
    for (const QString& line : normalised.split(u'\n')) {
        RichParagraph p;
        p.alignment = alignment;
        RichSpan span;
        span.text = line;
        span.style = style;
        p.spans.push_back(span);
        paragraphs.push_back(std::move(p));
    }
    return paragraphs;
}

// ---------------------------------------------------------------------------------------------
// Line breaking

namespace {

constexpr double kTabStop = 12.7;  // mm, the usual half inch

// The smallest piece that line breaking moves: a word with its following spaces, a tab, or an
// empty text that only lends its height. The width of a tab stays 0 here, as it depends on where
// the tab falls in the line.
struct Atom {
    QString text;
    TextStyle style;  // the printed style (sub- and superscripts already reduced)
    double rise = 0;  // mm, positive up
    double width = 0;
    bool tab = false;
    bool endsWithSpace = false;
};

TextStyle Printed(const RichSpan& span) {
    TextStyle style = span.style;
    // Two thirds of the size, rounded to half points: 10 pt gives 6.67 and prints at 6.5. It never
    // falls below 1 pt.
    if (span.smaller) style.sizePt = std::max(1.0, std::round(style.sizePt * 2.0 / 3.0 * 2.0) / 2.0);
    return style;
}

std::vector<Atom> Atoms(const RichParagraph& paragraph) {
    std::vector<Atom> atoms;
    for (const RichSpan& span : paragraph.spans) {
        const TextStyle style = Printed(span);
        // From half points to millimetres: a superscript's 5 become 2.5 pt, or about 0.88 mm.
        const double rise = span.raiseHalfPoints * 0.5 * 25.4 / 72.0;
        if (span.tab) {
            Atom atom;
            atom.style = style;
            atom.tab = true;
            atoms.push_back(atom);
            continue;
        }
        // ForEachWord would yield nothing for an empty text; without this atom a blank line would
        // have no height.
        if (span.text.isEmpty()) {
            Atom atom;
            atom.style = style;
            atom.rise = rise;
            atoms.push_back(atom);
            continue;
        }
        ForEachWord(span.text, [&](QString word) {
            Atom atom;
            atom.text = std::move(word);
            atom.style = style;
            atom.rise = rise;
            atom.width = TextWidth(atom.text, style);
            atom.endsWithSpace = atom.text.endsWith(u' ');
            atoms.push_back(std::move(atom));
        });
    }
    return atoms;
}

// Places the atoms from `from` up to but not including `to` as one line below those already in the
// block. The range must not be empty, or the line would have no height.
void EmitLine(const std::vector<Atom>& atoms, std::size_t from, std::size_t to, Alignment alignment,
              double width, bool lastOfParagraph, TextBlock& block) {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    for (std::size_t k = from; k < to; ++k) {
        const Figures& f = FiguresOf(atoms[k].style);
        // Raised text needs more room above the baseline and lowered text more below, so the line
        // grows to hold both.
        ascent = std::max(ascent, f.ascent + atoms[k].rise);
        descent = std::max(descent, f.descent - atoms[k].rise);
        leading = std::max(leading, f.leading);
    }
    TextLine line;
    line.top = block.height;
    line.height = ascent + descent + leading;
    // First the natural positions and the used width, then the runs.
    std::vector<double> xs(to - from, 0.0);
    double x = 0;
    double trailing = 0;
    int gaps = 0;
    std::size_t lastText = to;
    for (std::size_t k = from; k < to; ++k) {
        const Atom& a = atoms[k];
        xs[k - from] = x;
        if (a.tab) {
            // Goes to the next stop strictly to the right: from 10 mm to 12.7, from 12.7 to 25.4.
            // The small addend lets a position that rounding left just short of a stop count as
            // being on it. LayoutText must step the same way, or its breaks would not fit the
            // positions here.
            x = (std::floor(x / kTabStop + 1e-9) + 1) * kTabStop;
            continue;
        }
        if (a.text.isEmpty()) continue;
        x += a.width;
        trailing =
            a.endsWithSpace ? TextWidth(QString(a.text.size() - a.text.trimmed().size(), u' '), a.style) : 0;
        lastText = k;
    }
    // Spaces at the end of the line do not count, so right-aligned and centred lines go by their
    // visible text.
    const double used = x - trailing;
    // Only spaces before the last word can be widened; those after it are at the line's end.
    for (std::size_t k = from; k < lastText && lastText < to; ++k) gaps += atoms[k].endsWithSpace ? 1 : 0;
    // The last line of a paragraph keeps its natural spacing, as does a line without gaps or one
    // that already fills the width.
    const bool justify = alignment == Alignment::Justify && !lastOfParagraph && gaps > 0 && width > used;
    // With a width of 100 mm, 94 used and 3 gaps, each gap grows by 2 mm.
    const double extra = justify ? (width - used) / gaps : 0.0;
    double spread = 0;
    for (std::size_t k = from; k < to; ++k) {
        const Atom& a = atoms[k];
        if (a.tab || a.text.isEmpty()) continue;
        // y grows downwards, so a positive rise is subtracted. `spread` holds the widening of the
        // gaps passed so far.
        const QPointF baseline(xs[k - from] + spread, line.top + ascent - a.rise);
        if (!justify && !line.runs.empty() && line.runs.back().style == a.style &&
            line.runs.back().baseline.y() == baseline.y()) {
            line.runs.back().text += a.text;
        } else {
            line.runs.push_back(TextRun{baseline, a.text, a.style});
        }
        if (justify && a.endsWithSpace) spread += extra;
    }
    double shift = 0;
    // Negative when the line is wider than the width: a right-aligned line then sticks out on the
    // left, a centred one on both sides.
    if (alignment == Alignment::Right) shift = width - used;
    if (alignment == Alignment::Center) shift = (width - used) / 2;
    if (shift != 0) {
        for (TextRun& run : line.runs) run.baseline.rx() += shift;
    }
    block.width = std::max(block.width, used);
    // The next line takes its top from this height, so lines must be emitted from top to bottom.
    block.height += line.height;
    block.lines.push_back(std::move(line));
}

}  // namespace

// Fills each line with as many atoms as fit and never goes back to an earlier line. Without word
// wrap each paragraph becomes a single line, however wide.
TextBlock LayoutText(const std::vector<RichParagraph>& paragraphs, double width, bool wordWrap) {
    TextBlock block;
    for (const RichParagraph& paragraph : paragraphs) {
        const std::vector<Atom> atoms = Atoms(paragraph);
        // A paragraph without spans, such as the one an empty RTF text yields, takes no line at
        // all.
        if (atoms.empty()) {
            continue;
        }
        std::size_t lineStart = 0;
        double x = 0;
        for (std::size_t k = 0; k < atoms.size(); ++k) {
            const Atom& a = atoms[k];
            double advance = a.width;
            if (a.tab) advance = (std::floor(x / kTabStop + 1e-9) + 1) * kTabStop - x;
            // The spaces after a word may hang over the edge; if they counted, a word that just
            // fits would move to the next line.
            const double visible = a.endsWithSpace ? TextWidth(a.text.trimmed(), a.style) : advance;
            // The first atom of a line is always accepted, so a word wider than the width gets a
            // line to itself instead of leaving an empty one before it. The tolerance keeps
            // rounding in the sum from wrapping a text whose box was made to its measured width.
            if (wordWrap && k > lineStart && x + visible > width + 1e-6) {
                EmitLine(atoms, lineStart, k, paragraph.alignment, width, false, block);
                lineStart = k;
                x = 0;
                // The tab now starts the new line, so its advance, worked out from the old
                // position, becomes a full stop.
                if (a.tab) advance = kTabStop;
            }
            x += advance;
        }
        // `lineStart` is always before the end here, so this line has at least one atom. It is
        // marked as the last, which keeps it from being justified.
        EmitLine(atoms, lineStart, atoms.size(), paragraph.alignment, width, true, block);
    }
    return block;
}

void Translate(PageItem& item, double dx, double dy) {
    item.rect.translate(dx, dy);
    // The baselines are absolute on the page and not relative to `rect`, so they have to move with
    // it.
    for (TextRun& run : item.runs) run.baseline += QPointF(dx, dy);
}

}  // namespace report
