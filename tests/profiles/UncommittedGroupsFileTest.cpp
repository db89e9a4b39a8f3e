// The record of the groups whose commit was not confirmed: one entry a recorder, kept apart
// from the others' entries, and never trusted when it is damaged.
#include "UncommittedGroupsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

const QString kLine = QStringLiteral("/dev/ttyUSB0");

std::set<int> All() {
    return {0, 1, 2, 3, 4, 5};
}

// Gives a test its own temporary folder, with raw access to the file beside access through the
// class under test. The folder goes with the fixture, so nothing one test leaves can reach the
// next.
class LogFile : public ::testing::Test {
protected:
    QString path() const {
        return folder.filePath(QLatin1String(UncommittedGroupsFile::kFileName));
    }
    // The ASSERT leaves just this helper on failure, not the test that called it. The local QFile
    // closes on return, so the bytes are on disk before the next log() looks for them.
    void write(const QByteArray& text) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray read(const QString& name) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Builds a new object at each call over the same folder, so what one object kept has to be
    // found by another through the file.
    UncommittedGroupsFile log(int station, const QString& line = kLine) const {
        return UncommittedGroupsFile(folder.path(), line, station);
    }

    QTemporaryDir folder;
};

// A recorder is the line and the station together: station 22 on the serial line and station 22 on
// the tcp line hold separate parts.
TEST_F(LogFile, KeepsEachRecorderApartAndForgetsAnEntryThatEmpties) {
    EXPECT_TRUE(log(22).pending().parts.empty()) << "no file: nothing waits";
    QString why;
    ASSERT_TRUE(log(22).keep({1, 5}, &why)) << why.toStdString();
    ASSERT_TRUE(log(23).keep({0}, &why));
    ASSERT_TRUE(log(22, QStringLiteral("tcp://10.0.0.5:4001")).keep({2}, &why));
    EXPECT_EQ(log(22).pending().parts, (std::set<int>{1, 5}));
    EXPECT_EQ(log(23).pending().parts, std::set<int>{0});
    EXPECT_EQ(log(22, QStringLiteral("tcp://10.0.0.5:4001")).pending().parts, std::set<int>{2});
    EXPECT_TRUE(log(22).pending().warning.isEmpty());
    ASSERT_TRUE(log(22).keep({}, &why));
    EXPECT_TRUE(log(22).pending().parts.empty());
    EXPECT_EQ(log(23).pending().parts, std::set<int>{0});
    // Three recorders were kept and one was emptied, so two entries prove that the emptied one
    // left the file instead of staying with an empty list.
    const auto entries = UncommittedGroupsFile::Parse(read(path()), &why);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 2u);
}

// A damaged file reads as all six parts pending, with a warning, so doubt leads to committing too
// much rather than too little.
TEST_F(LogFile, ADamagedFileCommitsEverythingAndIsMovedAsideBeforeTheNextWrite) {
    const QByteArray cases[] = {
        "{\"format\": \"recorder-companion uncommitted groups\"",  // cut short
        "[]",
        "{\"format\": \"something else\", \"version\": 1, \"recorders\": []}",
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 2, \"recorders\": "
        "[]}",
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 1}",
        // a part given twice, a part 6, no line, a station out of range
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 1, \"recorders\": "
        "[{\"line\": \"a\", \"station\": 2, \"updates\": [1, 1]}]}",
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 1, \"recorders\": "
        "[{\"line\": \"a\", \"station\": 2, \"updates\": [6]}]}",
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 1, \"recorders\": "
        "[{\"station\": 2, \"updates\": [1]}]}",
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 1, \"recorders\": "
        "[{\"line\": \"a\", \"station\": 300, \"updates\": [1]}]}",
        // the same recorder twice, a key twice
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 1, \"recorders\": "
        "[{\"line\": \"a\", \"station\": 2, \"updates\": []}, "
        "{\"line\": \"a\", \"station\": 2, \"updates\": [1]}]}",
        "{\"format\": \"recorder-companion uncommitted groups\", \"version\": 1, \"recorders\": "
        "[{\"line\": \"a\", \"station\": 2, \"updates\": [], \"updates\": [1]}]}",
    };
    for (const QByteArray& text : cases) {
        write(text);
        const CommitLog::Pending pending = log(22).pending();
        EXPECT_EQ(pending.parts, All()) << text.toStdString();
        EXPECT_TRUE(pending.warning.contains(QStringLiteral("已损坏"))) << text.toStdString();
        QString why;
        // Even keeping nothing has to write here: the damaged text is moved aside and the file
        // left in its place reads without a warning.
        ASSERT_TRUE(log(22).keep({}, &why)) << why.toStdString();
        // The cases share one folder, so the .damaged file of the case before must give way to
        // this one.
        EXPECT_EQ(read(path() + QStringLiteral(".damaged")), text) << "kept for a person to read";
        EXPECT_TRUE(log(22).pending().warning.isEmpty()) << text.toStdString();
    }
}

TEST_F(LogFile, ReadsBackWhatItWrote) {
    // The quotes inside a line name must survive the JSON text, and so must an entry with no
    // parts, although keep() drops such an entry.
    const std::vector<UncommittedGroupsFile::Entry> entries = {
        {kLine, 22, {1, 5}},
        {QStringLiteral("COM3 \"x\""), 1, {}},
        {QStringLiteral("b"), 247, All()}};
    QString why;
    const auto parsed = UncommittedGroupsFile::Parse(UncommittedGroupsFile::Text(entries), &why);
    ASSERT_TRUE(parsed) << why.toStdString();
    EXPECT_EQ(*parsed, entries);
}

TEST_F(LogFile, ProgramsKeepingAtOnceLoseNoEntry) {
    std::vector<std::thread> threads;
    for (int station = 1; station <= 4; ++station) {
        threads.emplace_back([this, station] {
            for (int round = 0; round < 5; ++round) {
                QString why;
                // Stations 1 to 4 are their own first part, and the second follows the round. In
                // the last round, 4, station 2 keeps {2, 4}, while station 4 keeps {4, 4}, which
                // the set folds to {4}.
                EXPECT_TRUE(log(station).keep({station % 6, round % 6}, &why)) << why.toStdString();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int station = 1; station <= 4; ++station)
        EXPECT_EQ(log(station).pending().parts, (std::set<int>{station % 6, 4})) << station;
}

}  // namespace
