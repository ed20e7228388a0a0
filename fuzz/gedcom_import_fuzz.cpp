// libFuzzer target: any bytes imported as a GEDCOM file into a fresh working database end
// without a crash, and the database stays readable.
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kinsheet;
    // Loaded once: the grammar never changes between inputs.
    static GedcomGrammar grammar(QStringLiteral(KINSHEET_SOURCE_DIR "/data/GED55.GMR"));
    if (!grammar.isLoaded() && !grammar.LoadGrammar())
        std::abort();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.ged"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    WorkingDatabase db;
    if (!db.Open(dir.filePath(QStringLiteral("work"))))
        std::abort();
    GedcomImportContext ctx{db, grammar, DateSettings()};
    for (bool first : {true, false}) {
        GedcomImportSettings settings;
        settings.FirstOccurrence = first;
        const GedcomImportResult r = RunGedcomImport(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), settings);
        if (!r.Read || r.ErrorsFound < 0)
            std::abort();
        if (db.RowCount(WdbTable::People) < 0 || !db.Empty())
            std::abort();
    }
    return 0;
}
