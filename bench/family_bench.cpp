// Family-file figures on the large fixtures: the snapshot (and how much of it is the Jet
// reader's own work), seeks on the snapshot, and expanding the default templates for everyone.
#include "base/message_tables.h"
#include "base/sqlite_setup.h"
#include "familydata/fdb_snapshot.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "settings/import_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "legacy_fixtures.h"
#include <random>

using namespace kinsheet;
using kinsheet::bench::Fixture;
using kinsheet::bench::SnapshotOf;

namespace {

using kinsheet::bench::OpenFile;

void BM_Snapshot100k(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const SnapshotResult r = WriteFdbSnapshot(Fixture("large-100k.fdb"), dir.filePath(QStringLiteral("s.sqlite")),
                                                  LegacyConnection::SnapshotTables());
        if (!r.Ok)
            state.SkipWithError(qPrintable(r.Error));
    }
}
BENCHMARK(BM_Snapshot100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same through the helper process and the cache, as the program opens a file the first time.
void BM_OpenThroughHelper100k(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        MessageTables tables;
        SnapshotCache cache(dir.path(), QStringLiteral(KINSHEET_BINARY_DIR "/bin/kinsheet-fdbsnap"));
        LegacyConnection db(cache, tables);
        if (!db.OpenLegacyDatabase(Fixture("large-100k.fdb"), true, true))
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenThroughHelper100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SeekPerson(benchmark::State &state)
{
    OpenFile f("large-100k.fdb");
    TableCursor *persons = f.db.Cursor(LegacyCursor::RetrievePerson);
    persons->First(); // loads the index order once
    std::mt19937 random(7);
    std::uniform_int_distribution<int> idir(1, 100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(persons->Seek({idir(random)}));
}
BENCHMARK(BM_SeekPerson);

// A seek and reading one field of the row, as the builders' look-ups do.
void BM_SeekAndReadGender(benchmark::State &state)
{
    OpenFile f("large-100k.fdb");
    TableCursor *persons = f.db.Cursor(LegacyCursor::RetrievePerson);
    persons->First();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> idir(1, 100000);
    for (auto _ : state) {
        persons->Seek({idir(random)});
        benchmark::DoNotOptimize(persons->Int(u"Gender"));
    }
}
BENCHMARK(BM_SeekAndReadGender);

void BM_MarriagesAndChildren(benchmark::State &state)
{
    OpenFile f("large-100k.fdb");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> idir(1, 100000);
    for (auto _ : state) {
        const int p = idir(random);
        for (const OrderedId &m : f.db.Marriages(p, false))
            benchmark::DoNotOptimize(f.db.Children(m.Id));
    }
}
BENCHMARK(BM_MarriagesAndChildren);

// The default Name and Person details templates for every person of the file.
void BM_ExpandNameAndDetails100k(benchmark::State &state)
{
    OpenFile f("large-100k.fdb");
    Options options;
    options.Import = DefaultImportOptions(f.tables);
    const TemplateSettings settings = TemplateSettingsFromOptions(options, f.tables);
    const QString name = JoinTemplate(settings.Templates[TplName]);
    const QString details = JoinTemplate(settings.Templates[TplPersonDetails]);
    for (auto _ : state) {
        qsizetype chars = 0;
        for (qint64 p = 1; p <= 100000; ++p) {
            const FamilyRecord person = f.db.Record(u"tblIR", p);
            chars += ExpandTemplate(name, person, f.db, settings).size();
            chars += ExpandTemplate(details, person, f.db, settings).size();
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ExpandNameAndDetails100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    kinsheet::PrepareSqlite();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
