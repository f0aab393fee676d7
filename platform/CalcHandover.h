/*
 * The hand-over interface of the calculation libraries Profilon and Konsolix.
 *
 * A position crosses the library boundary as a byte stream in the persistence framework's list
 * format (packed, version 17). The caller owns the buffer from start to end; the callee reads it,
 * empties it and writes its answer into it. Only plain C crosses the boundary: no C++ object,
 * no allocator and no exception. The buffer grows only through the caller's own grow function,
 * so both sides need not share a heap or a C++ runtime.
 *
 * Calls are synchronous and the buffer is used by one thread for the duration of the call.
 *
 * Loading: once loaded, either library stays in the process until the process ends. dlclose lets
 * go of the caller's handle but does not unload it (the libraries are linked so), and a later
 * dlopen hands back the same library, with the catalogues, worker threads and memory it keeps
 * for its next call: a host that loads it for each calculation uses no more memory than one that
 * loads it once. A host should load it once and keep it, as the program does (and as the channel
 * library does with the bracket library).
 */
#ifndef ANKORADE_CALC_HANDOVER_H
#define ANKORADE_CALC_HANDOVER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AnkHandoverBuffer AnkHandoverBuffer;

/*
 * Makes room for at least `capacity` bytes. On success it updates `data` and `capacity` (the
 * first `size` bytes are kept) and returns 1; on failure it changes nothing and returns 0.
 */
typedef int32_t (*AnkHandoverGrowFn)(AnkHandoverBuffer* buffer, size_t capacity);

struct AnkHandoverBuffer {
    uint8_t* data;          /* the bytes; owned by the caller */
    size_t size;            /* bytes in use */
    size_t capacity;        /* bytes available at data */
    AnkHandoverGrowFn grow; /* the caller's grow function */
    void* owner;            /* the caller's own state for grow; the callee never touches it */
};

/*
 * Result codes of the exports: 0 success; any other value is a failure whose meaning each
 * library documents with its export. A buffer that cannot be read as a position is a failure,
 * and the callee then leaves the buffer's content unchanged.
 */
#define ANK_HANDOVER_OK 0

/* Channel calculation library (libProfilon.so): index -1 calculates every candidate channel,
 * otherwise the one result with that index. */
typedef int32_t (*AnkProfilonCalcFn)(AnkHandoverBuffer* stream, int32_t index);

/* Result codes of the channel calculation library's calc. */
#define ANK_PROFILON_OK 0
#define ANK_PROFILON_RAILS_FILE_MISSING 1       /* VRails.db missing */
#define ANK_PROFILON_SCREWS_FILE_MISSING 2      /* VScrews.db missing */
#define ANK_PROFILON_RAILSLENGTH_FILE_MISSING 3 /* VRailsLength.db missing */
#define ANK_PROFILON_RAIL_NOT_FOUND 4           /* a result's channel is not in the catalogue */
#define ANK_PROFILON_SCREW_NOT_FOUND 5          /* a result's bolt is not in the catalogue */
#define ANK_PROFILON_LENGTH_NOT_FOUND 6         /* a standard length has no row in the length catalogue */
#define ANK_PROFILON_BRACKET_LIBRARY 7          /* libKonsolix.so missing, unloadable or without calc */
#define ANK_PROFILON_CONNECT_FILE_MISSING 12    /* VScrewConnect.db missing */
/* A catalogue file exists but cannot be read completely; no result is calculated with it. */
#define ANK_PROFILON_CATALOGUE_DAMAGED 13
/* The index is neither -1 nor the index of one of the position's results. */
#define ANK_PROFILON_INDEX_OUT_OF_RANGE 14
/* The buffer does not hold a position that loads. */
#define ANK_PROFILON_STREAM_UNREADABLE 15
/* The calculation itself failed (an exception, a framework error, an answer that cannot be
 * written); the results are not meaningful. */
#define ANK_PROFILON_CALCULATION_ERROR 16
/* The position's design method has no verification chain in this library version. */
#define ANK_PROFILON_METHOD_NOT_AVAILABLE 17
/* The loads need checks this library version does not have yet (shear, fatigue, bearing
 * pressure under a bracket); calculating without them would pass the design unverified. */
#define ANK_PROFILON_CHECKS_NOT_AVAILABLE 18
/* A result to be calculated holds no distance to an edge the member has: the program stores
 * them before every run, and calculating without them would take them as zero. */
