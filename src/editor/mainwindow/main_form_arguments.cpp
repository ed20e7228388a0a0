// The files the command line names: what the desktop hands over when a chart, a GEDCOM file or
// a family file is opened from the file manager, and the import options of scripts.
#include "main_form.h"

#include "base/message_presenter.h"
#include "gedcom/ui/gedcom_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace kinsheet {

namespace {

QString TreeQuestion(const QString &file)
{
    return QStringLiteral("You have opened \"%1\" in Kinsheet. Select the type of tree that you "
                          "want to create.")
        .arg(QFileInfo(file).fileName());
}

} // namespace

void TMainForm::ProcessCommandLine(const QStringList &arguments)
{
    const StartupRequest request = ParseCommandLine(arguments);
    switch (request.What) {
    case StartupRequest::Nothing:
        break;
    case StartupRequest::OpenChartFile:
        OpenChartFile(request.File);
        break;
    case StartupRequest::ImportGedcom:
        ImportGedcom(request.File, request.ChartKind, request.RootPerson, request.Interactive);
        break;
    case StartupRequest::AskTreeKind:
        openForTree(request.File);
        break;
    case StartupRequest::Refuse:
        m_presenter->ShowHelpMessage(request.Problem, QString(), QString(), 0, BtnOk, MsgError);
        break;
    }
    for (const QString &file : request.OtherFiles) {
        if (m_hooks.OpenInNewWindow)
            m_hooks.OpenInNewWindow(file);
        else
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {file});
    }
}

void TMainForm::openForTree(const QString &file)
{
    if (!QFileInfo(file).isFile()) {
        m_presenter->ShowHelpMessage(
            QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(file)), QString(),
            QString(), 0, BtnOk, MsgError);
        return;
    }
    // The tree question of a dropped GEDCOM file, in words that fit a file that was opened.
    const std::optional<int> kind = m_hooks.AskGedcomChartKind
        ? m_hooks.AskGedcomChartKind()
        : AskGedcomChartKind(this, m_hooks.ShowHelpTopic, TreeQuestion(file));
    if (!kind)
        return;
    if (ClassifyOpenedFile(file) == OpenedFileKind::Gedcom) {
        ImportGedcom(file, *kind, -1, true);
        return;
    }
    if (m_hooks.BuildFromFamilyFile) {
        m_hooks.BuildFromFamilyFile(file, ChartKind(std::clamp(*kind, 0, 2)));
        return;
    }
    m_presenter->ShowHelpMessage(QStringLiteral("Kinsheet cannot read the family file \"%1\" here.")
                                     .arg(QDir::toNativeSeparators(file)),
                                 QString(), QString(), 0, BtnOk, MsgError);
}

} // namespace kinsheet
