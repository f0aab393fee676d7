/*
 * Turns a string with inline format codes into lines of single-font runs, measures them and draws
 * them through a font manager. Parse walks the string with a formatting state and adds each
 * finished piece of text, with a copy of the current description, to the line being built.
 * MeasureTextLines reads those lines for width and height, and GetTextExtents aligns, scales and
 * turns the resulting box. For drawing, Prepare has to fetch a run's font entry before BuildList
 * can use it; Release gives the entry back. The setting classes report changes through optional
 * handlers.
 */
#include "GLZorvText.h"

#include <GL/gl.h>

#include <QDebug>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "ACADColors.h"

// ---- line space, adjust, description ----

void TGLTextLineSpace::SetSpaceValue(double V) {
    if (V == FSpaceValue) return;
    FSpaceValue = V;
    if (V == 1.0) {
        FSpaceStyle = TGLTextLineSpaceStyle::lssOne;
    } else if (V == 1.5) {
        FSpaceStyle = TGLTextLineSpaceStyle::lssOneAndAHalf;
    } else if (V == 2.0) {
        FSpaceStyle = TGLTextLineSpaceStyle::lssTwo;
    } else {
        FSpaceStyle = TGLTextLineSpaceStyle::lssAsDefinied;
    }
    Changed();
}

void TGLTextLineSpace::SetSpaceStyle(TGLTextLineSpaceStyle S) {
    if (S == FSpaceStyle) return;
    FSpaceStyle = S;
    if (S == TGLTextLineSpaceStyle::lssOne) FSpaceValue = 1.0;
    if (S == TGLTextLineSpaceStyle::lssOneAndAHalf) FSpaceValue = 1.5;
    if (S == TGLTextLineSpaceStyle::lssTwo) FSpaceValue = 2.0;
    Changed();
}

void TGLTextLineSpace::SetSpaceType(TGLTextLineSpaceType T) {
    if (T == FSpaceType) return;
    FSpaceType = T;
    Changed();
}

void TGLTextLineSpace::Assign(const TGLTextLineSpace& Source) {
    FSpaceValue = Source.FSpaceValue;
    FSpaceStyle = Source.FSpaceStyle;
}

void TGLTextAdjust::SetHorz(TGLTextHorzAdjust H) {
    if (H == FHorz) return;
    FHorz = H;
    if (OnChange) OnChange(this);
}

void TGLTextAdjust::SetVert(TGLTextVertAdjust V) {
    if (V == FVert) return;
    FVert = V;
    if (OnChange) OnChange(this);
}

// Raises the event even when both values were equal already, unlike the setters. The handler
// itself is not copied.
void TGLTextAdjust::Assign(const TGLTextAdjust& Source) {
    FHorz = Source.FHorz;
    FVert = Source.FVert;
    if (OnChange) OnChange(this);
}

// As in the other setters here, an equal value returns early, so handlers hear of real changes
// only.
void TGLTextDescription::SetFontname(const QString& V) {
    if (V == FFontName) return;
    FFontName = V;
    Changed();
}

void TGLTextDescription::SetTextStyle(TFontStyles V) {
    if (V == FTextStyles) return;
    FTextStyles = V;
    Changed();
}

void TGLTextDescription::SetTextHeight(double V) {
    if (V == FTextHeight) return;
    FTextHeight = V;
    Changed();
}

void TGLTextDescription::SetVertAdjust(TGLTextVertAdjust V) {
    if (V == FVertAdjust) return;
    FVertAdjust = V;
    Changed();
}

void TGLTextDescription::SetFontColor(TColor V) {
    if (V == FColor) return;
    FColor = V;
    Changed();
}

void TGLTextDescription::Assign(const TGLTextDescription& Source) {
    FFontName = Source.FFontName;
    FTextStyles = Source.FTextStyles;
    FTextHeight = Source.FTextHeight;
    FVertAdjust = Source.FVertAdjust;
    Changed();
}

namespace {

constexpr int32_t kDescriptionVersion = 1;

template <typename T>
void Put(std::vector<uint8_t>& B, T V) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &V, sizeof(T));
    B.insert(B.end(), raw, raw + sizeof(T));
}

template <typename T>
bool Get(const std::vector<uint8_t>& B, size_t& Pos, T& V) {
    // The size is tested first because B.size() - sizeof(T) is unsigned and would wrap on a short
    // buffer. On failure neither Pos nor V changes.
    if (B.size() < sizeof(T) || Pos > B.size() - sizeof(T)) return false;
    std::memcpy(&V, B.data() + Pos, sizeof(T));
    Pos += sizeof(T);
    return true;
}

