// Help requests of menus, dialogs and message boxes, mapped to the help pages in the help folder
// and shown in one help window.
#pragma once

#include "base/help_topics.h"

#include <QString>
#include <functional>
#include <memory>

namespace kinsheet {

class HelpViewer;

// The requests a window makes, as the help commands of the window system name them.
enum class HelpRequest {
    Context,
    ContextPopup,
    Quit,
    Contents,
    HelpOnHelp,
    Finder,
    Key,
    PartialKey,
    SetIndex, // and every other request
};

struct HelpCommand
{
    enum Kind { ShowTopic, CloseAll, ShowContents, ShowHelpOnHelp, ShowDefault, ShowIndex };
    Kind kind = ShowDefault;
    int topic = 0;
    QString keyword;
    bool operator==(const HelpCommand &) const = default;
};

// What the help window does for one request.
HelpCommand MapHelpRequest(HelpRequest request, int topic = 0, const QString &keyword = {});

// The page (with its anchor, if any) that shows a help topic; empty for a topic without a page.
QString HelpTopicPage(int topic);

// The page every help file opens with, and the page on using the help window.
inline constexpr const char *DefaultHelpPage = "index.html";
inline constexpr const char *HelpOnHelpPage = "using_help.html";

// The folder of the German pages under the help folder; the English pages are the help
// folder's own, and a page the German folder lacks is shown in English.
inline constexpr const char *GermanHelpFolder = "de/";

// The help file for a language: the default page of the language's help folder. A missing
// German folder falls back to English; the other languages read the English pages.
QString HelpFileForLanguage(const QString &helpFolder, int languageCode);

// The language the help follows, as its code (1 English, 2 German...).
using HelpLanguage = std::function<int()>;

// Serves every help request with one help window, made when it is first needed. The window is a
// top-level window of its own, so that it stays usable while a modal dialog asks for help.
class HelpHandler
{
public:
    explicit HelpHandler(QString helpFile);
    ~HelpHandler();
    HelpHandler(const HelpHandler &) = delete;
    HelpHandler &operator=(const HelpHandler &) = delete;

    // The default page of the help in use; its folder holds every page. Setting a help file
    // ends following a language.
    const QString &HelpFile() const;
    void SetHelpFile(const QString &helpFile);
    QString HelpFolder() const;
    // The folder whose pages stand in for pages the help folder lacks: the English pages of a
    // translation, else the help folder itself.
    QString FallbackFolder() const;

    // From now on each request opens the pages of the language in force at that moment, under
    // the given help folder of the English pages.
    void FollowLanguage(const QString &helpFolder, HelpLanguage language);

    // Runs one request; false when the page it needs is not there.
    bool Request(HelpRequest request, int topic = 0, const QString &keyword = {});
    bool Run(const HelpCommand &command);

    bool HelpContext(int topic) { return Request(HelpRequest::Context, topic); }
    bool ShowContents() { return Request(HelpRequest::Contents); }
    bool SearchIndex(const QString &keyword) { return Request(HelpRequest::Key, 0, keyword); }
    bool HelpOnHelp() { return Request(HelpRequest::HelpOnHelp); }
    // Closes all help windows: when the program closes and before the language changes.
    void CloseAll() { Request(HelpRequest::Quit); }

    // The help window, or none before the first request.
    HelpViewer *Viewer() const { return m_viewer.get(); }

private:
    HelpViewer &viewer();
    bool showPage(const QString &page);

    mutable QString m_helpFile;
    QString m_languageFolder;
    HelpLanguage m_language;
    std::unique_ptr<HelpViewer> m_viewer;
};

} // namespace kinsheet
