#pragma once

#include <cstddef>

#include "PageModel.h"
#include "Report.h"

// Lays a report template out into pages.
//
// The flow: the title band, then per record the group headers, the detail band and the group
// footers, then the summary band; page header and footer bands frame every page. A band becomes one
// block of the flow; a sub-report or page break inside a band cuts the band there: the elements
// above print, then the sub-report's own flow (so it stretches over as many pages as it needs), then
// the band's elements below it, moved down by however much the sub-report took.
//
// Pagination: a block that does not fit the rest of a page moves to the next one; a kept-together
// band, group or sub-report moves whole when it fits on a page; a block taller than a page is split
// between text lines, and where no such place exists it is cut at the page end, the cut items
// clipped and a note written to Document::log. A group header reprinted on overflow repeats at the
// top of each page its group continues on. System texts (page number and count) are filled in last.
namespace report {

// Limits against templates or sources gone wrong (absurd sizes or record counts): the layout stops
// with a note instead of eating memory. A block is a band (or the part of a band between two
// sub-reports) of one record; a block of a long table takes about a kilobyte until it is placed.
// A million blocks lets a table of several hundred thousand rows through whole, as far as the page
// limit reaches, and still stops a runaway report well before it exhausts memory.
struct LayoutLimits {
    std::size_t maxBlocks = 1'000'000;
    std::size_t maxPages = 20'000;
};

// Both passes: the first counts the pages, the report's onEndFirstPass runs, the second lays out
// again with the page count known to events and data texts. Returns the pages of the second pass.
Document LayoutReport(Report& report, const LayoutLimits& limits = {});

// One pass; `pageCount` is what events and data texts see as the page count (0 when unknown).
Document LayoutPass(const Report& report, int pass, int pageCount, const LayoutLimits& limits = {});

}  // namespace report
