// Writes a synthetic GEDCOM file of the given number of people, for measuring whole imports:
//   make_bench_gedcom PEOPLE FILE.ged
#include "synthetic_gedcom.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int people = argc == 3 ? std::atoi(argv[1]) : 0;
    if (people <= 0) {
        std::fputs("usage: make_bench_gedcom PEOPLE FILE.ged\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray text = kinsheet::bench::SyntheticGedcom(people, "ANSI");
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
