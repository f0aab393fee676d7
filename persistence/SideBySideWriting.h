#pragma once
// Writing the records of a long list on several threads.
//
// The answer of a long channel is a list of results of a few hundred kilobytes each; written one
// after the other, its saving is the longest part of a call that the calculation's threads cannot
// share. A record's bytes do not depend on where in the stream it starts, so records can be
// written into buffers of their own on other threads and appended in order: the stream gets the
// same bytes as when they are written one after the other.

#include <cstddef>
#include <functional>

#include "MemoryStream.h"

// Writes `count` records into `stream` in order, record i as `writeRecord(target, i)` writes it,
// on up to `threads` threads (this one included). `afterRecord` runs on this thread after each
// record is in `stream`. Only a few records are written ahead of the one being appended, so that
// no more than those are held twice. A record that fails stops the rest; its exception is
// rethrown here once the other threads have stopped.
void WriteRecordsSideBySide(size_t count, int threads, TMemoryStream& stream,
                            const std::function<void(TMemoryStream&, size_t)>& writeRecord,
                            const std::function<void()>& afterRecord);
