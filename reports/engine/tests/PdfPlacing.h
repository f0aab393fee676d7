#pragma once
// Where a PDF's pictures and texts stand on their pages, as poppler's pdftohtml reads them, and how
// a word processor's reading of an RTF differs from the PDF of the same pages: a picture moved, cut
// to another size, or lying over a text. The read-back tests of the RTF use it for the fixture pages
// and for the papers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ShellRun.h"

// A box in points from the page's top left corner; a text box holds its text.
struct TPlacedBox {
    int page = 0;  // 1-based
    double left = 0, top = 0, width = 0, height = 0;
    std::string text;
};

struct TPdfPlacing {
    std::vector<TPlacedBox> pictures;  // by page, then top to bottom, then left to right
    std::vector<TPlacedBox> texts;
};

namespace pdf_placing {

// The value of `name="..."` in an element's line; empty when it has none.
inline std::string Attribute(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t start = line.find(key);
    if (start == std::string::npos) return {};
    const std::size_t from = start + key.size();
    const std::size_t end = line.find('"', from);
    return end == std::string::npos ? std::string() : line.substr(from, end - from);
}

inline TPlacedBox BoxOf(const std::string& line, int page) {
    TPlacedBox box;
    box.page = page;
    box.left = std::atof(Attribute(line, "left").c_str());
    box.top = std::atof(Attribute(line, "top").c_str());
    box.width = std::atof(Attribute(line, "width").c_str());
    box.height = std::atof(Attribute(line, "height").c_str());
    return box;
}

// An element's content without its markup (<b>, <i>, links) and with the XML escapes read.
inline std::string ContentOf(const std::string& line) {
    const std::size_t open = line.find('>');
    const std::size_t close = line.rfind("</text>");
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    std::string text;
    bool inTag = false;
    for (std::size_t k = open + 1; k < close; ++k) {
        const char c = line[k];
        if (c == '<') inTag = true;
        if (!inTag) text += c;
        if (c == '>') inTag = false;
    }
    for (const auto& [escaped, plain] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                         {"&gt;", ">"},
                                         {"&quot;", "\""},
                                         {"&apos;", "'"},
                                         {"&amp;", "&"}}) {
        for (std::size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1))
            text.replace(at, escaped.size(), plain);
    }
    return text;
}

inline std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out += c;
    return out;
}

// The boxes overlap by more than `margin` points both ways.
inline bool Overlap(const TPlacedBox& a, const TPlacedBox& b, double margin) {
    return a.page == b.page && a.left < b.left + b.width - margin && b.left < a.left + a.width - margin &&
           a.top < b.top + b.height - margin && b.top < a.top + a.height - margin;
}

inline std::string Described(const TPlacedBox& box) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << "page " << box.page << " (" << box.left << ", " << box.top << ", " << box.width
        << " x " << box.height << " pt)";
    return out.str();
}

}  // namespace pdf_placing

// The PDF's pictures and text pieces; pdftohtml writes the pictures it finds as files into `scratch`
// (a folder the caller removes). Empty, with a failed expectation, when the reader fails.
inline TPdfPlacing ReadPdfPlacing(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    using namespace pdf_placing;
    std::filesystem::create_directories(scratch);
    const std::filesystem::path xml = scratch / (pdf.stem().string() + "-placing");
    const TShellRun run = RunShell("pdftohtml -q -xml -noroundcoord -zoom 1 '" + pdf.string() + "' '" +
                                   xml.string() + "' && cat '" + xml.string() + ".xml'");
    TPdfPlacing placing;
    if (run.code != 0) {
        ADD_FAILURE() << "pdftohtml could not read " << pdf << ": " << run.output;
        return placing;
    }
    std::istringstream lines(run.output);
    std::string line;
    int page = 0;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        if (line.compare(start, 6, "<page ") == 0) page = std::atoi(Attribute(line, "number").c_str());
        if (line.compare(start, 7, "<image ") == 0) placing.pictures.push_back(BoxOf(line, page));
        if (line.compare(start, 6, "<text ") == 0) {
            TPlacedBox box = BoxOf(line, page);
            box.text = ContentOf(line);
            placing.texts.push_back(std::move(box));
        }
    }
    std::stable_sort(placing.pictures.begin(), placing.pictures.end(),
                     [](const TPlacedBox& a, const TPlacedBox& b) {
                         if (a.page != b.page) return a.page < b.page;
                         if (std::abs(a.top - b.top) > 1) return a.top < b.top;
                         return a.left < b.left;
                     });
    return placing;
}

// How the pictures of `read` differ from those of `reference`, one line each; empty when every page
// holds as many pictures, each within `tolerance` points of the reference's place and size, and no
// text lies over a picture (by more than the tolerance) that did not lie over it in the reference
// (a note over an empty picture box does).
inline std::string PictureDifferences(const TPdfPlacing& reference, const TPdfPlacing& read,
                                      double tolerance = 1.0) {
    using namespace pdf_placing;
    std::ostringstream out;
    if (reference.pictures.size() != read.pictures.size()) {
        out << reference.pictures.size() << " pictures in the reference, " << read.pictures.size()
            << " read\n";
        return out.str();
    }
    for (std::size_t k = 0; k < read.pictures.size(); ++k) {
        const TPlacedBox& expected = reference.pictures[k];
        const TPlacedBox& picture = read.pictures[k];
        const double off =
            std::max({std::abs(expected.left - picture.left), std::abs(expected.top - picture.top),
                      std::abs(expected.width - picture.width), std::abs(expected.height - picture.height)});
        if (expected.page != picture.page || off > tolerance) {
            out << "the picture of " << Described(expected) << " is read at " << Described(picture) << "\n";
            continue;
        }
        std::string allowed;
        for (const TPlacedBox& text : reference.texts)
            if (Overlap(text, expected, tolerance)) allowed += WithoutBlanks(text.text);
        for (const TPlacedBox& text : read.texts) {
            if (!Overlap(text, picture, tolerance)) continue;
            const std::string piece = WithoutBlanks(text.text);
            if (!piece.empty() && allowed.find(piece) == std::string::npos)
                out << "the text \"" << text.text << "\" at " << Described(text)
                    << " lies over the picture of " << Described(picture) << "\n";
        }
    }
    return out.str();
}

// The pictures and texts of one page.
inline TPdfPlacing OnPage(const TPdfPlacing& placing, int page) {
    TPdfPlacing one;
    for (const TPlacedBox& box : placing.pictures)
        if (box.page == page) one.pictures.push_back(box);
    for (const TPlacedBox& box : placing.texts)
        if (box.page == page) one.texts.push_back(box);
    return one;
}
