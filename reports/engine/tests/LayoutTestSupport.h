#pragma once

#include <QString>
#include <vector>

#include "PageModel.h"

// The texts of a laid-out document as a reader sees them: one entry per text line, with its page
// (1-based) and its top in mm.
struct PrintedText {
    int page;
    double top;
    double left;
    QString text;
};

inline std::vector<PrintedText> Texts(const report::Document& document) {
    std::vector<PrintedText> texts;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        for (const report::PageItem& item : document.pages[p].items) {
            if (item.kind != report::PageItem::Kind::Text) continue;
            QString text;
            for (const report::TextRun& run : item.runs) text += run.text;
            texts.push_back({static_cast<int>(p) + 1, item.rect.top(), item.rect.left(), text});
        }
    }
    return texts;
}

inline const PrintedText* Find(const std::vector<PrintedText>& texts, const QString& text) {
    for (const PrintedText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}
