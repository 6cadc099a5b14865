// Writes the largest list there is to the file named on the command line, for bench/startup.sh. A program of
// its own, so that the program's benchmark build links nothing the program does not.
#include "bench/BenchSupport.h"
#include "listfile/ListFile.h"

#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // A name starting with "-" is taken for an option, asked for or not, rather than written to.
    if (argc != 2 || argv[1][0] == '-') {
        const bool asked = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
        std::fprintf(asked ? stdout : stderr, "usage: bench_write_worst FILE\n");
        return asked ? 0 : 2;
    }
    GoodsTable table;
    FillWorst(table);
    const bool ok = SaveListFile(QString::fromLocal8Bit(argv[1]), table) == ListError::None;
    std::fprintf(ok ? stdout : stderr, ok ? "wrote %s\n" : "cannot write %s\n", argv[1]);
    return ok ? 0 : 1;
}
