/*
 * Each test points TMPDIR at a fresh folder, clears XDG_RUNTIME_DIR, calls EnsureRuntimeFolder and
 * then looks at the variable and the file system. The environment belongs to the whole process, so
 * the fixture keeps the two values it found and puts them back. A path that is already occupied in
 * the wrong way must leave the variable empty instead of stopping the start.
 */
#include "RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The temporary folder and XDG_RUNTIME_DIR of one test, given back afterwards.
class RuntimeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        restore("TMPDIR", savedTemp);
        restore("XDG_RUNTIME_DIR", savedRuntime);
    }
    static void restore(const char* name, const QByteArray& value) {
        // An unset variable was saved as a null array, one set to nothing as an empty array that
        // is not null. Testing isEmpty would unset both.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QString expected() const {
        return temp.path() + QStringLiteral("/recorder-companion-runtime-%1").arg(::getuid());
    }

    // Initialised when the fixture is constructed, so before SetUp overwrites the environment.
    QByteArray savedTemp = qgetenv("TMPDIR");
    QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir temp;
};

TEST_F(RuntimeFolder, WithoutOneAFolderOnlyTheUserCanEnterIsMadeAndNamed) {
    EnsureRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), expected());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(expected()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());
    EnsureRuntimeFolder();  // the next start takes the same folder
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), expected());
}

TEST_F(RuntimeFolder, OneTheSessionGivesIsKept) {
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    EnsureRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/1000"));
    EXPECT_FALSE(QFileInfo::exists(expected()));
}

TEST_F(RuntimeFolder, AFolderOthersCanEnterOrALinkIsNotTaken) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"open to others",
         [](const QString& path) {
             // A failed ASSERT leaves only this lambda; the loop below still goes on to
             // EnsureRuntimeFolder.
             ASSERT_TRUE(QDir().mkdir(path));
             ::chmod(QFile::encodeName(path).constData(), 0755);
         }},
        {"a link to another folder",
         [this](const QString& path) {
             ASSERT_TRUE(QDir().mkdir(temp.filePath(QStringLiteral("elsewhere"))));
             ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("elsewhere")), path));
         }},
        {"a file",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file or link goes first: on a link, removeRecursively would empty the folder behind
        // it.
        QFile::remove(expected());
        QDir(expected()).removeRecursively();
        c.make(expected());
        qunsetenv("XDG_RUNTIME_DIR");
        EnsureRuntimeFolder();
        EXPECT_TRUE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
    }
}

}  // namespace
