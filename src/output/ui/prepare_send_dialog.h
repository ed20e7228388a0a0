// "Prepare chart for sending": the folder the chart's full-sized pictures are copied to, whether
// the chart goes there too, whether the folder is cleared first and whether a zip archive of it
// is made beside it. Running it prepares the folder through PrepareToSend.
#pragma once

#include "base/help_topics.h"
#include "output/prepare_send.h"
#include "settings/options.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kinsheet {

class MessageTables;

// The question before the folder's files are deleted. True to go on; *dontWarnAgain says
// whether "Don't warn me about this again." was ticked.
bool ConfirmClearFolder(QWidget *parent, const MessageTables &tables, const QString &folder,
                        bool *dontWarnAgain);

class PrepareSendDialog : public QDialog
{
    Q_OBJECT
public:
    PrepareSendDialog(int linkedPictures, const MessageTables &tables, QWidget *parent = nullptr);

    // The remembered choices in; after OK, the choices made out (the warning too).
    void setPreferences(const Preferences &prefs);
    void takePreferences(Preferences &prefs) const;
    QString folder() const;
    bool copyChart() const;
    bool clearFirst() const;
    bool makeZip() const;
    // The archive made with makeZip: the folder's name with ".zip", beside the folder.
    static QString ZipPathFor(const QString &folder);

    void setHelp(HelpHook help) { m_help = std::move(help); }
    // The folder picker behind Browse; by default the system's.
    void setFolderPicker(std::function<QString(const QString &start)> picker)
    {
        m_pickFolder = std::move(picker);
    }

    void accept() override;

private:
    void browse();

    const MessageTables &m_tables;
    QLabel *m_count;
    QLineEdit *m_folder;
    QCheckBox *m_copyChart, *m_clear, *m_zip;
    bool m_warnClear = true;
    HelpHook m_help;
    std::function<QString(const QString &)> m_pickFolder;
};

struct PrepareSendHooks
{
    // The chart's file name when it has none yet; empty stops. By default an input box asks.
    std::function<QString()> AskChartName;
    std::function<QString(const QString &start)> PickFolder;
    // Shown once the dialog is up (tests drive it from here).
    std::function<void(PrepareSendDialog &)> Opened;
};

// The Prepare to send command: the dialog, the chart name when one is needed, the preparation
// with its messages through env. The choices are kept in prefs. True when the folder was
// prepared.
bool RunPrepareSendDialog(QWidget *parent, const ChartDocument &doc, const QString &currentFile,
                          Preferences &prefs, ChartEnvironment env, const HelpHook &help = {},
                          const PrepareSendHooks &hooks = {});

} // namespace kinsheet
