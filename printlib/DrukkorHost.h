/* The contract between a host program and libDrukkor.so: the only header a host includes.
 *
 * Calling convention: the platform's C convention (there is no stdcall on x86-64 Linux); every
 * export returns a signed 32-bit code, 0 for success and a small negative number for a failure.
 *
 * Streams: the host keeps its own stream and passes a table of callbacks over it. The library
 * reads and writes the stream only through these callbacks, never frees or replaces the table or
 * the stream, and keeps no pointer to either after the export returns. A null table, or a table
 * with a missing callback, counts as "no stream object". Lists are persistence-framework lists in
 * the stream, read from position 0; a packed list is unpacked into the host's stream (the reader
 * may rewrite it in place), so a host must not rely on the stream's bytes after a call.
 * A write into the host's stream that fails part-way (its write or truncate callback failing or
 * throwing) is undone: the library writes the earlier content back, cuts the stream to its
 * earlier size and sets the position back, and the export answers as for the failure. Only
 * where the host's callbacks refuse that too does the stream keep what the failed write left;
 * the export then answers DRUKKOR_STREAM_NOT_RESTORED, whatever else it would have answered.
 *
 * Texts: a text is a block of a 32-bit count of UTF-16 code units followed by those code units
 * (no terminator needed). Texts the library hands out are freed by the host with
 * DrukkorFreeText, never with its own allocator.
 *
 * Exceptions never leave an export: an unexpected failure inside answers DRUKKOR_INTERNAL_ERROR.
 * Nothing is ever shown or printed by the library: failures are told by the result codes only.
 *
 * Loading: once a host has loaded the library it stays in the process until the process ends.
 * dlclose lets go of the host's handle but does not unload it (the library is linked so), and a
 * later dlopen hands back the same library with its kits, its memory and its Qt application (see
 * Qt), so a host that loads it for each report uses no more memory than one that loads it once.
 * A host should load it once and keep it.
 *
 * Qt: laying a report out needs font metrics. A host without a Qt application gets one started by
 * the library on the offscreen platform (at the first GetReport); it lives while any host thread
 * that has called GetReport lives, and ends between exports when the last of them ends (or the
 * process's main thread does), at the latest when the process ends. A host that runs a
 * QGuiApplication keeps it and the library uses it, from the thread that runs it. A host running
 * a Qt application without a GUI gets DRUKKOR_NO_FONT_METRICS.
 *
 * Contract rules kept on purpose (hosts rely on them):
 *  - A request named "SubReport_Container" ENDS its list: the requests after it in the same list
 *    are not processed. Put the container last.
 *  - A request's record count follows the NUMBER of a column's values, not their highest id:
 *    values with ids 0, 1 and 5 give three records (0, 1 and an empty one); id 5 never prints.
 *  - The master's Footer_Name prints in white, so it does not show on white paper.
 *
 * The report archive (GetReport) is this library's own format, not that of any other report
 * engine: a persistence-framework list, packed, in the host's stream:
 *   item 0  "DrukkorArchive", ID = format version (1); short properties 1 text: document name,
 *           2 long int: page count.
 *   items 1..n  "Page", ID = page number from 1; short properties 1 and 2 double: paper width and
 *           height in mm. One child per drawing item, in drawing order, named by its kind ("Text",
 *           "Image", "Line", "Rectangle", "RoundRectangle", "Ellipse") with short properties
 *           1..4 double: x, y, width, height in mm from the paper's top left corner (a line runs
 *           from (x, y) to (x + width, y + height)); 5 double: pen width in mm; 6 and 7 long int:
 *           pen and fill colour as ARGB (fill alpha 0: not filled); 8 (Image) picture: the image,
 *           drawn into the rectangle. A "Text" item is one line; its children "Run" carry 1 and
 *           2 double: baseline start x, y in mm; 3 text: the run's text (UTF-8); 4 text: typeface;
 *           5 double: size in points; 6, 7 long int: bold, italic (0 or 1); 8 long int: ARGB colour.
 *   last item "Outline": one child per outline node, Name = its caption (the page number), ID =
 *           the page it leads to.
 * A reader should refuse an archive whose version is higher than it knows.
 * The exports are serialised by one lock inside the library, so a host that calls them from
 * several threads is answered one call at a time; the report cycle itself remains the host's to
 * keep in order. A stream callback must not call an export (DrukkorFreeText excepted): on the
 * same thread such a call answers DRUKKOR_CALLED_FROM_CALLBACK at once; from another thread it
 * waits until the running export has returned, so a callback must never wait for a thread that
 * calls an export or ends.
 */