// The bit values belong to the stored record and must match StylesFromBits: bold with underline
// gives 1 | 4 = 5.
uint8_t StyleBits(TFontStyles S) {
    return static_cast<uint8_t>(
        (S.Contains(TFontStyle::fsBold) ? 1 : 0) | (S.Contains(TFontStyle::fsItalic) ? 2 : 0) |
        (S.Contains(TFontStyle::fsUnderline) ? 4 : 0) | (S.Contains(TFontStyle::fsStrikeOut) ? 8 : 0));
}

// Bits above the lowest four are ignored.
TFontStyles StylesFromBits(uint8_t B) {
    TFontStyles s;
    if (B & 1) s.Include(TFontStyle::fsBold);
    if (B & 2) s.Include(TFontStyle::fsItalic);
    if (B & 4) s.Include(TFontStyle::fsUnderline);
    if (B & 8) s.Include(TFontStyle::fsStrikeOut);
    return s;
}

}  // namespace

// The order of the Put calls is the record layout, so LoadFromBytes must read in the same order
// and widths. With the name "Arial" a record takes 4 + 1 + 4 + 10 + 8 + 1 + 4 = 32 bytes.
std::vector<uint8_t> TGLTextDescription::SaveToBytes() const {
    std::vector<uint8_t> b;
    Put<int32_t>(b, kDescriptionVersion);
    Put<uint8_t>(b, StyleBits(FTextStyles));
    Put<int32_t>(b, static_cast<int32_t>(FFontName.size() * 2));
    for (const QChar c : FFontName) Put<uint16_t>(b, c.unicode());
    Put<double>(b, FTextHeight);
    Put<uint8_t>(b, static_cast<uint8_t>(FVertAdjust));
    Put<int32_t>(b, static_cast<int32_t>(FColor));
    return b;
}

// Reads everything into locals and assigns the fields only after the last check, which is what
// leaves the object untouched on failure. Bytes after the colour are not looked at.
bool TGLTextDescription::LoadFromBytes(const std::vector<uint8_t>& Bytes) {
    size_t pos = 0;
    int32_t version = 0, nameBytes = 0, color = 0;
    uint8_t styles = 0, vert = 0;
    double height = 0.0;
    if (!Get(Bytes, pos, version) || version != kDescriptionVersion) return false;
    if (!Get(Bytes, pos, styles) || !Get(Bytes, pos, nameBytes)) return false;
    // pos cannot exceed the size after successful reads, so the subtraction does not wrap. This
    // check also bounds the loop below, which is why the loop ignores the result of Get.
    if (nameBytes < 0 || nameBytes % 2 != 0 || static_cast<size_t>(nameBytes) > Bytes.size() - pos)
        return false;
    QString name;
    for (int i = 0; i < nameBytes / 2; ++i) {
        uint16_t c = 0;
        Get(Bytes, pos, c);
        name.append(QChar(c));
    }
    if (!Get(Bytes, pos, height) || !Get(Bytes, pos, vert) || !Get(Bytes, pos, color)) return false;
    // The range check relies on vaBaseLine being the last enumerator; one added after it would be
    // refused here.
    if (!std::isfinite(height) || vert > static_cast<uint8_t>(TGLTextVertAdjust::vaBaseLine)) return false;
    FFontName = name;
    FTextStyles = StylesFromBits(styles);
    FTextHeight = height;
    FVertAdjust = static_cast<TGLTextVertAdjust>(vert);
    FColor = static_cast<TColor>(color);
    Changed();
    return true;
}

// ---- runs and lines ----

TGLTextItem::TGLTextItem(TGlyphFontManager* Fontmanager)
    : FTextDescription(std::make_unique<TGLTextDescription>()), FFontManager(Fontmanager) {}

// Release goes through FFontManager, so the manager must still exist when a run that holds an
// entry is destroyed.
TGLTextItem::~TGLTextItem() { Release(); }

void TGLTextItem::SetText(const QString& V) {
    if (V == FString) return;
    FString = V;
    Changed();
}

void TGLTextItem::SetExtrusion(float V) {
    if (V == FExtrusion) return;
    FExtrusion = V;
    Changed();
}

