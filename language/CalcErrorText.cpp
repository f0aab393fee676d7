#include "CalcErrorText.h"

#include "TextProvider.h"

int32_t CalcErrorTextID(int32_t Code) {
    switch (Code) {
        case 1:
            return 1192;  // VRails.db missing
        case 2:
            return 1193;  // VScrews.db missing
        case 3:
            return 1194;  // VRailsLength.db missing
        case 4:
            return 1195;  // channel not in the catalogue
        case 5:
            return 1196;  // bolt not in the catalogue
        case 6:
            return 1197;  // channel length not in the catalogue
        case 7:
            return 29000201;  // bracket library missing or without calc
        case 9:
            return 29000202;  // bracket loads could not be distributed
        case 12:
            return 29000200;  // VScrewConnect.db missing
        case 13:
            return 29000001;  // a catalogue file is damaged
        case 14:
            return 29000002;  // result index out of range
        case 15:
            return 29000003;  // hand-over stream does not load
        case 16:
            return 29000004;  // internal failure of the calculation
        case 17:
            return 29000005;  // design method not available in this library
        case 1460:
            return 29000203;  // workers timed out
        case -1:
            return 29000204;  // waiting for the workers failed
        default:
            return 0;
    }
}

void GetCalcErrorText(int32_t Code, std::string& Text) {
    const int32_t id = CalcErrorTextID(Code);
    Text = id != 0 ? GetRes(id) : std::string();
}
