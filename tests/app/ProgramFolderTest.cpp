/*
 * Checks which folder the program keeps its files in and how that folder is filled. The fixture
 * builds an installed tree, a build tree and a home under one temporary root and points HOME and
 * XDG_CONFIG_HOME there. Choose is tested for its decision, Open for the folder and files it
 * leaves on disk. The two trees hold different comm.set contents, 4,19200 installed and 3,9600 in
 * the build, so a copied file shows where it came from.
 */
#include "ProgramFolder.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

/// HOME and XDG_CONFIG_HOME of one test, put back afterwards.
class UserEnvironment {
public:
    // The old values are read in the initialiser list, before the body overwrites them.
    UserEnvironment(const QString& home, const QString& config)
        : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    }
    ~UserEnvironment() {
        qputenv("HOME", home_);
        // For XDG_CONFIG_HOME empty and unset mean the same, so an empty value is simply removed.
        if (config_.isEmpty()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", config_);
        }
    }

private:
    QByteArray home_;
    QByteArray config_;
};

class ProgramFolderTest : public ::testing::Test {
protected:
    // root is declared before user, so its paths can be used here; on the way out user restores
    // the environment before root goes. The variables may name folders that are made only in the
    // body.
    ProgramFolderTest() : user(root.filePath("home"), root.filePath("home/.config")) {
        QDir(root.path()).mkpath(QStringLiteral("home/.config"));
        QDir(root.path()).mkpath(QStringLiteral("prefix/bin"));
        QDir(root.path()).mkpath(QStringLiteral("prefix/share/recorder-companion"));
        root.write(QStringLiteral("prefix/share/recorder-companion/comm.set"), "4,19200\r\n");
        root.write(QStringLiteral("prefix/share/recorder-companion/ModSet.set"), "1,21,20,1\r\n");
        // A build tree: the build put the delivered files beside the executable, and "保存"
        // has changed comm.set since.
        QDir(root.path()).mkpath(QStringLiteral("build/bin"));
        root.write(QStringLiteral("build/bin/comm.set"), "3,9600\r\n");
        root.write(QStringLiteral("build/bin/ModSet.set"), "1,21,20,1\r\n");
    }
    /// An installed executable's folder, which this user could write.
    QString bin() const { return root.filePath("prefix/bin"); }
    QString buildBin() const { return root.filePath("build/bin"); }
    // The sort is case-sensitive, so ModSet.set comes before comm.set in the expected lists.
    // Hidden files count too, so a leftover temporary file would show.
    QStringList names(const char* folder) const {
        QStringList names =
            QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort();
        return names;
    }
    QString path(const char* name) const { return root.filePath(QString::fromUtf8(name)); }

    TempProgramFolder root;
    UserEnvironment user;
};

// The delivered files beside the executable are what sets build/bin apart from prefix/bin, which
// is empty.
TEST_F(ProgramFolderTest, ABuildTreeKeepsItsFilesBesideTheExecutable) {
    const ProgramFolder chosen = ProgramFolders::Choose(buildBin());
    EXPECT_TRUE(chosen.besideExecutable);
    EXPECT_EQ(chosen.folder, buildBin());
    EXPECT_EQ(chosen.exportFolder, buildBin());
    EXPECT_TRUE(ProgramFolders::TitleNote(chosen).isEmpty());

    // Used as it is, and nothing is made in the user's home.
    QString why;
    ASSERT_TRUE(ProgramFolders::Open(buildBin(), &why)) << why.toStdString();
    EXPECT_EQ(names("build/bin"), (QStringList{"ModSet.set", "comm.set"}));
    EXPECT_EQ(names("home/.config"), QStringList());
}

TEST_F(ProgramFolderTest, AnInstalledExecutableUsesTheUsersOwnFolderEvenWhereItCouldWrite) {
    // root may write /usr/bin, and must still never write there.
    const ProgramFolder chosen = ProgramFolders::Choose(bin());
    EXPECT_FALSE(chosen.besideExecutable);
    EXPECT_EQ(chosen.folder, path("home/.config/recorder-companion"));
    // No user-dirs.dirs exists in this home, so the documents folder is the default one,
    // Documents.
    EXPECT_EQ(chosen.exportFolder, path("home/Documents/recorder-companion"));
    // The home part of the path is shortened to ~ in the title.
    EXPECT_EQ(ProgramFolders::TitleNote(chosen),
              QStringLiteral(" — 程序目录 ~/.config/recorder-companion"));
    // Worked out from the path alone: the last part, bin, gives way to share/recorder-companion,
    // so /usr/bin leads to /usr/share/recorder-companion.
    EXPECT_EQ(ProgramFolders::DefaultsFolder(QStringLiteral("/usr/bin")),
              QStringLiteral("/usr/share/recorder-companion"));
}

