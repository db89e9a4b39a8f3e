/*
 * Clicks the two export buttons of a real panel and looks at what they leave behind: files in a
 * temporary folder, messages, opened paths and the captions of the progress box. The save dialog,
 * the launcher and the port's queue are test versions that answer from fields, which a test may
 * change between clicks because they are read at the time of use. Hooks in the dialog and the
 * launcher let a test click again in the middle of an export.
 */
#include "ExportPanel.h"
#include "ExportServices.h"
#include "PicCounter.h"
#include "RecordPage.h"
#include "RecordTextSource.h"
#include "RecordTexts.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TextExport.h"
#include "VirtualClock.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The text export's save dialog, answered: its start folders and offered names kept.
struct AnsweringDialog : FileChooser {
    // Empty means that the user cancels.
    std::optional<QString> answer;
    // Runs before the answer is returned, so the export is still waiting for its file name.
    std::function<void()> whileOpen;
    QStringList startFolders;
    QStringList offeredNames;
    std::optional<QString> askSaveName(QWidget*, const FileQuestion& question) override {
        EXPECT_EQ(question.name, QStringLiteral("CommonDialog1"));
        EXPECT_EQ(question.filter, QStringLiteral("txt (*.txt)"));
        // One entry a question, so the length also tells how often the dialog came up.
        startFolders << question.folder;
        offeredNames << question.offered;
        if (whileOpen) whileOpen();
        return answer;
    }
    std::optional<QString> askOpenName(QWidget*, const FileQuestion&) override {
        ADD_FAILURE() << "the exports open nothing";
        return std::nullopt;
    }
};

struct RecordingLauncher : FileLauncher {
    QStringList textFiles;
    QStringList workbooks;
    // False plays a computer on which no program opens the file; the path is recorded all the
    // same.
    bool starts = true;
    std::function<void()> whileStarting;
    bool openTextFile(const QString& path) override {
        textFiles << path;
        if (whileStarting) whileStarting();
        return starts;
    }
    bool openWorkbook(const QString& path) override {
        workbooks << path;
        if (whileStarting) whileStarting();
        return starts;
    }
};

// The one nonzero value is point 1: 00 FA is 250 hundredths, 02.50 in the text file.
QString ThreeRecords() {
    RecordBytes record;
    record.values[0] = 0x00FA;
    return record.piece().repeated(3);
}

class ExportButtons : public ::testing::Test {
protected:
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    PicCounter* box() const { return page.picCounter(); }

    TempProgramFolder folder;
    VirtualClock clock;
    RecordingMessages messages;
    AnsweringDialog dialog;
    RecordingLauncher launcher;
    // The count as the user would type it; 0 sets no limit.
    QString limit = QStringLiteral("0");
    // Commands waiting for the port, as the engine holds them during a download.
    bool portBusy = false;
    std::vector<std::function<void()>> queued;
    // Runs a command at once, or keeps it while portBusy is set. Nothing empties the queue by
    // itself: a test calls the kept command to play the end of the download.
    void inTurn(std::function<void()> command) {
        if (portBusy) {
            queued.push_back(std::move(command));
        } else {
            command();
        }
    }
    RecordPage page;
    // The time is fixed at 5 March 2026, 09:07, which names the workbook 3-5-9-7.xls. The lambdas
    // capture this, not values, so a test can change limit, portBusy and downloaded after the
    // panel is built. downloaded is declared after the panel, so it may be read only once the
    // fixture is complete.
    ExportPanel panel{
        page,
        ExportPanelParts{folder.path(), messages, clock, dialog, launcher, [this] { return limit; },
                         [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7)); },
                         [this](std::function<void()> command) { inTurn(std::move(command)); },
                         QString(), [this] { return &downloaded; }}};
    // The records a download of this run wrote into the record box.
    std::vector<Record> downloaded;
};

TEST_F(ExportButtons, HaveTheirCaptions) {
    EXPECT_EQ(panel.cmdDoWithData2()->objectName(), QStringLiteral("cmdDoWithData2"));
    EXPECT_EQ(panel.cmdDoWithData2()->text(), QStringLiteral("导出数据为记事本TXT"));
    EXPECT_EQ(panel.cmdDoWithData()->objectName(), QStringLiteral("cmdDoWithData"));
    EXPECT_EQ(panel.cmdDoWithData()->text(), QStringLiteral("导出数据为EXCEL表格"));
}

