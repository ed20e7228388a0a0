// The help requests, the topic pages and the help window they open.
#include "help_handler.h"

#include "base/message_tables.h"
#include "help_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace kinsheet {

namespace {

// Ties a topic number to a page name. The name may carry an anchor, so it must go through pageFile
// before it is looked up on disk.
struct TopicPage
{
    int topic;
    const char *page;
};

// Each dialog's Help button opens its topic; topics share a page where their dialogs do.
constexpr TopicPage kTopicPages[] = {
    {TopicGettingStarted, "getting_started.html"},
    {TopicGedcomTreeQuestion, "gedcom_import.html#chart"},
    {TopicDatabaseList, "charts.html#family-files"},
    {TopicFamilyPicker, "charts.html#pickers"},
    {TopicPersonPicker, "charts.html#pickers"},
    {TopicGedcomImport, "gedcom_import.html"},
    {TopicLinkedDatabases, "charts.html#linked-text"},
    {TopicPageSetup, "printing.html#page-setup"},
    {TopicPreferences, "preferences.html"},
    {TopicPreferencesImportVisuals, "preferences.html#import-visuals"},
    {TopicPreferencesImportFields, "preferences.html#import-fields"},
    {TopicPreferencesGedcom, "preferences.html#gedcom"},
    {TopicPreferencesDates, "preferences.html#dates"},
    {TopicPreferencesReplaceText, "preferences.html#replace-text"},
    {TopicPreferencesFileSettings, "preferences.html#file-settings"},
    {TopicPreferencesImportProfiles, "preferences.html#import-profiles"},
    {TopicPreferencesGeneral, "preferences.html#general"},
    {TopicRootSelection, "charts.html#options"},
    {TopicScaleToFit, "printing.html#scale-to-fit"},
    {TopicDatabaseLink, "charts.html#linked-text"},
    {TopicUpdateText, "charts.html#update-text"},
    {TopicButtonBar, "editing.html#button-bar"},
    {TopicPrepareToSend, "printing.html#prepare-to-send"},
    {TopicPdfExport, "printing.html#pdf"},
    {TopicLineStyle, "editing.html#line-style"},
    {TopicTextRotation, "editing.html#text"},
    {TopicUserPaperSize, "printing.html#paper"},
    {TopicUndoHistory, "editing.html#undo"},
    {TopicNavigator, "tools.html#navigator"},
    {TopicGetVisualStyles, "charts.html#styles"},
    {TopicGetDefaultStyles, "charts.html#styles"},
    {TopicFindText, "editing.html#find"},
};

// Cuts the anchor off, since file checks need the bare name: "charts.html#pickers" has its hash at
// index 11 and gives "charts.html". A name without a hash comes back whole.
QString pageFile(const QString &page)
{
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    return hash < 0 ? page : page.left(hash);
}

} // namespace

// Pure mapping without side effects; Run carries out the result. The topic is kept just for the
// context requests and the keyword just for the two key requests; elsewhere they are dropped.
HelpCommand MapHelpRequest(HelpRequest request, int topic, const QString &keyword)
{
    switch (request) {
    case HelpRequest::Context:
    case HelpRequest::ContextPopup:
        return {HelpCommand::ShowTopic, topic, {}};
    case HelpRequest::Quit:
        return {HelpCommand::CloseAll, 0, {}};
    case HelpRequest::Contents:
        return {HelpCommand::ShowContents, 0, {}};
    case HelpRequest::HelpOnHelp:
        return {HelpCommand::ShowHelpOnHelp, 0, {}};
    case HelpRequest::Key:
    case HelpRequest::PartialKey:
        return {HelpCommand::ShowIndex, 0, keyword};
    case HelpRequest::Finder:
    case HelpRequest::SetIndex:
        break;
    }
    return {HelpCommand::ShowDefault, 0, {}};
}

// Scans the table from the top, so the first row for a topic wins. Run takes the empty result as
// the sign to open the default page.
QString HelpTopicPage(int topic)
{
    for (const TopicPage &t : kTopicPages) {
        if (t.topic == topic)
            return QString::fromLatin1(t.page);
    }
    return {};
}

// The names are joined without a separator, so helpFolder must be empty or end with a slash:
// "help/" gives "help/de/index.html" for German. FollowLanguage sees to that slash.
QString HelpFileForLanguage(const QString &helpFolder, int languageCode)
{
    const QString english = helpFolder + QLatin1String(DefaultHelpPage);
    if (languageCode != LangGerman)
        return english;
    const QString german
        = helpFolder + QLatin1String(GermanHelpFolder) + QLatin1String(DefaultHelpPage);
    return QFileInfo::exists(german) ? german : english;
}