// Raises two events when handlers are set: OnChanged of the description from its Assign, then
// OnChange of the run.
void TGLTextItem::SetTextDescription(const TGLTextDescription& V) {
    if (&V == FTextDescription.get()) return;
    FTextDescription->Assign(V);
    Changed();
}

// Works on UTF-32, so a surrogate pair counts as one character. "Ab" gives 65 and 98; the start
// values are chosen so that the first character replaces both.
TGLTextCharRange TGLTextItem::CharRange() const {
    TGLTextCharRange r{INT_MAX, -INT_MAX};
    for (const char32_t c : FString.toUcs4()) {
        r.FirstChar = std::min<int32_t>(r.FirstChar, static_cast<int32_t>(c));
        r.LastChar = std::max<int32_t>(r.LastChar, static_cast<int32_t>(c));
    }
    return r;
}

// Does nothing if an entry is already held, so repeated calls fetch it once. The text height is
// not passed on: the glyphs are in em units and BuildList applies no height either.
void TGLTextItem::Prepare() {
    if (FString.isEmpty() || FTextFontEntry || !FFontManager) return;
    FTextFontEntry = FFontManager->GetFontBase(FTextDescription->Fontname(), FTextDescription->TextStyle(),
                                               FExtrusion, this);
}

void TGLTextItem::Release() {
    if (FTextFontEntry && FFontManager) FFontManager->Release(FTextFontEntry, this);
    FTextFontEntry = nullptr;
}

// Only forgets the pointer, without calling the manager. A later Release then does nothing, and
// the next Prepare fetches an entry again.
void TGLTextItem::FontEntryDropped(TGlyphFontEntry* Entry) {
    if (Entry == FTextFontEntry) FTextFontEntry = nullptr;
}

// Does not call Prepare itself; a run that was never prepared draws nothing. A current OpenGL
// context is needed.
void TGLTextItem::BuildList(TRenderContextInfo& rci) {
    (void)rci;
    if (FString.isEmpty() || !FTextFontEntry) return;
    // The list is called by name, so the list base stays as it is and no attributes need saving
    // (a push of attributes copies much of the context in Mesa). One call for the run: the run's list holds
    // its glyphs side by side, as the glyph lists called one after the other would draw them; a character
    // without glyph takes no room (the outline cache has said so once).
    glPushMatrix();
    if (const uint32_t list = FTextFontEntry->RunList(FString)) glCallList(list);
    glPopMatrix();
}

void TGLTextItem::Assign(const TGLTextItem& Source) {
    FTextDescription->Assign(*Source.FTextDescription);
    // The entry held so far belongs to the old font, so it goes back to the manager; the next
    // Prepare fetches one for the copied description.
    Release();
    FString = Source.FString;
    FExtrusion = Source.FExtrusion;
    Changed();
}

void TGLTextItemList::PrepareAll() {
    for (const auto& i : FItems) i->Prepare();
}

void TGLTextItemList::ReleaseAll() {
    for (const auto& i : FItems) i->Release();
}

void TGLTextLines::PrepareAll() {
    for (const auto& l : FItems) l->PrepareAll();
}

void TGLTextLines::ReleaseAll() {
    for (const auto& l : FItems) l->ReleaseAll();
}

// ---- parser ----

TGLTextCurrentParseResult::TGLTextCurrentParseResult()
    : FTextDescription(std::make_unique<TGLTextDescription>()) {}

// The original object goes onto the stack and a copy becomes current. A reference taken from
// TextDescription() before the call therefore points at the saved formatting, not at the group's.
void TGLTextCurrentParseResult::BeginAbschnitt() {
    auto copy = std::make_unique<TGLTextDescription>();
    copy->Assign(*FTextDescription);
    // Set separately because Assign leaves the colour out; without this a group would start in the
    // default colour.
    copy->SetFontColor(FTextDescription->FontColor());
    FList.push_back(std::move(FTextDescription));
    FTextDescription = std::move(copy);
}

// Destroys the group's description, so references to it end here. The empty check lets a surplus
// closing brace pass without effect.
void TGLTextCurrentParseResult::EndAbschnitt() {
    if (FList.empty()) return;
    FTextDescription = std::move(FList.back());
    FList.pop_back();
}

void TGLTextCurrentParseResult::SetTextAttribsRelativ(TFontStyle Style, bool Include) {
    TFontStyles s = FTextDescription->TextStyle();
    Include ? s.Include(Style) : s.Exclude(Style);
    FTextDescription->SetTextStyle(s);
}

