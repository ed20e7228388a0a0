// Reading a synthetic GEDCOM file of about 20 MB (100,000 people with their families, events,
// notes and sources): lines read and parsed per second, as bytes, UTF-8 and UTF-16, and with
// every value converted as the import converts it.
#include "gedcom/gedcom_reader.h"

#include "base/sqlite_setup.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"

using namespace kinsheet;

namespace {

// Generates a GEDCOM text from running numbers, stores it in three encodings and measures reading
// it line by line and importing it whole. files() makes the three files on its first call and the
// benchmarks share them. The four reading benchmarks differ only in the file and flag they pass to
// readFile(). BM_ImportWhole() runs the full import into a new database in each pass and reports
// the time of its phases. No random numbers are used, so each run reads the same data.
constexpr int People = 100000;
// Citations take seed % Sources, so they point at the records S0 to S999 written at the end.
constexpr int Sources = 1000;

const char *const Places[]
    = {"Ashby, Leicestershire", "Nykøbing, Danmark", "Québec, Canada", "Bergen, Norge"};
const char *const Months[]
    = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Days stop at 28, so they fit each month without a check. Seed 30 gives day 1 + 2, month index 6
// and year 1730: "3 JUL 1730". The seed must not be negative.
QByteArray date(int seed)
{
    return QByteArray::number(1 + seed % 28) + ' ' + Months[seed % 12] + ' '
        + QByteArray::number(1700 + seed % 250);
}

void addEvent(QByteArray &out, const char *tag, int seed, bool cited)
{
    out += "1 ";
    out += tag;
    out += "\n2 DATE " + date(seed) + "\n";
    if (!cited)
        return;
    out += "2 PLAC ";
    out += Places[seed % 4];
    out += "\n2 SOUR @S" + QByteArray::number(seed % Sources) + "@\n";
}

// People 2k and 2k+1 are the parents of family k, and person n is a child of family n / 3.
QByteArray buildGedcom(const QByteArray &charset)
{
    QByteArray out;
    // Reserved ahead, so that appending some 20 MB doesn't move the text again and again.
    out.reserve(24 * 1024 * 1024);
    out += "0 HEAD\n1 SOUR KINSHEET_BENCH\n1 GEDC\n2 VERS 5.5\n2 FORM LINEAGE-LINKED\n1 CHAR "
        + charset + "\n0 @U1@ SUBM\n1 NAME Bench Mark\n";
    for (int n = 0; n < People; ++n) {
        const QByteArray id = QByteArray::number(n);
        // Even numbers are male and odd ones female, in step with the HUSB and WIFE lines of the
        // families, which take 2f and 2f + 1.
        out += "0 @I" + id + "@ INDI\n1 NAME Given" + id + " /Surname" + QByteArray::number(n % 997)
            + "/\n1 SEX " + (n % 2 ? "F" : "M") + "\n";
        addEvent(out, "BIRT", n, true);
        if (n % 2 == 0)
            addEvent(out, "DEAT", n + 17, false);
        out += "1 FAMS @F" + QByteArray::number(n / 2) + "@\n";
        // In GEDCOM a doubled @ stands for a single one. CONC joins without a space, so the second
        // blank after the tag belongs to the text.
        if (n % 4 == 0)
            out += "1 NOTE Write to archive@@example.org\n2 CONC  for the letters.\n";
    }
    for (int f = 0; f < People / 2; ++f) {
        const QByteArray id = QByteArray::number(f);
        out += "0 @F" + id + "@ FAM\n1 HUSB @I" + QByteArray::number(2 * f) + "@\n1 WIFE @I"
            + QByteArray::number(2 * f + 1) + "@\n";
        // Family f has children 3f to 3f + 2. The bound on People leaves family 33333 with only
        // person 99999 and later families with none.
        for (int c = 3 * f; c < 3 * f + 3 && c < People; ++c)
            out += "1 CHIL @I" + QByteArray::number(c) + "@\n";
        out += "1 MARR\n2 DATE " + date(f + 5) + "\n";
    }
    for (int s = 0; s < Sources; ++s) {
        out += "0 @S" + QByteArray::number(s) + "@ SOUR\n1 TITL Parish register of " + Places[s % 4]
            + "\n1 AUTH Church of the parish\n";
    }
    out += "0 TRLR\n";
    return out;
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

// The whole import of the 100,000-person file: reading, the grammar walk, the SQLite writes,
// both cross-reference passes, the integrity check and the descriptions.
void BM_ImportWhole(benchmark::State &state)
{
    GedcomGrammar grammar(QStringLiteral(KINSHEET_SOURCE_DIR "/data/GED55.GMR"));
    if (!grammar.LoadGrammar()) {
        state.SkipWithError("grammar");
        return;
    }
    const QString path = files().bytes;
    for (auto _ : state) {
        // Each pass gets a new folder and database, so an import doesn't meet the rows of the last
        // one. db is declared after work and so is destroyed first, before its folder is deleted.
        QTemporaryDir work;
        WorkingDatabase db;
        db.Open(work.path());
        GedcomImportContext ctx{db, grammar, DateSettings()};
        const GedcomImportResult r = RunGedcomImport(ctx, path, work.filePath(QStringLiteral("GedErr.txt")), {});
        state.counters["errors"] = r.ErrorsFound;
        state.counters["people"] = double(db.RowCount(WdbTable::People));
        for (const auto &[name, ms] : r.PhaseMilliseconds)
            state.counters[name.toStdString() + "_ms"] = double(ms);
    }
    state.SetBytesProcessed(state.iterations() * files().bytesSize);
}
BENCHMARK(BM_ImportWhole)->Unit(benchmark::kMillisecond)->Iterations(2);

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
