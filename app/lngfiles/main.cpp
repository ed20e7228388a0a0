// kinsheet-lngfiles: writes the language files English_L.lng and German_L.lng into a folder,
// from the caption tables the windows themselves use. The build runs it, so the files shipped
// beside the program always hold the program's own captions.
#include "window_captions.h"

#include "base/save_file.h"

#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("Usage: kinsheet-lngfiles FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const struct
    {
        const char *name;
        bool german;
    } files[] = {{"English_L.lng", false}, {"German_L.lng", true}};
    for (const auto &f : files) {
        QString error;
        const QString path = folder.filePath(QLatin1String(f.name));
        if (!kinsheet::SaveFileBytes(path, kinsheet::LanguageFileText(f.german), &error)) {
            std::fprintf(stderr, "kinsheet-lngfiles: %s: %s\n", qPrintable(path),
                         qPrintable(error));
            return 1;
        }
    }
    return 0;
}