// With neither '.' nor ',' present, "2:5" becomes "2.5". With both, as in "1,234.5", the text
// becomes "1.234.5", which is not read to its end and gives Default. std::from_chars ignores the
// locale and takes no leading plus sign, so "+2.5" gives Default too.
double ParseFormatNumber(const QString& Parameter, double Default) {
    QString p = Parameter.trimmed();
    if (!p.contains(QLatin1Char('.')) && !p.contains(QLatin1Char(','))) {
        for (QChar& c : p)
            if (!c.isDigit()) c = QLatin1Char('.');
    }
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string s = p.toStdString();
    if (s.empty()) return Default;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return Default;
    return v;
}

namespace {

// The result is used as an index into the colour table, so it is held within 0 to 255; unreadable
// or out-of-range input becomes 255.
int ParseColorNumber(const QString& Parameter) {
    bool ok = false;
    const int n = Parameter.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 255) return 255;
    return n;
}

// The characters that end a run during the scan. The percent sign is not among them because it
// needs two characters of lookahead.
bool IsCodePrefix(QChar C) {
    return C == QLatin1Char('{') || C == QLatin1Char('}') || C == QLatin1Char('\\') || C == QLatin1Char(' ');
}

}  // namespace

TGLTextACTextParser::TGLTextACTextParser(TGlyphFontManager* Fontmanager)
    : FTextLines(Fontmanager), FFontmanager(Fontmanager) {
    // Gives FTextItemList a valid line from the start, since AddRun uses it without a check.
    FTextItemList = FTextLines.AddNew();
}

// FTextItemList points into FTextLines and dangles once that list is cleared, so Parse calls this
// right after Clear.
TGLTextItemList* TGLTextACTextParser::NewLine() {
    FTextItemList = FTextLines.AddNew();
    return FTextItemList;
}

// Copies the description, because the parser goes on changing its own while later text is read.
void TGLTextACTextParser::AddRun(const QString& Text, const TGLTextDescription& Description) {
    TGLTextItem* run = FTextItemList->AddNew();
    run->SetText(Text);
    run->TextDescription().Assign(Description);
    run->TextDescription().SetFontColor(Description.FontColor());
}

