#pragma once
// Formatted outline text: the multi-line text's string with its inline format codes is parsed
// into lines of runs (TGLTextACTextParser), each run with its own font description; a run draws
// itself from the glyph display lists of the font manager (GlyphFonts.h), in em units with the
// pen starting at the origin on the baseline; GetTextExtents measures the box of a formatted,
// aligned and rotated text.
//
// The format codes are those of multi-line texts in drawing exchange files:
//   \P new line            \~ a space          \A..; alignment (ignored)
//   \C n; colour index     \F or \f name|b1|i0; font, bold, italic
//   \H h; height, \H fx; height times f ('.' and ',' both read as decimal separator)
//   \L \l underline on/off  \O \o strike-out on/off (over-lining shown as strike-out)
//   \\ \{ \} the character itself; { } a group whose formatting ends with it
//   %%d degree, %%c diameter, %%p plus-minus, %%% percent, %%u %%o underline/strike-out toggles
// A percent sign that does not start such a three-character code is text. Any other code reads
// its parameter up to the next semicolon and is ignored. Nothing here throws on bad text.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "GLZorvObjects.h"
#include "GlyphFonts.h"

enum class TGLTextLineSpaceStyle : uint8_t { lssOne, lssOneAndAHalf, lssTwo, lssAsDefinied };
enum class TGLTextLineSpaceType : uint8_t { lstExact, lstMinimum };
enum class TGLTextHorzAdjust : uint8_t { haLeft, haCenter, haRight, haAligned, haCentrically, haFitIn };
enum class TGLTextVertAdjust : uint8_t { vaTop, vaCenter, vaBottom, vaBaseLine };

struct TGLTextCharRange {
    int32_t FirstChar = 0;
    int32_t LastChar = 0;
};

// Change events of the text settings (the persistence layer has its own TNotifyEvent).
using TTextNotifyEvent = std::function<void(const void* Sender)>;

// The line spacing of a multi-line text.
class TGLTextLineSpace {
  public:
    double SpaceValue() const { return FSpaceValue; }
    // A new value sets the style that names it (1, 1.5, 2), else lssAsDefinied.
    void SetSpaceValue(double V);
    TGLTextLineSpaceStyle SpaceStyle() const { return FSpaceStyle; }
    // A new style sets its value (lssAsDefinied keeps the value).
    void SetSpaceStyle(TGLTextLineSpaceStyle S);
    TGLTextLineSpaceType SpaceType() const { return FSpaceType; }
    void SetSpaceType(TGLTextLineSpaceType T);
    // Value and style.
    void Assign(const TGLTextLineSpace& Source);
    TTextNotifyEvent OnChange;

  private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    double FSpaceValue = 1.0;
    TGLTextLineSpaceStyle FSpaceStyle = TGLTextLineSpaceStyle::lssOne;
    TGLTextLineSpaceType FSpaceType = TGLTextLineSpaceType::lstExact;
};

// How a text box sits on its insertion point.
class TGLTextAdjust {
  public:
    TGLTextHorzAdjust Horz() const { return FHorz; }
    void SetHorz(TGLTextHorzAdjust H);
    TGLTextVertAdjust Vert() const { return FVert; }
    void SetVert(TGLTextVertAdjust V);
    void Assign(const TGLTextAdjust& Source);
    TTextNotifyEvent OnChange;

  private:
    TGLTextHorzAdjust FHorz = TGLTextHorzAdjust::haLeft;
    TGLTextVertAdjust FVert = TGLTextVertAdjust::vaTop;
};

// The font of a run.
class TGLTextDescription {
  public:
    const QString& Fontname() const { return FFontName; }
    void SetFontname(const QString& V);
    TFontStyles TextStyle() const { return FTextStyles; }
    void SetTextStyle(TFontStyles V);
    double TextHeight() const { return FTextHeight; }
    void SetTextHeight(double V);
    TGLTextVertAdjust VertAdjust() const { return FVertAdjust; }
    void SetVertAdjust(TGLTextVertAdjust V);
    // Kept with the description; it takes no part in drawing and Assign does not copy it.
    TColor FontColor() const { return FColor; }
    void SetFontColor(TColor V);
    // Font name, styles, height and vertical adjustment; then OnChanged.
    void Assign(const TGLTextDescription& Source);
    TTextNotifyEvent OnChanged;

    // The stored form: version 1, styles byte, name byte length and UTF-16 name, height,
    // vertical adjustment byte, colour.
    std::vector<uint8_t> SaveToBytes() const;
    // False (and nothing changed) for another version or a record that is short or malformed.
    bool LoadFromBytes(const std::vector<uint8_t>& Bytes);

