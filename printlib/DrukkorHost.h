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
 *
 * Texts: a text is a block of a 32-bit count of UTF-16 code units followed by those code units
 * (no terminator needed). Texts the library hands out are freed by the host with
 * DrukkorFreeText, never with its own allocator.
 *
 * Exceptions never leave an export: an unexpected failure inside answers DRUKKOR_INTERNAL_ERROR.
 * The exports are serialised by one lock inside the library, so a host that calls them from
 * several threads is answered one call at a time; the report cycle itself remains the host's to
 * keep in order.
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
    /* The export or the kit operation behind it is not built in this version of the library. */
    DRUKKOR_NOT_AVAILABLE = -90,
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
   nonzero kit result. In this version the kits' operation answers DRUKKOR_NOT_AVAILABLE. */
int32_t AssignStaticValues(DrukkorStream* aStream);

/* Copies of template sub-reports fed with list data. -4 no stream; -3 no readable list; else 0
   or the last nonzero kit result. In this version the kits' operation answers
   DRUKKOR_NOT_AVAILABLE. */
int32_t CreatePipelines(DrukkorStream* aStream);

/* Size of an image component in screen pixels. -3 no kit of that name; -6 a null argument;
   otherwise the kit's result. In this version the kit's result is DRUKKOR_NOT_AVAILABLE. */
int32_t GetPictureDimensions(const DrukkorText* moduleName, const DrukkorText* strPictureName,
                             int32_t* intHeight, int32_t* intWidth);

/* Writes the component-name constants file. -3 no kit of that name; -6 a null argument;
   otherwise the kit's result. In this version the kit's result is DRUKKOR_NOT_AVAILABLE. */
int32_t CreateConstFile(const DrukkorText* moduleName, const DrukkorText* strFilePath);

/* Writes the report archive into the stream and empties every kit. -3 no stream; -2 no master
   kit; otherwise the master kit's result. In this version the master kit's result is
   DRUKKOR_NOT_AVAILABLE and the stream is left untouched. */
int32_t GetReport(DrukkorStream* aStream);

/* Frees a text the library returned; null is allowed. */
void DrukkorFreeText(DrukkorText* text);

#ifdef __cplusplus
}
#endif

#endif
