// The finishing pass over a written PDF, through libqpdf. QPdfWriter knows no subject, keywords,
// author, page mode, encodings or encryption; the document it writes is read back and rewritten
// here with them. Stream data is re-encoded by this pass and written as it stands, so that qpdf
// neither compresses nor decodes anything on its own.
#include "pdf_finish.h"

#include "pdf_user_unit.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSet>
#include <QTimeZone>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_RunLength.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <set>
#include <stdexcept>

namespace kinsheet {

namespace {

// Rewrites a finished PDF held in memory, adding document information, page mode, thumbnails,
// stream encodings and encryption. FinishPdf drives it: passwords are converted first, then the
// document is parsed, its dictionaries are changed, thumbnails are added, and recodeStreams goes
// over the streams before the writer produces the output. Each recoded stream passes through an
// Encoded value whose filter and parameter lists run in parallel, in the order a reader undoes
// them. Errors thrown by qpdf end in FinishPdf, which turns them into a false return with a text.
std::string toStd(const QByteArray &b)
{
    return std::string(b.constData(), size_t(b.size()));
}

QByteArray fromBuffer(const std::shared_ptr<Buffer> &b)
{
    return b ? QByteArray(reinterpret_cast<const char *>(b->getBuffer()), qsizetype(b->getSize()))
             : QByteArray();
}

// The zlib stream FlateDecode reads (qCompress puts the length in front of it).
QByteArray deflate(const QByteArray &data, int level)
{
    // The length prefix is four bytes long and is Qt's own, not part of the zlib format, so a PDF
    // reader would fail on it.
    return qCompress(data, level).mid(4);
}

QByteArray runLength(const QByteArray &data)
{
    Pl_Buffer out("run length");
    Pl_RunLength encoder("run length", &out, Pl_RunLength::a_encode);
    encoder.write(reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
    // Finishing writes out the pending run and the end marker, and closes the buffer behind the
    // encoder; the buffer's contents can be fetched only after that.
    encoder.finish();
    return fromBuffer(out.getBufferSharedPointer());
}

QString pdfDate(const QDateTime &when)
{
    const QDateTime t = when.isValid() ? when : QDateTime::currentDateTime();
    // Minutes east of UTC. An offset of -210 gives the sign '-', then 210 / 60 = 3 and 210 % 60 =
    // 30, written as -03'30'. The sign is taken separately because the digits are made from the
    // absolute value.
    const int offset = t.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return QStringLiteral("D:") + t.toString(QStringLiteral("yyyyMMddHHmmss")) + sign
        + QStringLiteral("%1'%2'")
              .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
              .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
}

// Builds the /Filter value in the form that fits the count: null for unfiltered data, a plain name
// for one filter, an array for several.
QPDFObjectHandle filterObject(const std::vector<std::string> &filters)
{
    if (filters.empty())
        return QPDFObjectHandle::newNull();
    if (filters.size() == 1)
        return QPDFObjectHandle::newName(filters.front());
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (const std::string &f : filters)
        array.appendItem(QPDFObjectHandle::newName(f));
    return array;
}

// Reads /Filter back into a list, whether it is a name or an array. A missing filter gives an
// empty list, and array items that are not names are passed over.
std::vector<std::string> filterNames(QPDFObjectHandle filter)
{
    std::vector<std::string> names;
    if (filter.isName()) {
        names.push_back(filter.getName());
    } else if (filter.isArray()) {
        for (int i = 0; i < filter.getArrayNItems(); ++i) {
            QPDFObjectHandle item = filter.getArrayItem(i);
            if (item.isName())
                names.push_back(item.getName());
        }
    }
    return names;
}

// A stream's data after this pass: the bytes, their filters (decoding order) and parameters.
struct Encoded
{
    QByteArray data;
    std::vector<std::string> filters;
    std::vector<QPDFObjectHandle> parms; // one per filter
};

Encoded compressed(const QByteArray &plain, PdfFinishOptions::Compression mode)
{
    switch (mode) {
    case PdfFinishOptions::NoCompression:
        return {plain, {}, {}};
    case PdfFinishOptions::RunLength:
        return {runLength(plain), {"/RunLengthDecode"}, {QPDFObjectHandle::newNull()}};
    case PdfFinishOptions::DeflateText:
        return {deflate(plain, 9), {"/FlateDecode"}, {QPDFObjectHandle::newNull()}};
    case PdfFinishOptions::FastDeflateText:
        break;
    }
    // Level 1 trades size for speed, against level 9 above; readers see the same /FlateDecode
    // filter for both.
    return {deflate(plain, 1), {"/FlateDecode"}, {QPDFObjectHandle::newNull()}};
}

// An 8-bit RGB or grey picture kept with Flate alone, as JPEG; false when it is of another kind.
bool jpegOf(QPDFObjectHandle stream, int quality, Encoded &out)
{
    QPDFObjectHandle dict = stream.getDict();
    const std::vector<std::string> filters = filterNames(dict.getKey("/Filter"));
    // Only pictures whose decoded bytes are the plain samples get through. A /Decode array would
    // remap the samples, and an /ImageMask entry, whether true or false, rules the picture out. On
    // every false return the caller's Encoded is still untouched.
    if (filters != std::vector<std::string> {"/FlateDecode"} || dict.hasKey("/DecodeParms")
        || dict.hasKey("/Decode") || dict.getKey("/ImageMask").isBool()
        || !dict.getKey("/BitsPerComponent").isInteger()
        || dict.getKey("/BitsPerComponent").getIntValue() != 8)
        return false;
    QPDFObjectHandle space = dict.getKey("/ColorSpace");
    const bool rgb = space.isNameAndEquals("/DeviceRGB");
    const bool grey = space.isNameAndEquals("/DeviceGray");
    if (!rgb && !grey)
        return false;
    const long long width
        = dict.getKey("/Width").isInteger() ? dict.getKey("/Width").getIntValue() : 0;
    const long long height
        = dict.getKey("/Height").isInteger() ? dict.getKey("/Height").getIntValue() : 0;
    const QByteArray pixels = fromBuffer(stream.getStreamData(qpdf_dl_generalized));
    // Rows are packed without padding, so a 100 by 50 RGB picture needs 300 * 50 = 15000 bytes.
    // The check below refuses shorter data, which QImage would otherwise read past its end.
    const long long bytesPerLine = width * (rgb ? 3 : 1);
    // 65535 is the largest side the JPEG format can record.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535
        || pixels.size() < bytesPerLine * height)
        return false;
    // The image only refers to the bytes in pixels and does not copy them, so pixels must live
    // until the writer is done. The line length is passed because QImage otherwise expects rows
    // aligned to four bytes.
    const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), int(width), int(height),
                       qsizetype(bytesPerLine),
                       rgb ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        return false;
    out = {jpeg, {"/DCTDecode"}, {QPDFObjectHandle::newNull()}};
    return true;
}

// The pictures that serve as soft masks keep their exact alpha.
std::set<QPDFObjGen> softMasks(QPDF &pdf)
{
    std::set<QPDFObjGen> masks;
    for (QPDFObjectHandle &o : pdf.getAllObjects()) {
        // Masks are remembered by object number and generation, which is how recodeStreams
        // recognises them when it meets the same stream on its own.
        if (o.isStream() && o.getDict().getKey("/SMask").isStream())
            masks.insert(o.getDict().getKey("/SMask").getObjGen());
    }
    return masks;
}

// keepExact: pictures that stay lossless whatever the quality (the thumbnails).
void recodeStreams(QPDF &pdf, const PdfFinishOptions &o, const std::set<QPDFObjGen> &keepExact)
{
    std::set<QPDFObjGen> masks = softMasks(pdf);
    masks.insert(keepExact.begin(), keepExact.end());
    for (QPDFObjectHandle &stream : pdf.getAllObjects()) {
        if (!stream.isStream())
            continue;
        QPDFObjectHandle dict = stream.getDict();
        // Metadata stays readable as it is; cross-reference and object streams are qpdf's own.
        if (dict.getKey("/Type").isNameAndEquals("/Metadata")
            || dict.getKey("/Type").isNameAndEquals("/XRef")
            || dict.getKey("/Type").isNameAndEquals("/ObjStm"))
            continue;
        Encoded e;
        if (dict.getKey("/Subtype").isNameAndEquals("/Image")) {
            // The tests run left to right, so jpegOf is tried only for pictures that may lose
            // quality. When it succeeds, e already holds the JPEG data and goes straight on to the
            // binary encoding.
            if (o.JpegQuality <= 0 || masks.count(stream.getObjGen())
                || !jpegOf(stream, o.JpegQuality, e)) {
                // With no text encoding wanted there is nothing to change, and the picture keeps
                // its bytes and filters as written.
                if (o.BinaryEncoding == PdfFinishOptions::NoEncoding)
                    continue;
                // The raw bytes are taken still compressed, and the existing filters and
                // parameters are carried along, so the picture is only wrapped in another layer
                // and not recompressed.
                e.data = fromBuffer(stream.getRawStreamData());
                e.filters = filterNames(dict.getKey("/Filter"));
                QPDFObjectHandle parms = dict.getKey("/DecodeParms");
                // Gives each filter exactly one entry. /DecodeParms may be an array matching the
                // filters or a single value; a single value goes to the first filter and the
                // others get null.
                for (size_t i = 0; i < e.filters.size(); ++i)
                    e.parms.push_back(parms.isArray() ? parms.getArrayItem(int(i))
                                          : i == 0    ? parms
                                                      : QPDFObjectHandle::newNull());
            }
        } else {
            // Everything that is not a picture, such as page contents, is decoded to plain bytes
            // first, so that the chosen compression replaces the old one instead of being stacked
            // on it.
            QByteArray plain;
            try {
                plain = fromBuffer(stream.getStreamData(qpdf_dl_generalized));
            } catch (const std::exception &) {
                continue; // filters this pass cannot undo: the stream stays as written
            }
            e = compressed(plain, o.StreamCompression);
        }
        if (o.BinaryEncoding == PdfFinishOptions::Ascii85) {
            e.data = EncodeAscii85(e.data);
            // The text encoding is applied last, so it must be undone first and goes to the front:
            // a JPEG picture ends up with /ASCII85Decode, then /DCTDecode. The parameter list gets
            // its null at the same place to stay aligned.
            e.filters.insert(e.filters.begin(), "/ASCII85Decode");
            e.parms.insert(e.parms.begin(), QPDFObjectHandle::newNull());
        } else if (o.BinaryEncoding == PdfFinishOptions::Hex) {
            e.data = EncodeHex(e.data);
            e.filters.insert(e.filters.begin(), "/ASCIIHexDecode");
            e.parms.insert(e.parms.begin(), QPDFObjectHandle::newNull());
        }
        // Parameters are written only if some filter has them. Non-null ones come from pictures
        // copied with their old filters, which have gained an encoding filter as well, so the
        // array of parameters goes with an array of filters.
        bool anyParms = false;
        for (QPDFObjectHandle &p : e.parms)
            anyParms |= !p.isNull();
        QPDFObjectHandle parms = QPDFObjectHandle::newNull();
        if (anyParms) {
            parms = QPDFObjectHandle::newArray();
            for (QPDFObjectHandle &p : e.parms)
                parms.appendItem(p);
        }
        stream.replaceStreamData(toStd(e.data), filterObject(e.filters), parms);
    }
}

void setInfo(QPDF &pdf, const PdfDocumentInfo &info)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle dict = trailer.getKey("/Info");
    // When the document has no information dictionary, a new one is made as an indirect object and
    // hung on the trailer.
    if (!dict.isDictionary()) {
        dict = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dict);
    }
    auto put = [&](const char *key, const QString &value) {
        // An empty value removes the key, so that nothing the PDF writer put there earlier shows
        // through.
        if (value.isEmpty())
            dict.removeKey(key);
        else
            dict.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
    };
    put("/Title", info.Title);
    put("/Subject", info.Subject);
    put("/Keywords", info.Keywords);
    put("/Author", info.Author);
    put("/Creator", info.Creator);
    put("/Producer", QStringLiteral("Kinsheet (Qt and qpdf)"));
    const std::string date = pdfDate(info.Created).toStdString();
    dict.replaceKey("/CreationDate", QPDFObjectHandle::newString(date));
    dict.replaceKey("/ModDate", QPDFObjectHandle::newString(date));
}

