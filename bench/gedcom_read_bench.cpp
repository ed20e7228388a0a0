// Reading a synthetic GEDCOM file of about 20 MB (100,000 people with their families, events,
// notes and sources): lines read and parsed per second, as bytes, UTF-8 and UTF-16, and with
// every value converted as the import converts it.
#include "gedcom/gedcom_reader.h"

#include "base/sqlite_setup.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"
#include "synthetic_gedcom.h"

using namespace kinsheet;

namespace {

constexpr int People = 100000;

QByteArray buildGedcom(const QByteArray &charset)
{
    return bench::SyntheticGedcom(People, charset);
}

QByteArray toUtf16(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out("\xFF\xFE");
    // utf16() is in the machine's byte order, so the mark fits only on a little-endian one. size()
    // counts 16-bit units, two bytes each.
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}

// The files, written once per run into a folder that goes with the program.
struct BenchFiles
{
    QTemporaryDir dir;
    QString bytes, utf8, utf16;
    qint64 bytesSize = 0, utf8Size = 0, utf16Size = 0;

    BenchFiles()
    {
        const QByteArray ansi = buildGedcom("ANSI");
        const QByteArray utf8Text = "\xEF\xBB\xBF" + buildGedcom("UTF-8");
        bytesSize = write(bytes, QStringLiteral("bench.ged"), ansi);
        utf8Size = write(utf8, QStringLiteral("bench-utf8.ged"), utf8Text);
        // mid(3) drops the UTF-8 mark, as toUtf16() puts its own in front.
        utf16Size = write(utf16, QStringLiteral("bench-utf16.ged"), toUtf16(utf8Text.mid(3)));
    }

    qint64 write(QString &path, const QString &name, const QByteArray &content)
    {
        path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return content.size();
    }
};

const BenchFiles &files()
{
    // Made on the first call, which the benchmarks place before their timed loops; a run that uses
    // none of the files doesn't write them.
    static const BenchFiles made;
    return made;
}

void readFile(benchmark::State &state, const QString &path, qint64 size, bool convertValues)
{
    qint64 lines = 0;
    for (auto _ : state) {
        GedcomReader reader;
        if (!reader.OpenFirstVolume(path)) {
            state.SkipWithError("cannot open the file");
            return;
        }
        while (reader.ReadNextLine()) {
            const GedcomLine &line = reader.Line();
            if (convertValues) {
                const QString value = reader.Value();
                // Without this the compiler could drop work whose result is not used.
                benchmark::DoNotOptimize(value.constData());
            }
            benchmark::DoNotOptimize(line.Value.constData());
            if (line.Level == 0 && line.Tag == "TRLR")
                reader.SetEnd();
        }
        lines = reader.LinesRead();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["lines"] = double(lines);
    state.counters["MB"] = double(size) / 1e6;
}

void BM_ReadLines(benchmark::State &state)
{
    readFile(state, files().bytes, files().bytesSize, false);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_ReadLinesUtf8(benchmark::State &state)
{
    readFile(state, files().utf8, files().utf8Size, false);
}
BENCHMARK(BM_ReadLinesUtf8)->Unit(benchmark::kMillisecond);

void BM_ReadLinesUtf16(benchmark::State &state)
{
    readFile(state, files().utf16, files().utf16Size, false);
}
BENCHMARK(BM_ReadLinesUtf16)->Unit(benchmark::kMillisecond);

void BM_ReadLinesAndConvertValues(benchmark::State &state)
{
    readFile(state, files().bytes, files().bytesSize, true);
}
BENCHMARK(BM_ReadLinesAndConvertValues)->Unit(benchmark::kMillisecond);

// The file of the given number of people for the whole imports, written at its first use.
const QString &importFile(int people)
{
    static QTemporaryDir dir;
    static std::map<int, QString> written;
    QString &path = written[people];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("import-%1.ged").arg(people));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bench::SyntheticGedcom(people, "ANSI"));
    }
    return path;
}

// The whole import of a file of 10,000, 100,000 and 1,000,000 people: reading, the grammar
// walk, the SQLite writes, both cross-reference passes, the integrity check, the descriptions
// and the indexes; the time of each phase as counters.
// The grammar the imports walk, loaded once; null when it cannot be.
GedcomGrammar *importGrammar()
{
    static GedcomGrammar grammar(QStringLiteral(KINSHEET_SOURCE_DIR "/data/GED55.GMR"));
    static const bool loaded = grammar.LoadGrammar();
    return loaded ? &grammar : nullptr;
}

void BM_ImportWhole(benchmark::State &state)
{
    GedcomGrammar *grammar = importGrammar();
    if (!grammar) {
        state.SkipWithError("grammar");
        return;
    }
    const QString path = importFile(int(state.range(0)));
    for (auto _ : state) {
        QTemporaryDir work;
        WorkingDatabase db;
        db.Open(work.path());
        GedcomImportContext ctx{db, *grammar, DateSettings()};
        const GedcomImportResult r = RunGedcomImport(ctx, path, work.filePath(QStringLiteral("GedErr.txt")), {});
        state.counters["errors"] = r.ErrorsFound;
        state.counters["people"] = double(db.RowCount(WdbTable::People));
        for (const auto &[name, ms] : r.PhaseMilliseconds)
            state.counters[name.toStdString() + "_ms"] = double(ms);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_ImportWhole)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->UseRealTime();

// Emptying the working database of an import of 10,000 and 100,000 people before the next one
// (the import itself is left out of the time).
void BM_EmptyAfterImport(benchmark::State &state)
{
    GedcomGrammar *grammar = importGrammar();
    if (!grammar) {
        state.SkipWithError("grammar");
        return;
    }
    const QString path = importFile(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir work;
        WorkingDatabase db;
        db.Open(work.path());
        GedcomImportContext ctx{db, *grammar, DateSettings()};
        RunGedcomImport(ctx, path, work.filePath(QStringLiteral("GedErr.txt")), {});
        state.ResumeTiming();
        if (!db.Empty()) {
            state.SkipWithError("empty");
            return;
        }
    }
}
BENCHMARK(BM_EmptyAfterImport)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

// The programs set SQLite up before anything else; so does this one, to measure what they do.
int main(int argc, char **argv)
{
    PrepareSqlite();
    benchmark::Initialize(&argc, argv);
    // Initialize() has removed the flags it knows; what is left is an error, found before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
