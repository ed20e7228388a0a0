/*
 * Diverts a QPrinter that prints to a PDF file into a temporary folder, then checks the result and
 * saves it to the real target; the spool is made before printing, and Commit() follows once the
 * printer has finished.
 */
#include "print_spool.h"

#include "base/save_file.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace kinsheet {

namespace {

const QLatin1String kSpoolName("print.pdf");

} // namespace

PdfPrintSpool::PdfPrintSpool(QPrinter &printer) : m_printer(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    // Set before the folder is tried, so Active() is true even when that fails and Commit()
    // reports the problem.
    m_target = printer.outputFileName();
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_problem = QStringLiteral("no temporary folder: %1").arg(m_folder->errorString());
        return;
    }
    printer.setOutputFileName(m_folder->filePath(kSpoolName));
}

PdfPrintSpool::~PdfPrintSpool()
{
    // Without a diversion m_target is empty, and setting it would wipe the printer's own file
    // name.
    if (Active())
        m_printer.setOutputFileName(m_target);
}

QString PdfPrintSpool::Commit()
{
    if (!Active())
        return {};
    if (!m_problem.isEmpty())
        return m_problem;
    QFile printed(m_folder->filePath(kSpoolName));
    if (!printed.open(QIODevice::ReadOnly))
        return printed.errorString();
    const QByteArray pdf = printed.readAll();
    // A PDF is whole only when it ends with its end-of-file mark.
    if (!pdf.trimmed().endsWith("%%EOF"))
        return QStringLiteral("The PDF was cut short while it was written to the temporary "
                              "folder %1 (is the disk full?)")
            .arg(QDir::toNativeSeparators(m_folder->path()));
    QString error;
    SaveFileBytes(m_target, pdf, &error);
    return error;
}

} // namespace kinsheet
