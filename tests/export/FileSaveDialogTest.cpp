/*
 * Runs the program's real save dialog and works it from inside. askSaveName blocks in the dialog's
 * own event loop, so the steps must be set up with WhenDialogShows before each call. They run in
 * that loop and have to close the dialog, or the call would not return.
 */
#include "DialogFileChooser.h"
#include "ExportPanel.h"
#include "TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Acts on the dialog once it is up: the test's hands while the dialog runs its own loop.
void WhenDialogShows(std::function<void(QFileDialog*)> act) {
    // A zero timer fires once an event loop runs, which here is the dialog's. If the dialog is not
    // the active modal widget yet, the function sets itself up again. act is captured by copy
    // because this call has returned by then.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenDialogShows(act);
            return;
        }
        act(dialog);
    });
}

// The text export's question, asked through the program's own file chooser.
TEST(FileSaveDialog, OffersTextFilesFromTheStartFolderWithTheLastName) {
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("txt")));
    const QString txt = folder.filePath(QStringLiteral("txt"));
    DialogFileChooser dialog;
    QStringList filters;
    QString directory;
    bool saving = false;
    WhenDialogShows([&](QFileDialog* shown) {
        filters = shown->nameFilters();
        directory = shown->directory().absolutePath();
        saving = shown->acceptMode() == QFileDialog::AcceptSave;
        // Asking before an existing file is overwritten is left to the dialog.
        EXPECT_FALSE(shown->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_TRUE(shown->defaultSuffix().isEmpty());
        shown->selectFile(QStringLiteral("report"));
        // accept is protected in QFileDialog and public in QDialog, hence the cast.
        static_cast<QDialog*>(shown)->accept();
    });
    const std::optional<QString> chosen =
        dialog.askSaveName(nullptr, TextExportQuestion(txt, QString()));
    EXPECT_EQ(filters, QStringList{QStringLiteral("txt (*.txt)")});
    EXPECT_EQ(QDir::cleanPath(directory), QDir::cleanPath(txt));
    EXPECT_TRUE(saving);
    ASSERT_TRUE(chosen.has_value());
    // No extension is added: the export refuses such a name itself.
    EXPECT_EQ(QDir::cleanPath(*chosen), QDir::cleanPath(txt + QStringLiteral("/report")));

    QStringList offered;
    WhenDialogShows([&](QFileDialog* shown) {
        offered = shown->selectedFiles();
        shown->reject();
    });
    // A cancelled dialog gives no name, though one was offered.
    EXPECT_FALSE(
        dialog.askSaveName(nullptr, TextExportQuestion(txt, txt + QStringLiteral("/last.txt")))
            .has_value());
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered[0].endsWith(QStringLiteral("last.txt")));
}

}  // namespace