void setPageMode(QPDF &pdf, PdfFinishOptions::PageMode mode)
{
    static const char *const names[] = {"/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen"};
    // The names stand in the order of the enum's values; a value outside the table is written as
    // /UseNone.
    const int index = int(mode) >= 0 && int(mode) < 4 ? int(mode) : 0;
    pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName(names[index]));
}

// Thumbnails as 8-bit RGB pictures, one per page; none when their count does not match.
std::set<QPDFObjGen> addThumbnails(QPDF &pdf, const std::vector<QImage> &thumbnails)
{
    std::set<QPDFObjGen> added;
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    // Thumbnails are matched to pages by position alone, so with unequal counts they could land on
    // the wrong page. When nothing was drawn, for instance, the document may still have an empty
    // page while the list is empty.
    if (thumbnails.empty() || thumbnails.size() != pages.size())
        return added;
    for (size_t i = 0; i < pages.size(); ++i) {
        const QImage rgb = thumbnails[i].convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        // QImage pads each scan line to a multiple of four bytes, but PDF samples must be packed.
        // For a width of 91 only 273 of the 276 bytes in a line are copied.
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)),
                          qsizetype(rgb.width()) * 3);
        QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf);
        QPDFObjectHandle dict = image.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(rgb.width()));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(rgb.height()));
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        image.replaceStreamData(toStd(deflate(pixels, 6)),
                                QPDFObjectHandle::newName("/FlateDecode"),
                                QPDFObjectHandle::newNull());
        pages[i].getObjectHandle().replaceKey("/Thumb", image);
        // The caller passes these identities to recodeStreams, which then keeps the thumbnails
        // from being turned into JPEG.
        added.insert(image.getObjGen());
    }
    return added;
}

