#pragma once
// Expected rich texts of the report rows, spelled the way a reader of a formula says it:
//
//   M("= \u03B2").sub("N").sup("%.1f").t(" + ").str()
//
// reads "beta, subscript N, superscript %.1f, plus". It writes the RTF control words itself and
// shares nothing with the production builder, so a test that compares the two catches a wrong
// group, a wrong order of superscript and subscript or a missing line break in either.

#include <string>
#include <string_view>

namespace markup {

std::u16string FromUtf8(std::string_view utf8);

class M {
  public:
    M() = default;
    explicit M(std::string_view text) { t(text); }

    // Literal text (UTF-8 in, UTF-16 out).
    M& t(std::string_view text) {
        out_ += FromUtf8(text);
        return *this;
    }
    M& sub(std::string_view text) { return group(u"{\\sub\\dn5 ", text); }
    M& sup(std::string_view text) { return group(u"{\\super\\up5 ", text); }
    // Superscript then subscript, one after the other (not stacked).
    M& supsub(std::string_view high, std::string_view low) { return sup(high).sub(low); }
    M& subsup(std::string_view low, std::string_view high) { return sub(low).sup(high); }
    M& italic(std::string_view text) { return group(u"{\\i ", text); }
    M& bold(std::string_view text) { return group(u"{\\b ", text); }
    M& br() {
        out_ += u"\\par ";
        return *this;
    }
    // Appends another expected text as it stands.
    M& m(const M& other) {
        out_ += other.out_;
        return *this;
    }
    // RTF control words as they stand (UTF-8 in).
    M& raw(std::string_view rtf) {
        out_ += FromUtf8(rtf);
        return *this;
    }

    const std::u16string& str() const { return out_; }

  private:
    M& group(std::u16string_view open, std::string_view text) {
        out_ += open;
        out_ += FromUtf8(text);
        out_ += u'}';
        return *this;
    }
    std::u16string out_;
};

// A right-aligned or centred paragraph around an expected text.
std::u16string Right(const std::u16string& text);
std::u16string Center(const std::u16string& text);

// The whole cell document of a 10-point rich text: the report's header with "\fs20", the text
// with every character above 127 written as "\uc1\u<signed 16-bit>?", and the closing brace.
std::u16string Doc(const std::u16string& text);
inline std::u16string Doc(const M& text) { return Doc(text.str()); }

// The legend under a US concrete edge's rows, in British English: its factors named.
M EdgeFactorLegendUS();

// UTF-8 of a UTF-16 text, for readable failure messages; a UTF-8 text as it stands.
std::string ToUtf8(std::u16string_view text);
inline const std::string& ToUtf8(const std::string& text) { return text; }

}  // namespace markup
