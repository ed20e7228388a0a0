// Printing to a PDF file the way every other file is written: the printer writes into a file of
// its own and says nothing when a write fails, so it prints into a temporary file that is
// checked whole and then put in the target's place at once.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QPrinter;

namespace kinsheet {

class PdfPrintSpool
{
public:
    // When the printer prints to a PDF file, points it at a temporary file instead.
    explicit PdfPrintSpool(QPrinter &printer);
    ~PdfPrintSpool(); // points the printer back at its file

    bool Active() const { return !m_target.isEmpty(); }
    const QString &Target() const { return m_target; }
    // An empty text when the spool could be made (or none was needed); else why not.
    const QString &Problem() const { return m_problem; }
    // Puts the printed PDF in the target's place; empty on success, else the reason.
    QString Commit();

private:
    QPrinter &m_printer;
    QString m_target;
    QString m_problem;
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace kinsheet
