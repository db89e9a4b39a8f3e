#pragma once

#include "AlarmLimits.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ArchiveGroup;
class DownloadController;
class FileChooser;
class Messages;
class QuestionBoxes;
class Questions;
class QWidget;
class WindowArchive;

/// What the record page's archive needs from the window.
struct RecordArchiveParts {
    QString programFolder;
    ArchiveGroup& group;
    DownloadController& download;
    /// The device address box and the port number, for the name used while none is typed.
    std::function<QString()> station;
    std::function<int()> portNumber;
    std::function<QString()> user;
    QWidget* dialogParent = nullptr;
    /// Who asks whether another recorder's records go under the name; null: message boxes.
    Questions* questions = nullptr;
    /// Who tells the user how a report went, and who asks for its file; null: the dialog's.
    Messages* messages = nullptr;
    FileChooser* files = nullptr;
    /// The folder a report's file is offered in first.
    std::function<QString()> reportFolder;
};

/// The record page's downloads into the archive: the downloads' runner, the recorder's name
/// (kept in recorder.set once the user types one, "COM<port>-<station>" until then) and the
/// archive's place beside it.
class RecordArchivePanel : public QObject {
    Q_OBJECT
public:
    /// The name file in the program folder.
    static constexpr char kNameFile[] = "recorder.set";

    explicit RecordArchivePanel(RecordArchiveParts parts, QObject* parent = nullptr);
    ~RecordArchivePanel() override;

    /// The name the downloads archive under now.
    QString recorderName();
    /// "COM<port>-<station>".
    static QString DefaultName(int portNumber, const QString& station);
    /// Refreshes the grey name and the archive's place.
    void refresh();
    /// "报告…": a recorder and a period of the archive into a PDF file the user names.
    void cmdReport_Click();
    /// The alarm limits a report marks the values beyond.
    void setLimits(std::function<AlarmLimits()> limits) { limits_ = std::move(limits); }
    WindowArchive& archive() { return *archive_; }

private:
    void saveName();

    RecordArchiveParts parts_;
    std::unique_ptr<QuestionBoxes> questions_;
    std::unique_ptr<WindowArchive> archive_;
    QString savedName_;
    std::function<AlarmLimits()> limits_;
};