// Converts a password to the PDF's own 8-bit character set; false when a character has no place in
// it.
bool pdfPassword(const QString &password, std::string &out)
{
    return QUtil::utf8_to_pdf_doc(password.toStdString(), out);
}

// Permissions mean nothing when the owner password opens the document as well as no password
// does; a document with restrictions but no owner password gets one nobody knows.
QString ownerPasswordFor(const PdfFinishOptions &o)
{
    if (!o.OwnerPassword.isEmpty())
        return o.OwnerPassword;
    // 24 random bytes are filled as six 32-bit words, then written as 32 base64 characters, which
    // are plain ASCII and so pass pdfPassword.
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                          random.size() / 4);
    return QString::fromLatin1(random.toBase64());
}

} // namespace

QByteArray EncodeAscii85(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() * 5 / 4 + data.size() / 64 + 4);
    int column = 0;
    auto put = [&](char c) {
        out.append(c);
        // Lines break after 75 characters. The decoder skips white space, so a break may fall
        // inside a group of five.
        if (++column == 75) {
            out.append('\n');
            column = 0;
        }
    };
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; i += 4) {
        const int count = int(std::min<qsizetype>(4, n - i));
        quint32 word = 0;
        // A short last group is padded with zero bytes on the right, so its real bytes keep the
        // high places of the word.
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (k < count ? bytes[i + k] : 0);
        // The short form stands for four zero bytes, so it is used for full groups only. A single
        // zero byte at the end is written as "!!", which tells the decoder that just one byte
        // follows.
        if (count == 4 && word == 0) {
            put('z');
            continue;
        }
        char digits[5];
        // The digits come out lowest first and are stored from the back. Each lies in 0 to 84 and
        // becomes a character from '!' to 'u', clear of the 'z' used above.
        for (int k = 4; k >= 0; --k) {
            digits[k] = char('!' + word % 85);
            word /= 85;
        }
        // count bytes need count + 1 digits: five for a full group, two for a single byte. The
        // digits left out are those the zero padding filled.
        for (int k = 0; k <= count; ++k)
            put(digits[k]);
    }
    out.append("~>");
    return out;
}