#ifndef DRUKKOR_HOST_H
#define DRUKKOR_HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct DrukkorStream {
    void* context;
    /* Current position in bytes. */
    int64_t (*position)(void* context);
    /* Moves to an absolute position; 0 on success. */
    int32_t (*set_position)(void* context, int64_t position);
    int64_t (*size)(void* context);
    /* Reads up to count bytes at the position and advances; returns the bytes read, <0 on error. */
    int64_t (*read)(void* context, void* buffer, int64_t count);
    /* Writes count bytes at the position and advances; returns the bytes written, <0 on error. */
    int64_t (*write)(void* context, const void* buffer, int64_t count);
    /* Cuts or extends the stream to size bytes; 0 on success. */
    int32_t (*truncate)(void* context, int64_t size);
} DrukkorStream;

/* Length-prefixed UTF-16 text: count code units follow the count. */
typedef struct DrukkorText {
    int32_t count;
    /* char16_t units[count] follow */
} DrukkorText;

static inline const uint16_t* DrukkorTextUnits(const DrukkorText* text) {
    return (const uint16_t*)(const void*)(text + 1);
}

/* Result codes shared by every export (each export's own codes are listed with it). */
enum {
    DRUKKOR_OK = 0,
    /* CreateConstFile: the file could not be written (an existing file stays as it was). */
    DRUKKOR_FILE_NOT_WRITTEN = -7,
    /* GetReport: the host runs a Qt application without a GUI, so no fonts can be measured. */
    DRUKKOR_NO_FONT_METRICS = -8,
    /* Any export but DrukkorFreeText called from inside one of the host's stream callbacks, on
       the thread that runs the export: not run, nothing changed (the exports take turns, so it
       would wait for itself). The outer export goes on. */
    DRUKKOR_CALLED_FROM_CALLBACK = -9,
    /* A write into the host's stream failed part-way and the host's callbacks refused to take the
       earlier content back: the stream holds part of what was being written (see Streams). A
       list export has not done its work; GetReport has emptied the kits. */
    DRUKKOR_STREAM_NOT_RESTORED = -10,
    /* A failure no other code covers (out of memory, an internal fault): nothing was changed
       beyond what the export had done before it failed. */
    DRUKKOR_INTERNAL_ERROR = -99
};

/* Kit names, each ended by CR LF; *moduleList receives a text to free with DrukkorFreeText.
   0; -6 moduleList is null. */
int32_t GetModuleList(DrukkorText** moduleList);

/* Keeps a one-level copy of the option list. -5 no stream; -4 no master kit; -2 no readable list;
   -1 the list is empty; 0 stored. */
int32_t SetOptions(DrukkorStream* aStream);

/* Fixed texts and pictures of the kits. -5 no stream; -2 no readable list; else 0 or the last
   nonzero kit result (-1: a kit item without children). */
int32_t AssignStaticValues(DrukkorStream* aStream);

/* Copies of template sub-reports fed with list data. -4 no stream; -3 no readable list; else 0
   or the last nonzero kit result (-2: a kit item without children). */
int32_t CreatePipelines(DrukkorStream* aStream);

/* Size of an image component in screen pixels (96 per inch). -3 no kit of that name; -6 a null
   argument; -2 no component of that name; -1 the component is no image; 0 with both sizes set. */
int32_t GetPictureDimensions(const DrukkorText* moduleName, const DrukkorText* strPictureName,
                             int32_t* intHeight, int32_t* intWidth);

/* Writes the component-name constants file (code page 1252, CR LF, replacing an existing file
   atomically). -3 no kit of that name; -6 a null argument; DRUKKOR_FILE_NOT_WRITTEN; 0 written. */
int32_t CreateConstFile(const DrukkorText* moduleName, const DrukkorText* strFilePath);

/* Writes the report archive into the stream (replacing its content) and empties every kit.
   -3 no stream; -2 no master kit; DRUKKOR_NO_FONT_METRICS; 0. On a failure the stream is left
   untouched (but see DRUKKOR_STREAM_NOT_RESTORED); the kits are emptied in every case. The
   stream's content is read before it is replaced, so that a write failing part-way is undone
   (DRUKKOR_INTERNAL_ERROR); a stream that cannot be read back is not written
   (DRUKKOR_INTERNAL_ERROR). */
int32_t GetReport(DrukkorStream* aStream);

/* Frees a text the library returned; null is allowed. */
void DrukkorFreeText(DrukkorText* text);

#ifdef __cplusplus
}
#endif

#endif