TEST_F(ExportButtons, TextExportWritesTheFileAndOpensItInTheEditor) {
    page.txtReceive()->setPlainText(ThreeRecords());
    dialog.answer = path("out.txt");
    click(panel.cmdDoWithData2());

    EXPECT_EQ(folder.read(QStringLiteral("out.txt")).count("\r\n"), 3);
    EXPECT_EQ(launcher.textFiles, QStringList{path("out.txt")});
    EXPECT_TRUE(messages.shown.empty());
    // The box is hidden again by now but keeps the captions of the run, so they can still be read.
    EXPECT_TRUE(box()->isHidden());
    EXPECT_EQ(box()->Label5_0()->text(), QStringLiteral("正在处理"));
    EXPECT_EQ(box()->Label4_3()->text(), QStringLiteral("共3条"));
    EXPECT_EQ(box()->lblCountIC()->text(), QStringLiteral("3"));
    EXPECT_TRUE(page.txtHaveDone()->toPlainText().startsWith(
        QStringLiteral("2026-12-05 09:30  02.50 00.00 ")));
    EXPECT_EQ(panel.lastParse().ExportRecordCount, 3);
    // The first index is the point, counted from 0, and the second the record: only point 1 holds
    // 2.50.
    EXPECT_FLOAT_EQ(panel.lastParse().RecordValues(0, 2), 2.5f);
}

TEST_F(ExportButtons, TextExportWithoutAnEditorSaysWhereTheFileWasSaved) {
    page.txtReceive()->setPlainText(ThreeRecords());
    dialog.answer = path("out.txt");
    launcher.starts = false;
    click(panel.cmdDoWithData2());

    EXPECT_EQ(folder.read(QStringLiteral("out.txt")).count("\r\n"), 3);
    ASSERT_EQ(messages.shown.size(), 1u) << "no editor opened, and no word of it";
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(path("out.txt"))));
    EXPECT_TRUE(box()->isHidden());
}

TEST_F(ExportButtons, PiecesShownALineEachExportAsTheOneLineRecordText) {
    page.txtReceive()->setPlainText(ThreeRecords());
    dialog.answer = path("one-line.txt");
    // This file is the reference for the second export, where the line breaks between the pieces
    // must leave no trace.
    click(panel.cmdDoWithData2());

    page.txtReceive()->clear();
    RecordBytes record;
    record.values[0] = 0x00FA;
    for (int i = 0; i < 3; ++i)
        page.appendPiece(record.piece());
    ASSERT_EQ(page.txtReceive()->document()->blockCount(), 3);
    dialog.answer = path("a-line-each.txt");
    click(panel.cmdDoWithData2());

    EXPECT_EQ(folder.read(QStringLiteral("a-line-each.txt")),
              folder.read(QStringLiteral("one-line.txt")));
    EXPECT_EQ(panel.lastParse().ExportRecordCount, 3);
}

TEST_F(ExportButtons, TheDialogStartsInTheTxtFolderAndOffersTheLastName) {
    page.txtReceive()->setPlainText(ThreeRecords());
    click(panel.cmdDoWithData2());  // cancelled
    // The folder appears between the clicks: the first dialog starts in the program folder, the
    // next in its txt folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("txt")));
    dialog.answer = path("txt/a.txt");
    click(panel.cmdDoWithData2());
    click(panel.cmdDoWithData2());
    EXPECT_EQ(QDir::cleanPath(dialog.startFolders[0]), QDir::cleanPath(folder.path()));
    EXPECT_EQ(QDir::cleanPath(dialog.startFolders[1]), QDir::cleanPath(path("txt")));
    // A name is offered only after a dialog that was not cancelled, so the second question still
    // comes with none.
    EXPECT_EQ(dialog.offeredNames, (QStringList{QString(), QString(), path("txt/a.txt")}));
}

// Installed: the exports live in the user's documents, apart from the program folder.
TEST_F(ExportButtons, AnExportFolderOfItsOwnHoldsTheTxtFolderAndTheWorkbooks) {
    // The start folder falls back step by step: the txt folder inside the export folder, else the
    // export folder itself, else the user's home. All three dialogs are cancelled, as this test
    // sets no answer.
    TempProgramFolder documents;
    const QString exports = documents.filePath(QStringLiteral("recorder-companion"));
    panel.setExportFolder(exports);
    page.txtReceive()->setPlainText(ThreeRecords());
    click(panel.cmdDoWithData2());  // cancelled; nothing exported there yet
    ASSERT_TRUE(QDir().mkpath(exports));
    click(panel.cmdDoWithData2());
    ASSERT_TRUE(QDir().mkpath(exports + QStringLiteral("/txt")));
    click(panel.cmdDoWithData2());
    EXPECT_EQ(dialog.startFolders,
              (QStringList{QDir::homePath(), exports, exports + QStringLiteral("/txt")}));

    // The workbook export makes the data folder itself; the test has created only exports and its
    // txt folder.
    click(panel.cmdDoWithData());
    EXPECT_EQ(launcher.workbooks, QStringList{exports + QStringLiteral("/data/3-5-9-7.xls")});
    EXPECT_FALSE(QFileInfo::exists(path("data")));
}