  private:
    void Changed() {
        if (OnChanged) OnChanged(this);
    }
    QString FFontName = QStringLiteral("Arial");
    TFontStyles FTextStyles;
    double FTextHeight = 8.0;
    TGLTextVertAdjust FVertAdjust = TGLTextVertAdjust::vaBaseLine;
    TColor FColor = clBlack;
};

// One run of text in one font.
class TGLTextItem : public TGlyphFontClient {
  public:
    explicit TGLTextItem(TGlyphFontManager* Fontmanager);
    ~TGLTextItem() override;
    TGLTextItem(const TGLTextItem&) = delete;
    TGLTextItem& operator=(const TGLTextItem&) = delete;

    const QString& Text() const { return FString; }
    void SetText(const QString& V);
    float Extrusion() const { return FExtrusion; }
    void SetExtrusion(float V);
    TGLTextDescription& TextDescription() { return *FTextDescription; }
    const TGLTextDescription& TextDescription() const { return *FTextDescription; }
    void SetTextDescription(const TGLTextDescription& V);
    TGlyphFontEntry* TextFontEntry() const { return FTextFontEntry; }
    TGlyphFontManager* Fontmanager() const { return FFontManager; }
    // The smallest and largest character code; (2147483647, -2147483647) for no text.
    TGLTextCharRange CharRange() const;

    // Fetches the font entry when the run has text and none.
    void Prepare();
    // Gives the font entry back.
    void Release();
    void DoRender(TRenderContextInfo& rci) {
        (void)rci;
        Prepare();
    }
    // Draws the run in em units, the pen from the origin along +x, as the glyph lists of its
    // characters would (one run list, one call). A character no face has is skipped and
    // logged; nothing is drawn without a font entry. The model-view matrix is left as it was.
    void BuildList(TRenderContextInfo& rci);
    // Copies the description and the text (not the font entry, which is released).
    void Assign(const TGLTextItem& Source);
    TTextNotifyEvent OnChange;

    void FontEntryDropped(TGlyphFontEntry* Entry) override;

  private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    QString FString;
    float FExtrusion = 0.0f;
    std::unique_ptr<TGLTextDescription> FTextDescription;
    TGlyphFontEntry* FTextFontEntry = nullptr;
    TGlyphFontManager* FFontManager;
};

// A list of owned elements with the operations both the line and the lines share.
template <typename T>
class TGLTextOwnedList {
  public:
    explicit TGLTextOwnedList(TGlyphFontManager* Fontmanager) : FFontmanager(Fontmanager) {}
    virtual ~TGLTextOwnedList() { ClearSilently(); }
    TGLTextOwnedList(const TGLTextOwnedList&) = delete;
    TGLTextOwnedList& operator=(const TGLTextOwnedList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // nullptr outside 0 .. Count - 1.
    T* Item(int i) const { return i >= 0 && i < Count() ? FItems[static_cast<size_t>(i)].get() : nullptr; }
    int IndexOf(const T* Element) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[static_cast<size_t>(i)].get() == Element) return i;
        return -1;
    }
    // Takes the element; nullptr adds nothing and answers -1.
    int Add(std::unique_ptr<T> Element) {
        if (!Element) return -1;
        BeforeAdd(*Element);
        FItems.push_back(std::move(Element));
        Changed();
        return Count() - 1;
    }
    // A new element with the list's font manager, whose changes are the list's changes.
    T* AddNew() {
        auto e = std::make_unique<T>(FFontmanager);
        e->OnChange = [this](const void*) { Changed(); };
        T* raw = e.get();
        FItems.push_back(std::move(e));
        Changed();
        return raw;
    }
    // An index outside the list does nothing.
    void Delete(int AIndex) {
        if (AIndex < 0 || AIndex >= Count()) return;
        FItems.erase(FItems.begin() + AIndex);
        Changed();
    }
    void Delete(const T* Element) { Delete(IndexOf(Element)); }
    void Clear() {
        ClearSilently();
        Changed();
    }
    // A copy of every element of Source, in order.
    void Assign(const TGLTextOwnedList& Source) {
        ClearSilently();
        for (const auto& e : Source.FItems) {
            T* copy = AddNewSilently();
            copy->Assign(*e);
        }
        Changed();
    }
    TGlyphFontManager* Fontmanager() const { return FFontmanager; }
    TTextNotifyEvent OnChange;

  protected:
    virtual void BeforeAdd(T& Element) { (void)Element; }
    void Changed() {
        if (OnChange) OnChange(this);
    }
    T* AddNewSilently() {
        auto e = std::make_unique<T>(FFontmanager);
        e->OnChange = [this](const void*) { Changed(); };
        FItems.push_back(std::move(e));
        return FItems.back().get();
    }
    void ClearSilently() {
        while (!FItems.empty()) FItems.pop_back();  // last first
    }
    std::vector<std::unique_ptr<T>> FItems;
    TGlyphFontManager* FFontmanager;
};

