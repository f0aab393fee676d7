#pragma once

#include <string>
#include <vector>

// The prefix operators a formula may write in front of one group. Looked up ignoring letter case; the
// layout matches operator texts exactly, so a tag written as "SQRT" parses but is drawn as its text.
class TFormelTags {
  public:
    TFormelTags();  // the 22 tags, in their fixed order
    bool Contains(const std::u32string& text) const;
    const std::vector<std::u32string>& Items() const { return fItems; }

  private:
    std::vector<std::u32string> fItems;
};

// Splits one markup string into an operator and the texts of its left and right operand (outer braces
// removed, inner braces kept). Never fails: bad markup degrades to a node drawn as its own text.
struct TFormelParser {
    int fBracesOpened = 0;
    int fPosition = 0;  // 1-based index of the character last read; 0 before the first
    std::u32string fFormel;
    const TFormelTags* fTags = nullptr;  // not owned
    std::u32string fLeft;
    std::u32string fRight;
    std::u32string fOperator;
    std::u32string fTemp;  // text in front of the first brace: a prefix operator candidate

    void Parse(const std::u32string& formel, const TFormelTags& tags);

  private:
    enum class State { Prefix, Group, Operator, Done };
    bool PrefixForm() const;
    bool Next(char32_t& c);
    State ReadPrefix();
    State ReadGroup();
    State ReadOperator();
};
