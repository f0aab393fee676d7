#pragma once
// Letters and words that mark a text as German, Polish, Dutch or English, for the tests that read
// the text tables and the printed reports for words of a language other than their own. Each set
// holds no word or letter of the languages it is used against.

#include <set>
#include <string>
#include <vector>

namespace language_markers {

// The words of a UTF-8 text: runs of ASCII letters and non-ASCII characters (letters in every
// text of the program), split at everything else.
inline std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (unsigned char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        if (letter) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

struct TMarkers {
    const char* language;
    std::vector<std::string> letters;  // any occurrence
    std::set<std::string> words;       // whole words, case as written
};

inline const TMarkers kGerman{"German",
                              {"ä", "ö", "ü", "ß", "Ä", "Ö", "Ü"},
                              {"und",
                               "nicht",
                               "ist",
                               "mit",
                               "für",
                               "bei",
                               "oder",
                               "werden",
                               "wird",
                               "auf",
                               "keine",
                               "Bewehrung",
                               "Berechnung",
                               "Bemessung",
                               "Einseitig",
                               "Mehrseitig",
                               "Brandbelastung",
                               "Feuerwiderstandsdauer",
                               "Beflammungsrichtung",
                               "Nachweis"}};
// Dutch writes "coördinaat" and the like: only the letters Dutch never uses mark German there.
inline const TMarkers kGermanInDutch{"German", {"ß", "Ä"}, kGerman.words};
inline const TMarkers kPolish{
    "Polish", {"ą", "ć", "ę", "ł", "ń", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ś", "Ź", "Ż"}, {}};
inline const TMarkers kDutch{
    "Dutch", {}, {"het", "een", "niet", "wordt", "worden", "voor", "toetsing", "belasting"}};
inline const TMarkers kEnglish{"English",
                               {},
                               {"the", "The", "and", "with", "must", "cannot", "please", "Please", "Proof",
                                "load", "loads", "channel", "anchor", "bolt"}};

// The markers of the other languages for a module's own language (GBR, USA, NLD or POL).
inline std::vector<const TMarkers*> ForeignTo(const std::string& code) {
    if (code == "NLD") return {&kGermanInDutch, &kPolish, &kEnglish};
    if (code == "POL") return {&kGerman, &kDutch, &kEnglish};
    return {&kGerman, &kPolish, &kDutch};
}

// Every foreign letter and word found, each as "<language> <letter or word>".
inline std::vector<std::string> ForeignFinds(const std::string& text,
                                             const std::vector<const TMarkers*>& foreign) {
    std::vector<std::string> finds;
    const std::vector<std::string> words = Words(text);
    for (const TMarkers* m : foreign) {
        for (const std::string& letter : m->letters)
            if (text.find(letter) != std::string::npos)
                finds.push_back(std::string(m->language) + " " + letter);
        for (const std::string& word : words)
            if (m->words.count(word)) finds.push_back(std::string(m->language) + " " + word);
    }
    return finds;
}

}  // namespace language_markers