// Each round gathers plain text up to a terminator, adds it as a run, then acts on the code that
// follows. "A{\LB}C" gives "A" plain, "B" underlined and "C" plain again. Empty text still leaves
// one empty line.
void TGLTextACTextParser::Parse(const QString& AText, double AStartHeight, TGLTextLines* TextLines) {
    TGLTextCurrentParseResult state;
    if (AStartHeight != 0.0) state.SetTextHeightAbsolute(AStartHeight);
    FTextLines.Clear();
    NewLine();

    const qsizetype n = AText.size();
    qsizetype pos = 0;
    // Reads from pos up to the next semicolon and steps over it: for "2.5;x" it returns "2.5" and
    // leaves pos on the x. Without a semicolon it takes the rest of the text.
    const auto parameter = [&]() {
        const qsizetype semicolon = AText.indexOf(QLatin1Char(';'), pos);
        const qsizetype end = semicolon < 0 ? n : semicolon;
        const QString p = AText.mid(pos, end - pos);
        pos = semicolon < 0 ? n : semicolon + 1;
        return p;
    };
    while (pos < n) {
        QString run;
        // Stays a null character when the text ends without a terminator, so none of the branches
        // below applies.
        QChar terminator;
        bool percentCode = false;
        while (pos < n) {
            const QChar c = AText[pos++];
            if (IsCodePrefix(c)) {
                terminator = c;
                break;
            }
            // Only a whole %%x code is a code; any other percent sign is text.
            if (c == QLatin1Char('%') && pos + 1 < n && AText[pos] == QLatin1Char('%')) {
                terminator = c;
                percentCode = true;
                break;
            }
            run += c;
        }
        bool formatFollows = false;
        // An escaped character joins the run but also ends it: "a\{b" becomes the runs "a{" and
        // "b". A backslash at the very end of the text is dropped.
        if (terminator == QLatin1Char('\\')) {
            if (pos < n) {
                const QChar next = AText[pos];
                if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
                    run += next;
                    ++pos;
                } else {
                    formatFollows = true;
                }
            }
        } else if (terminator == QLatin1Char(' ')) {
            // A space ends the run and stays with it, so "ab cd" becomes "ab " and "cd".
            run += QLatin1Char(' ');
        } else if (terminator == QLatin1Char('{')) {
            state.BeginAbschnitt();
        }
        if (!run.isEmpty()) AddRun(run, state.TextDescription());
        // Must come after AddRun, since the text before the closing brace still has the group's
        // formatting.
        if (terminator == QLatin1Char('}')) state.EndAbschnitt();

        if (percentCode) {
            // pos stands on the second percent sign, and the scan has made sure that a character
            // follows it. All three characters are consumed, even if the letter matches no case
            // below.
            const QChar code = AText[pos + 1].toLower();
            pos += 2;
            if (code == QLatin1Char('%')) AddRun(QStringLiteral("%"), state.TextDescription());
            if (code == QLatin1Char('c')) AddRun(QString(QChar(0x00D8)), state.TextDescription());
            if (code == QLatin1Char('d')) AddRun(QString(QChar(0x00B0)), state.TextDescription());
            if (code == QLatin1Char('p')) AddRun(QString(QChar(0x00B1)), state.TextDescription());
            if (code == QLatin1Char('o') || code == QLatin1Char('u')) {
                const TFontStyle s =
                    code == QLatin1Char('o') ? TFontStyle::fsStrikeOut : TFontStyle::fsUnderline;
                // The toggle looks at the current description, so a switch made inside a group
                // ends with the group.
                state.SetTextAttribsRelativ(s, !state.TextDescription().TextStyle().Contains(s));
            }
        }

        if (!formatFollows) continue;
        // In range, because formatFollows is set only when a character follows the backslash.
        const QChar code = AText[pos++];
        // Taken after any opening or closing brace of this round has been handled, so it refers to
        // the description now in force.
        TGLTextDescription& d = state.TextDescription();
        switch (code.unicode()) {
            case 'P':
                // Reads no parameter and leaves the formatting as it is, so the new line goes on
                // in the same font.
                NewLine();
                break;
            case '~':
                AddRun(QStringLiteral(" "), d);
                break;
            case 'C':
                d.SetFontColor(
                    TZorvCADColors::StandardColors()[static_cast<size_t>(ParseColorNumber(parameter()))]);
                break;
            case 'F':
            case 'f': {
                const QString p = parameter();
                const QString name = p.section(QLatin1Char('|'), 0, 0);
                if (!name.isEmpty()) d.SetFontname(name);
                // A key that is absent leaves the style alone; one that is present sets it on for
                // '1' and off otherwise. In "Arial|b1|i0" the key "|b" is at 5 and its digit at 7,
                // so bold goes on and italic off.
                const auto flag = [&](const char* key, TFontStyle style) {
                    const qsizetype at = p.indexOf(QLatin1String(key));
                    if (at < 0) return;
                    const bool on = at + 2 < p.size() && p[at + 2] == QLatin1Char('1');
                    state.SetTextAttribsRelativ(style, on);
                };
                flag("|b", TFontStyle::fsBold);
                flag("|i", TFontStyle::fsItalic);
                break;
            }
            case 'H': {
                const QString p = parameter();
                if (p.endsWith(QLatin1Char('x'))) {
                    // The x is cut off first, as ParseFormatNumber would otherwise read it as a
                    // decimal point. "1.5x" turns a height of 8 into 12; an unreadable factor
                    // counts as 1 and keeps the height.
                    state.SetTextHeightRelativEx(ParseFormatNumber(p.chopped(1), 1.0));
                } else {
                    state.SetTextHeightAbsolute(ParseFormatNumber(p, 8.0));
                }
                break;
            }
            case 'L':
                state.SetTextAttribsRelativ(TFontStyle::fsUnderline, true);
                break;
            case 'l':
                state.SetTextAttribsRelativ(TFontStyle::fsUnderline, false);
                break;
            case 'O':
                state.SetTextAttribsRelativ(TFontStyle::fsStrikeOut, true);
                break;
            case 'o':
                state.SetTextAttribsRelativ(TFontStyle::fsStrikeOut, false);
                break;
            default:
                // \A (alignment), \T (tracking), \W (width factor) and unknown codes: the
                // parameter is read and the code has no effect.
                parameter();
                break;
        }
    }
    // Assign creates the copies with the target's own font manager, so the target can draw even if
    // the parser was given no manager.
    if (TextLines) TextLines->Assign(FTextLines);
}

// ---- extents ----

