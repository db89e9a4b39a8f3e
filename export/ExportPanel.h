#pragma once

#include "ExportRuns.h"
#include "FileChooser.h"
#include "RecordParse.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class Clock;
class FileLauncher;
class Messages;
class QPushButton;
class RecordPage;

/// What the export buttons need from the program: its folder, the messages, the event
/// pass, the file chooser and the launcher, the text of the count box "条数", the clock, and the
/// way commands run in turn.
struct ExportPanelParts {
    QString programFolder;
    Messages& messages;
    Clock& clock;
    FileChooser& chooser;
    FileLauncher& launcher;
    std::function<QString()> recordLimitText;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    /// Runs a command now, or after the commands before it (a download under way), so an
    /// export never reads a record text that is still being filled.
    std::function<void(std::function<void()>)> inTurn = [](std::function<void()> command) {
        command();
    };
    /// The folder of data/ and txt/; the program folder when empty (a build tree).
    QString exportFolder = QString();
    /// The records the downloads wrote into the record text, which the exports take in place
    /// of the text while it is theirs; none when null.
    std::function<const std::vector<Record>*()> downloadedRecords = [] { return nullptr; };
};

/// The save dialog of the text export (CommonDialog1): filter "txt (*.txt)", overwrite
/// prompt, no default extension; lastName is the name chosen the time before, offered again.
FileQuestion TextExportQuestion(const QString& startFolder, const QString& lastName);

/// The two export buttons of the record page, "导出数据为记事本TXT" and "导出数据为EXCEL表格".
/// They read the record text, show the progress box while they work and leave the last
/// record line in txtHaveDone. A click while an export waits for its turn or runs is
/// refused.
class ExportPanel : public QWidget {
    Q_OBJECT
public:
    ExportPanel(RecordPage& page, ExportPanelParts parts, QWidget* parent = nullptr);

    void cmdDoWithData2_Click();
    void cmdDoWithData_Click();

    /// Where data/ and txt/ lie when they are not in the program folder.
    void setExportFolder(const QString& folder) { parts_.exportFolder = folder; }
    /// The folder that holds data/ and txt/ now.
    QString exportFolder() const;

    QPushButton* cmdDoWithData2() const { return cmdDoWithData2_; }
    QPushButton* cmdDoWithData() const { return cmdDoWithData_; }
    bool exporting() const { return exporting_; }
    /// ExportRecordCount, RecordDates and RecordValues of the last export that parsed.
    const RecordParse& lastParse() const { return lastParse_; }

private:
    void exportText();
    void exportWorkbook();
    RecordTextSource recordSource() const;
    /// Runs the export in turn, unless one is waiting or running.
    void start(void (ExportPanel::*exportNow)());
    void beginProgress();
    void showCount(const ExportOutcome& outcome);
    /// Shows why an export did not write; true when it did.
    bool reportEnd(const ExportOutcome& outcome);
    void endProgress();

    RecordPage& page_;
    ExportPanelParts parts_;
    QPushButton* cmdDoWithData2_;
    QPushButton* cmdDoWithData_;
    bool exporting_ = false;
    QString lastName_;
    RecordParse lastParse_;
};