TEST_F(ProgramFolderTest, TheExportsGoWhereXdgUserDirsPutsTheDocuments) {
    // The file lies in the folder XDG_CONFIG_HOME names, and its $HOME stands for the test's home,
    // which gives home/Dokumente.
    root.write(QStringLiteral("home/.config/user-dirs.dirs"),
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(ProgramFolders::Choose(bin()).exportFolder,
              path("home/Dokumente/recorder-companion"));
}

// A given folder takes the exports as well, so neither the configuration folder nor Documents
// plays a part.
TEST_F(ProgramFolderTest, AGivenFolderHoldsEverythingOfItsOwn) {
    const ProgramFolder chosen = ProgramFolders::Choose(bin(), path("service"));
    EXPECT_FALSE(chosen.besideExecutable);
    EXPECT_EQ(chosen.folder, path("service"));
    EXPECT_EQ(chosen.exportFolder, path("service"));
}

TEST_F(ProgramFolderTest, ANewFolderIsTheUsersAloneWithTheDeliveredFilesCopiedIn) {
    QString why;
    const auto opened = ProgramFolders::Open(bin(), &why);
    ASSERT_TRUE(opened) << why.toStdString();
    EXPECT_EQ(opened->folder, path("home/.config/recorder-companion"));
    EXPECT_EQ(root.read(QStringLiteral("home/.config/recorder-companion/comm.set")), "4,19200\r\n");
    EXPECT_EQ(names("prefix/bin"), QStringList());
    EXPECT_FALSE(QFileInfo::exists(path("home/Documents"))) << "made by the first export only";

    // The same executable again, now with a folder given; it does not exist yet, so Open has to
    // make and fill it.
    ASSERT_TRUE(ProgramFolders::Open(bin(), &why, path("service"))) << why.toStdString();
    EXPECT_EQ(root.read(QStringLiteral("service/comm.set")), "4,19200\r\n");
    EXPECT_EQ(root.read(QStringLiteral("service/ModSet.set")), "1,21,20,1\r\n");
    // Qt's User bits tell what the current user may do, and so repeat the owner's bits here. They
    // are masked out, which leaves 0700 to compare: any group or other bit would fail the test.
    const QFileDevice::Permissions forThisUser =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFileInfo(path("service")).permissions() & ~forThisUser,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(names("service"), (QStringList{"ModSet.set", "comm.set"}));
}

TEST_F(ProgramFolderTest, AFolderGivenToABuildTreesExecutableGetsTheFilesBesideIt) {
    QString why;
    ASSERT_TRUE(ProgramFolders::Open(buildBin(), &why, path("service"))) << why.toStdString();
    // 3,9600 is the build tree's value; 4,19200 would mean that the installed defaults were
    // copied.
    EXPECT_EQ(root.read(QStringLiteral("service/comm.set")), "3,9600\r\n");
}

// The folder is filled file by file: comm.set exists and keeps its contents, while the missing
// ModSet.set is still added.
TEST_F(ProgramFolderTest, TheUsersOwnSettingsStayAsTheyAre) {
    QDir(root.path()).mkpath(QStringLiteral("service"));
    root.write(QStringLiteral("service/comm.set"), "3,9600\r\n");
    QString why;
    ASSERT_TRUE(ProgramFolders::Open(bin(), &why, path("service"))) << why.toStdString();
    EXPECT_EQ(root.read(QStringLiteral("service/comm.set")), "3,9600\r\n");
    EXPECT_EQ(root.read(QStringLiteral("service/ModSet.set")), "1,21,20,1\r\n");
}

TEST_F(ProgramFolderTest, AFolderThatCannotBeMadeSaysWhere) {
    // A path below a plain file cannot be made by anyone, root included, so the failure does not
    // depend on who runs the test.
    root.write(QStringLiteral("occupied"), "a file where the folder should be");
    QString why;
    EXPECT_FALSE(ProgramFolders::Open(bin(), &why, path("occupied/service")));
    EXPECT_TRUE(why.contains(path("occupied/service"))) << why.toStdString();
}

}  // namespace