#define ANK_PROFILON_EDGE_DISTANCES_MISSING 19
/* A real number of the position that the calculation reads (a load, a partial factor, a length,
 * a fatigue or seismic value ...) is NaN or infinite. */
#define ANK_PROFILON_VALUE_NOT_FINITE 20
/* A length or distance is negative or longer than any real channel: the channel length, a load
 * distance, a load's place, the shift tolerance or an edge distance of an existing edge. */
#define ANK_PROFILON_LENGTH_OUT_OF_RANGE 21
/* The channel has more anchors than the calculation accepts. */
#define ANK_PROFILON_TOO_MANY_ANCHORS 22
/* The position has more loads than the calculation accepts. */
#define ANK_PROFILON_TOO_MANY_LOADS 23
/* The position has more results (candidate channels) than the calculation accepts. */
#define ANK_PROFILON_TOO_MANY_RESULTS 24
/* A result would need more load positions than the calculation accepts. */
#define ANK_PROFILON_TOO_MANY_LOAD_POSITIONS 25
/* The calculation produced a value that is not a number; nothing is handed back. */
#define ANK_PROFILON_ANSWER_NOT_A_NUMBER 26
/* A design load (a load's design value or earthquake part, a fatigue range, a bracket's force or
 * moment, a bolt's channel load) is larger than 10000 kN (a moment: 10000 kNm), far beyond what
 * any anchor channel carries and what the rule sets mean. */
#define ANK_PROFILON_LOAD_OUT_OF_RANGE 31
/* The calculation did not finish within 300000 ms; its workers were stopped. */
#define ANK_PROFILON_WORKERS_TIMED_OUT 1460
/* libKonsolix.so is cut short or no library for this machine; it was not loaded. */
#define ANK_PROFILON_BRACKET_LIBRARY_DAMAGED 30
/* libKonsolix.so has no checksum file (libKonsolix.so.sha256) beside it: it cannot be checked and
 * was not loaded. */
#define ANK_PROFILON_BRACKET_LIBRARY_UNCHECKED 32
#define ANK_PROFILON_WAIT_FAILED (-1) /* waiting for the workers failed */
/* Any other non-zero value is the non-zero result of the bracket library's calc. */

/* Bracket calculation library (libKonsolix.so). */
typedef int32_t (*AnkKonsolixCalcFn)(AnkHandoverBuffer* stream);

/*
 * Result codes of the bracket calculation. On 0 and on ANK_KONSOLIX_LOAD_CASE_FAILED the buffer
 * holds the position again, with the bracket results, the pressure points and one channel load
 * per bolt; the caller takes the position back only on 0. On every other code the buffer is
 * left exactly as the caller passed it.
 */
/* A load case could not be distributed: the plate analysis did not settle, or a quotient had no
 * value (a single bolt, or all bolts at one place, have no polar moment for the torsion). The
 * other load cases ran and the channel loads were rebuilt all the same. */
#define ANK_KONSOLIX_LOAD_CASE_FAILED 9
/* The buffer holds no position that can be read, or the bracket's places along the channel
 * (its start, its bolts) are not numbers. */
#define ANK_KONSOLIX_STREAM_UNREADABLE 91
/* The bracket has no bolts: there is nothing to pass to the channel. */
#define ANK_KONSOLIX_NO_BOLTS 92
/* The position's loads are not the bracket load list, so no channel loads can be written. */
#define ANK_KONSOLIX_NOT_BRACKET_LOADS 93
/* The position is not in the European product mode, the only units the bracket calculation
 * reads (mm, kN, kNm). */
#define ANK_KONSOLIX_NOT_EUROPEAN 94
/* Any other failure, including an answer that could not be written into the buffer. */
#define ANK_KONSOLIX_FAILED 95
/* A real number of the bracket position (a load, a place, a plate dimension ...) is NaN or
 * infinite. The buffer is left as it was. */
#define ANK_KONSOLIX_VALUE_NOT_FINITE 27
/* The bracket calculation produced a value that is not a number; the buffer is left as it was. */
#define ANK_KONSOLIX_ANSWER_NOT_A_NUMBER 28

/* The export name of both libraries. */
#define ANK_CALC_EXPORT_NAME "calc"

#ifdef __cplusplus
}
#endif

#endif /* ANKORADE_CALC_HANDOVER_H */