TEST_F(ExportButtons, ANameNotEndingInTxtIsRefusedSilently) {
    page.txtReceive()->setPlainText(ThreeRecords());
    // The ending is compared with regard to case, so .TXT counts as a wrong one too.
    for (const char* name : {"report", "Report.TXT"}) {
        dialog.answer = path(name);
        click(panel.cmdDoWithData2());
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(launcher.textFiles.isEmpty());
    // 已处理 is the caption before a run and 正在处理 the one a run sets. isHidden could not tell the two
    // apart, as the box is hidden after a run too.
    EXPECT_EQ(box()->Label5_0()->text(), QStringLiteral("已处理")) << "the box never came up";
}

TEST_F(ExportButtons, AnEmptyRecordTextLeavesTheChosenFileAsItWas) {
    folder.write(QStringLiteral("old.txt"), "kept\r\n");
    dialog.answer = path("old.txt");
    click(panel.cmdDoWithData2());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("数据源为空，请先读取记录仪数据!"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("系统提示"));
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::None);
    // The count is the number of pieces less one, and an empty text has no pieces: 0 - 1 = -1.
    EXPECT_EQ(box()->Label4_3()->text(), QStringLiteral("共-1条"));
    EXPECT_TRUE(box()->isHidden());
    // The refusal has to come before the chosen file is opened for writing, which would empty it.
    EXPECT_EQ(folder.read(QStringLiteral("old.txt")), QByteArray("kept\r\n"));
    EXPECT_TRUE(launcher.textFiles.isEmpty());
}

TEST_F(ExportButtons, ACountThatIsNoNumberStopsBothExportsBeforeTheyWrite) {
    page.txtReceive()->setPlainText(ThreeRecords());
    limit = QStringLiteral("abc");
    dialog.answer = path("out.txt");
    click(panel.cmdDoWithData2());
    click(panel.cmdDoWithData());
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const Message& message : messages.shown) {
        EXPECT_TRUE(message.text.contains(QStringLiteral("“条数”"))) << message.text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("out.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("data")));
    EXPECT_TRUE(launcher.textFiles.isEmpty() && launcher.workbooks.isEmpty());
}

TEST_F(ExportButtons, WorkbookExportSavesIntoDataAndOpensTheWorkbook) {
    page.txtReceive()->setPlainText(ThreeRecords());
    click(panel.cmdDoWithData());
    ASSERT_EQ(launcher.workbooks.size(), 1);
    EXPECT_EQ(QDir::cleanPath(launcher.workbooks[0]), QDir::cleanPath(path("data/3-5-9-7.xls")));
    EXPECT_TRUE(QFileInfo(path("data/3-5-9-7.xls")).size() > 4096);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(box()->isHidden());

    // Still the same minute, so the name 3-5-9-7.xls is taken and the second workbook gets -2
    // added.
    launcher.starts = false;
    click(panel.cmdDoWithData());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("3-5-9-7-2.xls")));
}

TEST_F(ExportButtons, TheMarkerFileBlocksTheWorkbookExport) {
    page.txtReceive()->setPlainText(ThreeRecords());
    folder.write(QStringLiteral("excel.bz"), "");
    click(panel.cmdDoWithData());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("EXCEL已打开"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("系统提示"));
    // The records are counted before the marker file stops the export.
    EXPECT_EQ(box()->Label4_3()->text(), QStringLiteral("共3条"));
    EXPECT_TRUE(box()->isHidden());
    EXPECT_FALSE(QFileInfo::exists(path("data")));
}

