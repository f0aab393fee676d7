#pragma once
// The dimension variables of a style, in their declared order: X(name, kind, default, stored id).
// Kinds: I = 16-bit integer, D = double, T = text. One table drives the fields, the accessors,
// the defaults, copying and the stored form, so that no variable can be missed in one of them.
// DIMFIT, DIMLUNIT and DIMUNIT are filled with defaults by nobody (X_KEEP): a new style holds 0.
#define CAD_DIMSTYLE_VARS(X, X_KEEP)      \
    X(DIMADEC, I, 0, 1)                   \
    X(DIMALT, I, 0, 2)                    \
    X(DIMALTD, I, 4, 3)                   \
    X(DIMALTF, D, 0.0394, 4)              \
    X(DIMALTRND, D, 0.0, 5)               \
    X(DIMALTTD, I, 4, 6)                  \
    X(DIMALTTZ, I, 0, 7)                  \
    X(DIMALTU, I, 8, 8)                   \
    X(DIMALTZ, I, 0, 9)                   \
    X(DIMAPOST, T, "", 10)                \
    X(DIMASZ, D, 2.5, 11)                 \
    X(DIMATFIT, I, 3, 12)                 \
    X(DIMAUNIT, I, 0, 13)                 \
    X(DIMAZIN, I, 0, 14)                  \
    X(DIMBLK, T, "00", 15)                \
    X(DIMBLK1, T, "00", 16)               \
    X(DIMBLK2, T, "00", 17)               \
    X(DIMCEN, D, 2.5, 21)                 \
    X(DIMCLRD, I, 0, 22)                  \
    X(DIMCLRE, I, 0, 23)                  \
    X(DIMCLRT, I, 0, 24)                  \
    X(DIMDEC, I, 2, 25)                   \
    X(DIMDLE, D, 0.0, 26)                 \
    X(DIMDLI, D, 3.75, 27)                \
    X(DIMDSEP, I, 44, 28)                 \
    X(DIMEXE, D, 1.25, 29)                \
    X(DIMEXO, D, 0.625, 30)               \
    X_KEEP(DIMFIT, I, 0, 31)              \
    X(DIMFRAC, I, 0, 32)                  \
    X(DIMGAP, D, 0.625, 33)               \
    X(DIMJUST, I, 0, 34)                  \
    X(DIMLDRBLK, T, "00", 35)             \
    X(DIMLFAC, D, 1.0, 37)                \
    X(DIMLIM, I, 0, 38)                   \
    X_KEEP(DIMLUNIT, I, 0, 39)            \
    X(DIMLWD, I, -2, 40)                  \
    X(DIMLWE, I, -2, 41)                  \
    X(DIMPOST, T, "", 42)                 \
    X(DIMRND, D, 0.0, 43)                 \
    X(DIMSAH, I, 0, 44)                   \
    X(DIMSCALE, D, 1.0, 45)               \
    X(DIMSD1, I, 0, 46)                   \
    X(DIMSD2, I, 0, 47)                   \
    X(DIMSE1, I, 0, 48)                   \
    X(DIMSE2, I, 0, 49)                   \
    X(DIMSOXD, I, 0, 50)                  \
    X(DIMTAD, I, 1, 51)                   \
    X(DIMTDEC, I, 2, 52)                  \
    X(DIMTFAC, D, 1.0, 53)                \
    X(DIMTIH, I, 0, 54)                   \
    X(DIMTIX, I, 0, 55)                   \
    X(DIMTM, D, 0.0, 56)                  \
    X(DIMTMOVE, I, 0, 57)                 \
    X(DIMTOFL, I, 1, 58)                  \
    X(DIMTOH, I, 0, 59)                   \
    X(DIMTOL, I, 0, 60)                   \
    X(DIMTOLJ, I, 1, 61)                  \
    X(DIMTP, D, 0.0, 62)                  \
    X(DIMTSZ, D, 0.0, 63)                 \
    X(DIMTVP, D, 0.0, 64)                 \
    X(DIMTXSTY, T, "STANDARD", 65)        \
    X(DIMTXT, D, 2.5, 66)                 \
    X(DIMTZIN, I, 0, 67)                  \
    X_KEEP(DIMUNIT, I, 0, 68)             \
    X(DIMUPT, I, 0, 69)                   \
    X(DIMZIN, I, 8, 70)

#define CAD_DIMSTYLE_TYPE_I int16_t
#define CAD_DIMSTYLE_TYPE_D double
#define CAD_DIMSTYLE_TYPE_T std::string