TTextMeasure MeasureTextLines(const TGLTextLines& Lines, TGlyphMetricsSource& Metrics) {
    TTextMeasure m;
    m.Lines = Lines.Count();
    for (int l = 0; l < Lines.Count(); ++l) {
        const TGLTextItemList* line = Lines.Item(l);
        double width = 0.0, ascent = 0.0, descent = 0.0;
        for (int r = 0; r < line->Count(); ++r) {
            const TGLTextItem* run = line->Item(r);
            const TGLTextDescription& d = run->TextDescription();
            const double h = d.TextHeight();
            for (const char32_t c : run->Text().toUcs4()) {
                TGlyphMetrics g;
                // A character without metrics adds neither width nor height.
                if (!Metrics.GlyphMetrics(d.Fontname(), d.TextStyle(), c, g)) continue;
                width += g.Advance * h;
                ascent = std::max(ascent, static_cast<double>(g.Top) * h);
                // Top - BoxHeight is the glyph's lower edge relative to the baseline: top 0.7 and
                // box 0.9 at height 10 give -2.
                descent = std::min(descent, static_cast<double>(g.Top - g.BoxHeight) * h);
            }
        }
        m.Width = std::max(m.Width, width);
        // Only the first ascent and the last descent enter the height; the lines between count
        // through their number, and through their width.
        if (l == 0) m.FirstAscent = ascent;
        if (l == Lines.Count() - 1) m.LastDescent = descent;
    }
    // Two lines with ascent 6 and last descent -2 give 6 + 1 * 6 * 5 / 3 + 2 = 18.
    if (m.Lines > 0) m.Height = m.FirstAscent + (m.Lines - 1) * m.FirstAscent * 5.0 / 3.0 - m.LastDescent;
    return m;
}

// Takes the maximum before the minimum. Both are widened and never reset, so the caller has to
// start them with an inverted box or with one to be extended.
void GLZorvObjects::GetTextExtents(TTextBoxPoint& AMax, TTextBoxPoint& AMin, const TGLTextAdjust* Adjust,
                                   TGlyphMetricsSource* Metrics, const QString& Text, double LineSpaceValue,
                                   TGLTextLineSpaceType LineSpaceType, TGLTextLineSpaceStyle LineSpaceStyle,
                                   double WidthFactor, double Angle, double TextHeight) {
    (void)LineSpaceValue;
    (void)LineSpaceType;
    (void)LineSpaceStyle;
    if (!Adjust || !Metrics) return;
    // Measuring needs only Metrics, so the parser gets no font manager and its runs never hold a
    // font entry.
    TGLTextACTextParser parser(nullptr);
    parser.Parse(Text, TextHeight);
    const TTextMeasure m = MeasureTextLines(parser.TextLines(), *Metrics);
    const double W = m.Width, H = m.Height;
    // The shift moves the box, whose lower left corner is at the origin, so that the insertion
    // point lies at 0,0. For W = 10 and H = 4, right and centre give dx = -10 and dy = -2.
    // Adjustments not named below leave their shift at 0.
    double dx = 0.0, dy = 0.0;
    if (Adjust->Vert() == TGLTextVertAdjust::vaCenter) dy = -H / 2.0;
    if (Adjust->Vert() == TGLTextVertAdjust::vaTop) dy = -H;
    if (Adjust->Horz() == TGLTextHorzAdjust::haRight) dx = -W;
    if (Adjust->Horz() == TGLTextHorzAdjust::haCenter) dx = -W / 2.0;
    const double c = std::cos(Angle), s = std::sin(Angle);
    const double corners[4][2] = {{0.0, 0.0}, {W, 0.0}, {W, H}, {0.0, H}};
    for (const auto& k : corners) {
        // Scaling comes after the shift and before the turn, so it works along the text's own
        // direction and leaves the insertion point fixed.
        const double x = (k[0] + dx) * WidthFactor;
        const double y = k[1] + dy;
        // All four corners are turned, since any of them can become an extreme. An unshifted box
        // of 10 by 4 turned by a quarter circle spans x from -4 to 0 and y from 0 to 10.
        const float px = static_cast<float>(x * c - y * s);
        const float py = static_cast<float>(x * s + y * c);
        AMin.x = std::min(AMin.x, px);
        AMin.y = std::min(AMin.y, py);
        // The text lies in the plane z = 0, so the box is made to include that plane.
        AMin.z = std::min(AMin.z, 0.0f);
        AMax.x = std::max(AMax.x, px);
        AMax.y = std::max(AMax.y, py);
        AMax.z = std::max(AMax.z, 0.0f);
    }
}