TEST_F(ExportButtons, OnlyTheWorkbookExportEmptiesTheRecordLineForARejectedPiece) {
    // The fourth piece has two fields where a record needs at least nine, so it is counted but
    // rejected. The text export leaves the line of the last good record standing.
    page.txtReceive()->setPlainText(ThreeRecords() + QStringLiteral(" 5B 26 12"));
    dialog.answer = path("out.txt");
    click(panel.cmdDoWithData2());
    EXPECT_TRUE(page.txtHaveDone()->toPlainText().startsWith(QStringLiteral("2026-12-05 09:30")));
    click(panel.cmdDoWithData());
    EXPECT_TRUE(page.txtHaveDone()->toPlainText().isEmpty());
    EXPECT_EQ(box()->lblCountIC()->text(), QStringLiteral("4"));
}

TEST_F(ExportButtons, AnExportClickedDuringADownloadRunsWhenTheDownloadIsDone) {
    portBusy = true;
    // A record's piece is 46 bytes of three characters, so 138 characters are one whole record:
    // the download has got that far.
    page.txtReceive()->setPlainText(ThreeRecords().left(138));
    click(panel.cmdDoWithData());
    click(panel.cmdDoWithData());  // refused: one is waiting already
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(path("data")));
    page.txtReceive()->setPlainText(ThreeRecords());  // the download has appended the rest
    // The text has to be read now, not at the click, or the box would say 共1条.
    queued[0]();
    EXPECT_EQ(box()->Label4_3()->text(), QStringLiteral("共3条"));
    EXPECT_EQ(launcher.workbooks.size(), 1);
    EXPECT_FALSE(panel.exporting());
}

TEST_F(ExportButtons, AClickWhileAnExportRunsIsRefused) {
    page.txtReceive()->setPlainText(ThreeRecords());
    dialog.answer = path("out.txt");
    // Both clicks have to be refused while the dialog is open. Were the first one taken, a second
    // dialog would open and run this function again.
    dialog.whileOpen = [this] {
        EXPECT_TRUE(panel.exporting());
        click(panel.cmdDoWithData2());
        click(panel.cmdDoWithData());
    };
    click(panel.cmdDoWithData2());
    EXPECT_EQ(dialog.startFolders.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("data")));

    dialog.whileOpen = nullptr;
    // Now from inside the launcher: the workbook is already written but the export is still
    // running, so a second one would save 3-5-9-7-2.xls.
    launcher.whileStarting = [this] { click(panel.cmdDoWithData()); };
    click(panel.cmdDoWithData());
    EXPECT_EQ(launcher.workbooks.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("data/3-5-9-7-2.xls")));
    EXPECT_FALSE(panel.exporting());
}

TEST_F(ExportButtons, ExportTheDownloadedRecordsUntilTheBoxIsEditedAndThenItsText) {
    // Three records as the download shows them, a line each; point 1 of record 2 is 00 FA.
    for (int n = 1; n <= 3; ++n) {
        RecordBytes bytes;
        // A minute of its own for each record, 31 to 33, so that the edit below finds record 2
        // alone.
        bytes.date[4] = std::uint8_t(0x30 + n);
        if (n == 2) bytes.values[0] = 0x00FA;
        downloaded.push_back(*Record::FromData(n, bytes.bytes(), 20));
        // Made from the kept record itself, so the box and downloaded agree until the text is
        // edited.
        page.appendPiece(RecordPiece(downloaded.back()));
    }
    const QByteArray ofTheText = TextExportFile(ParseRecordText(page.recordText(), 0, kRecorder20));
    dialog.answer = path("records.txt");
    click(panel.cmdDoWithData2());
    EXPECT_TRUE(panel.lastParse().fromRecords);
    EXPECT_EQ(folder.read(QStringLiteral("records.txt")), ofTheText);
    click(panel.cmdDoWithData());
    EXPECT_TRUE(panel.lastParse().fromRecords);
    EXPECT_EQ(panel.lastParse().ExportRecordCount, 3);

    // Point 1 of record 2 typed over by hand: 01 00 is 2.56.
    QString text = page.txtReceive()->toPlainText();
    const QString typed = QStringLiteral(" 5B 26 12 05 09 32 01 00");
    text.replace(QStringLiteral(" 5B 26 12 05 09 32 00 FA"), typed);
    page.txtReceive()->setPlainText(text);
    dialog.answer = path("edited.txt");
    click(panel.cmdDoWithData2());
    // One pair typed over is enough to make the whole export go by the text.
    EXPECT_FALSE(panel.lastParse().fromRecords);
    const QList<QByteArray> lines = folder.read(QStringLiteral("edited.txt")).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("\"2026-12-05 09:32  02.56 ")) << lines[1].constData();
}

}  // namespace