// One line: its runs.
class TGLTextItemList : public TGLTextOwnedList<TGLTextItem> {
  public:
    using TGLTextOwnedList::TGLTextOwnedList;
    void PrepareAll();
    void ReleaseAll();

  protected:
    // A run joins the line without a font entry of its former life.
    void BeforeAdd(TGLTextItem& Element) override { Element.Release(); }
};

// All lines of a text.
class TGLTextLines : public TGLTextOwnedList<TGLTextItemList> {
  public:
    using TGLTextOwnedList::TGLTextOwnedList;
    void PrepareAll();
    void ReleaseAll();
};

// The parser's formatting state: the current description and the ones saved at each brace.
class TGLTextCurrentParseResult {
  public:
    TGLTextCurrentParseResult();
    TGLTextDescription& TextDescription() { return *FTextDescription; }
    void BeginAbschnitt();  // opening brace: save the current formatting
    void EndAbschnitt();    // closing brace: back to the saved one; none saved: nothing
    void SetTextHeightAbsolute(double h) { FTextDescription->SetTextHeight(h); }
    void SetTextHeightRelativ(double d) {
        FTextDescription->SetTextHeight(FTextDescription->TextHeight() + d);
    }
    void SetTextHeightRelativEx(double f) {
        FTextDescription->SetTextHeight(FTextDescription->TextHeight() * f);
    }
    void SetTextAttribsAbsolute(TFontStyles Styles) { FTextDescription->SetTextStyle(Styles); }
    void SetTextAttribsRelativ(TFontStyle Style, bool Include);

  private:
    std::unique_ptr<TGLTextDescription> FTextDescription;
    std::vector<std::unique_ptr<TGLTextDescription>> FList;
};

class TGLTextACTextParser {
  public:
    explicit TGLTextACTextParser(TGlyphFontManager* Fontmanager);
    // Parses AText into TextLines() (the lines of an earlier Parse are replaced); start height 0
    // keeps the default 8. A copy goes to TextLines when it is given.
    void Parse(const QString& AText, double AStartHeight, TGLTextLines* TextLines = nullptr);
    const TGLTextLines& TextLines() const { return FTextLines; }

  private:
    TGLTextItemList* NewLine();
    void AddRun(const QString& Text, const TGLTextDescription& Description);
    TGLTextLines FTextLines;
    TGLTextItemList* FTextItemList = nullptr;
    TGlyphFontManager* FFontmanager;
};

// The height the \H code reads: '.' and ',' both decimal separators whatever the locale; in a
// parameter with neither, every character that is not a digit stands for one. Default when
// it is no (finite) number.
double ParseFormatNumber(const QString& Parameter, double Default);

// A box in single precision, as the text entities keep their extents.
struct TTextBoxPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The width, height and line measures of a parsed text: per line the sum of the advances and
// the largest glyph top (at least 0) and lowest glyph bottom (at most 0), all times the run
// height. H = a1 + (n - 1) * a1 * 5/3 - dn with the first line's ascent a1 and the last line's
// descent dn: the line pitch is 5/3 of the first line's ascent.
struct TTextMeasure {
    double Width = 0.0;
    double Height = 0.0;
    double FirstAscent = 0.0;
    double LastDescent = 0.0;
    int Lines = 0;
};
TTextMeasure MeasureTextLines(const TGLTextLines& Lines, TGlyphMetricsSource& Metrics);

namespace GLZorvObjects {
// Widens [AMin, AMax] by the box of Text parsed with start height TextHeight, aligned by
// Adjust, scaled along x by WidthFactor and turned counter-clockwise by Angle (radians) about
// the insertion point. Nothing without Adjust or Metrics. The line-spacing arguments do not
// change the box.
void GetTextExtents(TTextBoxPoint& AMax, TTextBoxPoint& AMin, const TGLTextAdjust* Adjust,
                    TGlyphMetricsSource* Metrics, const QString& Text, double LineSpaceValue,
                    TGLTextLineSpaceType LineSpaceType, TGLTextLineSpaceStyle LineSpaceStyle,
                    double WidthFactor, double Angle, double TextHeight);
}  // namespace GLZorvObjects