HelpHandler::HelpHandler(QString helpFile)
    : m_helpFile(std::move(helpFile))
{
}

HelpHandler::~HelpHandler() = default;

// While a language is followed, each call asks for it again and overwrites m_helpFile, hence the
// mutable member. The returned reference is to that member, so its value can change with the next
// call.
const QString &HelpHandler::HelpFile() const
{
    if (m_language)
        m_helpFile = HelpFileForLanguage(m_languageFolder, m_language());
    return m_helpFile;
}

void HelpHandler::SetHelpFile(const QString &helpFile)
{
    m_helpFile = helpFile;
    // Without this, the next HelpFile() would compute the path from the language again and
    // overwrite the one just set.
    m_language = {};
}

void HelpHandler::FollowLanguage(const QString &helpFolder, HelpLanguage language)
{
    m_languageFolder = helpFolder;
    // An empty folder stays empty and so means the current directory; adding a slash would turn it
    // into the root.
    if (!m_languageFolder.isEmpty() && !m_languageFolder.endsWith(QLatin1Char('/')))
        m_languageFolder += QLatin1Char('/');
    m_language = std::move(language);
}

QString HelpHandler::FallbackFolder() const
{
    const QString folder = HelpFolder();
    // The slash in front of the folder name makes this match a whole path part: "/help/de/" is cut
    // by three characters to "/help/", while "/guide/" is left alone.
    if (folder.endsWith(QLatin1Char('/') + QLatin1String(GermanHelpFolder)))
        return folder.left(folder.size() - qsizetype(qstrlen(GermanHelpFolder)));
    return folder;
}

QString HelpHandler::HelpFolder() const
{
    QString folder = QFileInfo(HelpFile()).absolutePath();
    // absolutePath() ends without a slash except for a root folder, so the check avoids doubling
    // it there.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

HelpViewer &HelpHandler::viewer()
{
    if (!m_viewer)
        m_viewer = std::make_unique<HelpViewer>();
    // Pages are read again only when the folder has changed, for example after a language switch.
    // The fallback differs from the help folder just for the German pages, which is why that
    // comparison also picks the captions.
    if (m_viewer->HelpFolder() != HelpFolder()) {
        const QString fallback = FallbackFolder();
        m_viewer->SetHelpFolder(HelpFolder(), fallback);
        m_viewer->SetTexts(HelpViewerTextsFor(fallback != HelpFolder() ? LangGerman : LangEnglish));
    }
    return *m_viewer;
}

// Calls viewer() before the check, so m_viewer exists afterwards even when the result is false; in
// that case the window is neither shown nor moved to another page.
bool HelpHandler::showPage(const QString &page)
{
    HelpViewer &v = viewer();
    if (!QFileInfo::exists(HelpFolder() + pageFile(page))
        && !QFileInfo::exists(FallbackFolder() + pageFile(page)))
        return false;
    v.ShowPage(page);
    v.show();
    v.raise();
    v.activateWindow();
    return true;
}

bool HelpHandler::Request(HelpRequest request, int topic, const QString &keyword)
{
    return Run(MapHelpRequest(request, topic, keyword));
}

bool HelpHandler::Run(const HelpCommand &command)
{
    // Taken from the help file in use, which SetHelpFile may have given another name than
    // DefaultHelpPage.
    const QString defaultPage = QFileInfo(HelpFile()).fileName();
    switch (command.kind) {
    case HelpCommand::CloseAll:
        // Closing must not create a window, so this tests m_viewer instead of calling viewer().
        // The object is kept, and a later request shows it again.
        if (m_viewer)
            m_viewer->close();
        return true;
    case HelpCommand::ShowTopic: {
        // A topic without a page of its own opens the help at its first page rather than not
        // at all.
        const QString page = HelpTopicPage(command.topic);
        // The second call also covers a topic whose page is listed in the table but found in
        // neither folder.
        return showPage(page.isEmpty() ? defaultPage : page) || showPage(defaultPage);
    }
    case HelpCommand::ShowContents:
        if (!showPage(defaultPage))
            return false;
        // m_viewer cannot be null here, because showPage has gone through viewer().
        m_viewer->ShowContentsTab();
        return true;
    case HelpCommand::ShowHelpOnHelp:
        return showPage(QLatin1String(HelpOnHelpPage));
    case HelpCommand::ShowIndex:
        if (!showPage(defaultPage))
            return false;
        m_viewer->ShowIndex(command.keyword);
        return true;
    case HelpCommand::ShowDefault:
        break;
    }
    return showPage(defaultPage);
}

} // namespace kinsheet
