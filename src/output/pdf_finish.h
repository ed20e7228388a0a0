// The finishing pass over a PDF written by QPdfWriter (through libqpdf): the document
// information, the page mode, stream compression and binary encoding, JPEG pictures at a chosen
// quality, page thumbnails and encryption.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

namespace kinsheet {

struct PdfDocumentInfo
{
    QString Title, Subject, Keywords, Author;
    QString Creator = QStringLiteral("Kinsheet");
    QDateTime Created; // now when invalid
};

// Permission bits of an encrypted document.
enum PdfPermission { PdfAllowPrinting = 2, PdfAllowChange = 4, PdfAllowCopying = 8 };

struct PdfFinishOptions
{
    enum Compression { NoCompression, RunLength, DeflateText, FastDeflateText };
    enum Encoding { NoEncoding, Ascii85, Hex };
    enum PageMode { UseNone, UseOutlines, UseThumbs, FullScreen };

    PdfDocumentInfo Info;
    Compression StreamCompression = FastDeflateText; // content, font and other non-picture streams
    Encoding BinaryEncoding = NoEncoding;
    int JpegQuality = 0; // 0 keeps pictures lossless; 1-100 re-encodes them as JPEG
    PageMode Mode = UseNone;
    std::vector<QImage> Thumbnails; // one per page, or none
    bool Encrypt = false;
    bool Bits128 = false; // AES-128; else 40-bit RC4
    int Permissions = 0; // PdfPermission bits
    QString UserPassword, OwnerPassword;
};

// Rewrites the document; false (with the reason) when it cannot be read or written, for one when
// a password holds characters a PDF password cannot carry.
bool FinishPdf(const QByteArray &input, const PdfFinishOptions &options, QByteArray &output,
               QString *error = nullptr);

// The binary encodings, as the ASCII85Decode and ASCIIHexDecode filters read them.
QByteArray EncodeAscii85(const QByteArray &data);
QByteArray EncodeHex(const QByteArray &data);

} // namespace kinsheet
