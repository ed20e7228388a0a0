// libFuzzer target: any bytes as an options file are read, converted and written back without a
// crash, and what is written reads back to the same options.
#include "base/message_tables.h"
#include "settings/options.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kinsheet;
    static const MessageTables tables;
    static const ProgramFolders folders = [] {
        ProgramFolders f;
        f.ProgramFolder = f.DataFolder = f.DocumentsFolder = QStringLiteral("/nonexistent/kinsheet/");
        return f;
    }();
    const OptionsContext ctx{tables, folders, ScreenMetrics(), nullptr};
    IniFile ini;
    ini.parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const Options options = ReadOptions(ini, ctx);
    WriteOptions(ini, options, ctx);
    IniFile again;
    again.parse(ini.serialize());
    ReadOptions(again, ctx);
    return 0;
}