QByteArray EncodeHex(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() * 2 + data.size() / 32 + 2);
    static const char digits[] = "0123456789ABCDEF";
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out.append(digits[b >> 4]);
        out.append(digits[b & 15]);
        // A break after every 32 bytes gives lines of 64 digits; the '>' at the end marks the end
        // of the data for the decoder.
        if (i % 32 == 31)
            out.append('\n');
    }
    out.append('>');
    return out;
}

bool FinishPdf(const QByteArray &input, const PdfFinishOptions &o, QByteArray &output,
               QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Passwords are converted before the document is parsed, so an unusable one fails early and
    // leaves output unchanged. An empty user password is valid and lets the document open without
    // asking.
    std::string user, owner;
    if (o.Encrypt
        && (!pdfPassword(o.UserPassword, user) || !pdfPassword(ownerPasswordFor(o), owner)))
        return fail(QStringLiteral("a password holds characters that a PDF password cannot carry"));
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads objects from this memory as they are needed and makes no copy, so input must
        // stay unchanged until the writer has finished.
        pdf.processMemoryFile("chart.pdf", input.constData(), size_t(input.size()));
        setInfo(pdf, o.Info);
        setPageMode(pdf, o.Mode);
        const bool userUnits = ApplyPdfUserUnits(pdf);
        // The thumbnails are added while the argument is evaluated, before recodeStreams starts,
        // so its pass over all objects meets them too and gives them the chosen text encoding.
        recodeStreams(pdf, o, addThumbnails(pdf, o.Thumbnails));

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        // These three settings make the writer pass stream data on exactly as recodeStreams left
        // it. With its defaults it could compress plain streams, or drop a chosen text encoding.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setObjectStreamMode(qpdf_o_disable);
        // The /UserUnit page entry belongs to PDF 1.6, so the file must declare at least that
        // version.
        if (userUnits)
            writer.setMinimumPDFVersion("1.6");
        if (o.Encrypt) {
            const bool print = o.Permissions & PdfAllowPrinting;
            const bool change = o.Permissions & PdfAllowChange;
            const bool copy = o.Permissions & PdfAllowCopying;
            // The change permission also governs assembling, annotating and filling in forms,
            // while reading for accessibility stays allowed whatever the settings are. The last
            // two arguments encrypt the metadata as well and choose AES.
            if (o.Bits128)
                writer.setR4EncryptionParametersInsecure(
                    user.c_str(), owner.c_str(), true, copy, change, change, change, change,
                    print ? qpdf_r3p_full : qpdf_r3p_none, true, true);
            else
                writer.setR2EncryptionParametersInsecure(user.c_str(), owner.c_str(), print, change,
                                                         copy, change);
        }
        writer.write();
        // Output is assigned only after the writer has succeeded; when anything above throws, the
        // caller's array keeps its old contents.
        output = fromBuffer(writer.getBufferSharedPointer());
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    return true;
}

} // namespace kinsheet
