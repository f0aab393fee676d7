#pragma once
// The report archive GetReport writes into the host's stream, and the reader that draws one again
// through the report engine. The layout of the archive is the host contract's (DrukkorHost.h): a
// persistence-framework list of the laid-out pages, every position in millimetres.

#include <cstdint>
#include <string>

#include "PageModel.h"

class TMemoryStream;

namespace drukkor {

inline constexpr int32_t kArchiveVersion = 1;

enum class TArchiveError {
    None,
    NotAList,      // the stream holds no persistence-framework list
    NotAnArchive,  // a list, but not a report archive
    NewerVersion,  // an archive of a later format
    Damaged,       // counts, sizes or places that cannot be, or a picture that cannot be read
};

// Writes the document at the stream's start (packed); the stream is cut to the archive's size.
void WriteReportArchive(const report::Document& document, TMemoryStream& stream);
// Reads an archive into a document; on failure the document is left empty and the reason is
// returned. Bounds are checked before anything is allocated for them.
TArchiveError ReadReportArchive(TMemoryStream& stream, report::Document& document);

}  // namespace drukkor
