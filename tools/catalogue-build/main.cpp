// catalogue-build SOURCE_DIR OUTPUT_DIR: writes VRails.db, VRailsLength.db, VScrews.db and
// VScrewConnect.db from the JSON catalogue source, each with its checksum file <name>.sha256. Exit code 0 on
// success, 1 when the source is refused (the message names the file, row and field), 2 when a file cannot be
// written, 3 on wrong usage.

#include <iostream>

#include "CatalogueBuild.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: catalogue-build <source dir> <output dir>\n";
        return 3;
    }
    return catalogue_build::RunCatalogueBuild(argv[1], argv[2], std::cerr);
}
