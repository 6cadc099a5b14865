// The whole-process cost of opening a list, for bench/open-process.sh: opens FILE the way the open command
// does, into the program's goods table, and ends. Without FILE it ends at once, which gives the cost of
// starting a process that links the program's core.
//
//   bench_load_exit [FILE]
#include "listfile/ListFile.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 0;
    }
    GoodsTable table;
    const ListError error = LoadListFile(QString::fromLocal8Bit(argv[1]), table);
    if (error != ListError::None) {
        std::fprintf(stderr, "%s: %s\n", argv[1], Describe(error));
        return 1;
    }
    return 0;
}
