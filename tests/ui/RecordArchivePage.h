#pragma once

#include "AnsweringFileChooser.h"
#include "AnsweringQuestions.h"
#include "Archive.h"
#include "ArchiveGroup.h"
#include "CounterGroup.h"
#include "DownloadController.h"
#include "ProgramFolder.h"
#include "RecordArchivePanel.h"
#include "RecordCommands.h"
#include "RecordPage.h"
#include "RecordingMessages.h"
#include "RequestBoxes.h"
#include "TempProgramFolder.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

/// The record page with its archive as the window puts them together, on an engine of the
/// test's: the downloads, the record box, the name and "读取新记录", in a program folder of
/// its own whose archive the downloads fill.
class RecordArchivePage {
public:
    RecordArchivePage(TransactionEngine& engine, LinkStatus& status)
        : commands(engine, status, &boxes, messages, &page) {
        boxes.txtStationID()->setText(QStringLiteral("21"));
        makePanel();
    }

    /// The panel made anew, as at the next start of the program.
    void makePanel() {
        panel.reset();
        panel = std::make_unique<RecordArchivePanel>(
            RecordArchiveParts{folder.path(), *commands.FrameArchive(), commands.download(),
                               [this] { return boxes.txtStationID()->text(); }, [] { return 4; },
                               [] { return QStringLiteral("operator"); }, nullptr, &questions,
                               &messages, &files, [this] { return folder.path(); }});
    }

    void readNew() { commands.download().cmdReadNew_Click(); }
    void readAll(int count) {
        commands.Frame14()->txtRecord()->setText(QString::number(count));
        commands.download().cmdRedall_Click();
    }

    std::unique_ptr<Archive> archive() {
        auto opened = Archive::OpenFor(ProgramFolder{folder.path(), QString(), false},
                                       QStringLiteral("tests"));
        if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
            ADD_FAILURE() << Describe(*problem).toStdString();
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<Archive>>(opened));
    }
    /// The record numbers of a series of the recorder in the archive.
    std::vector<int> archived(const QString& recorder, int series = 1) {
        std::vector<int> numbers;
        auto opened = archive();
        if (!opened) return numbers;
        auto all = opened->records(recorder, 0, std::numeric_limits<qint64>::max());
        if (auto* records = std::get_if<std::vector<ArchivedRecord>>(&all))
            for (const ArchivedRecord& record : *records)
                if (record.series == series) numbers.push_back(record.record.number);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    /// The numbers of the records the box holds as downloaded.
    std::vector<int> inTheBox() const {
        std::vector<int> numbers;
        for (const Record& record : commands.downloadedRecords())
            numbers.push_back(record.number);
        return numbers;
    }
    QString status() const { return page.txtHaveDone()->toPlainText(); }
    QString said() const {
        QStringList texts;
        for (const Message& message : messages.shown)
            texts << message.text;
        return texts.join(QStringLiteral("\n---\n"));
    }

    TempProgramFolder folder;
    RequestBoxes boxes;
    RecordPage page;
    RecordingMessages messages;
    AnsweringQuestions questions{false};
    AnsweringFileChooser files;
    RecordCommands commands;
    std::unique_ptr<RecordArchivePanel> panel;
};

inline std::vector<int> Numbers(int from, int to, std::vector<int> before = {}) {
    for (int n = from; n <= to; ++n)
        before.push_back(n);
    return before;
}
