#pragma once

#include <string>
#include <string_view>

// Builder of the rich texts of the reports: formula lines with subscripts and superscripts, bold and
// italic words, aligned paragraphs and the document wrapper that carries the report font and size.
// Every operation returns a new text; the builder keeps none. Texts are UTF-16.
//
// The fragment operations do not escape their arguments, so fragments nest (Bold(Sub(...))). A text
// that comes from outside the builder (a language text, a catalogue name, a project's address) goes
// through Literal() first, so that its backslashes and braces cannot be read as RTF syntax.

// Selects the font table of the header: ltChn names the Chinese face.
enum TLanguageType { ltNone, ltChn };

class TRTF {
  public:
    TRTF() = default;
    virtual ~TRTF() = default;

    TLanguageType Language() const { return FLanguage; }
    void SetLanguage(TLanguageType language) { FLanguage = language; }

    // The document opening for the current language; it ends with a space and leaves the outermost
    // group open.
    std::u16string Header() const;
    // Header, the text unchanged, "}".
    std::u16string Text(std::u16string_view text) const;
    // Header with its "\fs20" replaced by "\fs<fontSize>" (half-points), then the text with every
    // UTF-16 unit above 127 escaped as "\uc1\u<signed 16-bit value>?", then "}".
    std::u16string UnicodeText(std::u16string_view text, int fontSize) const;

    static std::u16string Bold(std::u16string_view text);
    static std::u16string Italic(std::u16string_view text);
    static std::u16string Sub(std::u16string_view text);
    static std::u16string Super(std::u16string_view text);
    static std::u16string SubSuper(std::u16string_view textSub, std::u16string_view textSuper);
    static std::u16string SuperSub(std::u16string_view textSuper, std::u16string_view textSub);
    static std::u16string Right(std::u16string_view text);
    static std::u16string Center(std::u16string_view text);
    static std::u16string ColorText(std::u16string_view text, int r, int g, int b);
    static std::u16string LineBreak();
    static std::u16string Tab();
    // " · " with U+00B7, the multiplication dot of every formula text.
    static std::u16string Point();

    // The text with "\", "{" and "}" escaped, for a literal that enters a fragment. The RTF page writer
    // uses it for every text it writes.
    static std::u16string Literal(std::u16string_view text);
    // The escaping of characters above 127 that UnicodeText applies.
    static std::u16string EscapeUnicode(std::u16string_view text);

  private:
    TLanguageType FLanguage = ltNone;
};

// The regular face of the report typeface, as the header's font table names it.
inline constexpr char16_t kRtfReportFace[] = u"Liberation Sans";

// UTF-8 <-> UTF-16 for callers that hold std::string (invalid UTF-8 becomes U+FFFD).
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);
