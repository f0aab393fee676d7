/*
 * Splits a formula string into an operator and two operand texts with a small state machine. Parse
 * resets the fields and then loops over the Read methods, each of which takes characters through
 * Next and returns the state to enter. A group that closes before the end of the text leads to the
 * operator reader, and a further opening brace leads back, so the two can alternate. They share
 * fPosition, fBracesOpened and the texts collected so far, so a parser can be reused only because
 * Parse clears these first.
 */
#include "FormelParser.h"

namespace {

bool IsBrace(char32_t c) { return c == U'{' || c == U'}'; }

char32_t AsciiLower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c; }

bool EqualsIgnoringCase(const std::u32string& a, const std::u32string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

TFormelTags::TFormelTags()
    : fItems{U"abs",   U"(",   U")",    U"add",  U"nroot", U"over", U"ortho", U"parallel",
             U"slash", U"sum", U"sqrt", U"to",   U"+-",    U"-+",   U"+",     U"-",
             U"[",     U"]",   U"Min(", U"Max(", U",",     U";"} {}

bool TFormelTags::Contains(const std::u32string& text) const {
    for (const auto& tag : fItems) {
        if (EqualsIgnoringCase(tag, text)) return true;
    }
    return false;
}

bool TFormelParser::PrefixForm() const { return fFormel.empty() || fFormel.front() != U'{'; }

bool TFormelParser::Next(char32_t& c) {
    if (fPosition >= static_cast<int>(fFormel.size())) return false;
    c = fFormel[fPosition];
    ++fPosition;
    return true;
}

void TFormelParser::Parse(const std::u32string& formel, const TFormelTags& tags) {
    fBracesOpened = 0;
    fPosition = 0;
    fFormel = formel;
    fTags = &tags;
    fLeft.clear();
    fRight.clear();
    fOperator.clear();
    fTemp.clear();

    State state = State::Prefix;
    while (state != State::Done) {
        switch (state) {
            case State::Prefix:
                state = ReadPrefix();
                break;
            case State::Group:
                state = ReadGroup();
                break;
            case State::Operator:
                state = ReadOperator();
                break;
            case State::Done:
                break;
        }
    }
    // Still empty for plain text, an unknown prefix or two adjoining groups: {a}{b} becomes its
    // own operator text while fLeft keeps a.
    if (fOperator.empty()) fOperator = fFormel;
}

TFormelParser::State TFormelParser::ReadPrefix() {
    char32_t c;
    while (Next(c)) {
        if (c == U'{') {
            fBracesOpened = 1;
            return State::Group;
        }
        if (c == U'}') return State::Done;
        fTemp += c;
    }
    return State::Done;
}

TFormelParser::State TFormelParser::ReadGroup() {
    const bool prefixForm = PrefixForm();
    char32_t c;
    while (Next(c)) {
        // Checked for every character of every group: a group after an operator text written behind
        // a prefix operator resets the operator to the prefix.
        if (prefixForm) {
            if (!fTags->Contains(fTemp)) return State::Done;
            fOperator = fTemp;
        }
        if (c == U'{') ++fBracesOpened;
        if (c == U'}') --fBracesOpened;
        const bool lastCharacter = fPosition >= static_cast<int>(fFormel.size());
        // This holds whatever the character is, so {a}_{b loses its b and leaves fRight empty.
        if (lastCharacter) return State::Done;  // the final character is never stored
        if (fBracesOpened <= 0) return State::Operator;
        // In prefix form every group goes to the left operand, so sqrt{x}+{y} collects xy there;
        // otherwise an operator already read sends the group to the right.
        if (fOperator.empty() || prefixForm) {
            fLeft += c;
        } else {
            fRight += c;
        }
    }
    return State::Done;
}

TFormelParser::State TFormelParser::ReadOperator() {
    char32_t c;
    while (Next(c)) {
        // Next has already advanced, so c sits at fPosition - 1. The braces of at least one group
        // come before it, which keeps this index from going negative.
        const char32_t previous = fFormel[fPosition - 2];
        if (!IsBrace(c)) {
            fOperator += c;
            continue;
        }
        if (c == U'{' && !IsBrace(previous)) {
            fBracesOpened = 1;
            return State::Group;
        }
        return State::Done;
    }
    return State::Done;
}
