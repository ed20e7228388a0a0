// What the PDF tests read back from a written file through libqpdf, in plain types. The reading
// is compiled as C++17 on its own, like the program's libqpdf pass, because libqpdf's headers do
// not compile as C++20 with every compiler.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace kinsheet::test {

struct PdfThumbnail
{
    bool isStream = false;
    long long width = 0;
    std::vector<unsigned char> pixels;
};

struct PdfReadBack
{
    bool encrypted = false;
    int revision = 0, permissions = 0; // the /R and /P of the encryption dictionary
    bool allowPrintHighRes = false, allowExtractAll = false, allowModifyOther = false;
    std::string firstContentFilters; // "none" when the first page's content is not filtered
    std::vector<std::string> imageFilters; // the /Filter of every picture, in object order
    std::string pageMode;
    std::vector<PdfThumbnail> thumbnails; // one per page
};

// Throws std::exception when the file cannot be read (a wrong or missing password, say).
PdfReadBack ReadPdfBack(const QString &path, const char *password = nullptr);

} // namespace kinsheet::test
