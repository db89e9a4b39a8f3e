#pragma once

#include "ArchiveConnection.h"
#include "ArchivePlace.h"
#include "CliProcess.h"
#include "ModbusMaster.h"
#include "SimulatorProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>

/// The archive.json that names the place's archive.
inline QByteArray ArchiveJson(const ArchiveSettings& settings) {
    QJsonObject object;
    if (settings.engine == ArchiveSettings::Engine::SQLite) {
        object.insert("sqlite", settings.sqliteFile);
    } else {
        object.insert("postgresql", QJsonObject{{"host", settings.postgres.host},
                                                {"port", settings.postgres.port},
                                                {"database", settings.postgres.database},
                                                {"user", settings.postgres.user},
                                                {"passwordFile", settings.postgres.passwordFile}});
    }
    return QJsonDocument(object).toJson();
}

/// How often each record was asked for, from the simulator's trace ("request ... 04 HH LL").
inline std::map<int, int> RecordReads(const QStringList& trace) {
    std::map<int, int> reads;
    for (const QString& line : trace) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 6 || words[0] != QLatin1String("request") ||
            words[3] != QLatin1String("04"))
            continue;
        ++reads[(words[4] + words[5]).toInt(nullptr, 16) / 23 + 1];
    }
    return reads;
}

/// Each record from..to asked for once.
inline std::map<int, int> Once(int from, int to, std::map<int, int> more = {}) {
    for (int n = from; n <= to; ++n)
        ++more[n];
    return more;
}

/// recorder-cli in its program folder, whose archive.json names an archive on one engine,
/// and the simulator as station 21 (trace on, no records made by itself) on port 4's line.
class DownloadLine : public testing::TestWithParam<ArchivePlace::Engine> {
protected:
    void SetUp() override {
        place = std::make_unique<ArchivePlace>(GetParam());
        if (!place->ready()) GTEST_SKIP() << place->whyNot().toStdString();
        cli.folder.write(QStringLiteral("archive.json"), ArchiveJson(place->settings()));
    }

    /// Starts the simulator with records stored; false (with a failure) if it did not.
    bool startSimulator(int records, const QStringList& more = {}) {
        const QString link = cli.folder.filePath(QStringLiteral("recorder.pty"));
        if (!sim.start(link, QStringList{"--station", "21", "--records", QString::number(records),
                                         "--trace"} +
                                 more)) {
            ADD_FAILURE() << sim.why().toStdString();
            return false;
        }
        cli.folder.write(QStringLiteral("ports.set"),
                         QStringLiteral("4,\"%1\"\r\n").arg(link).toUtf8());
        // No record may come of itself while a test counts them.
        return command(QStringLiteral("set 116 0"));
    }
    bool command(const QString& line) {
        const bool done = sim.command(line);
        EXPECT_TRUE(done) << line.toStdString() << ": " << sim.why().toStdString();
        return done;
    }
    /// The records asked for since the last call.
    std::map<int, int> reads() {
        // A command is answered after the trace lines before it.
        command(QStringLiteral("normal"));
        return RecordReads(sim.output());
    }
    /// "清条数" as the window sends it, then records made with point 3 at 12.34, so that
    /// they tell themselves apart from the old ones.
    void clearAndRecord(int records) {
        {
            ModbusMaster master(sim.linkPath(), 21);
            ASSERT_TRUE(master.isConnected());
            ASSERT_TRUE(master.write(0x79, std::vector<std::uint16_t>{0}));
            ASSERT_TRUE(master.coil(3));
        }
        ASSERT_TRUE(command(QStringLiteral("set 2 1234")));
        for (int i = 0; i < records; ++i)
            ASSERT_TRUE(command(QStringLiteral("record")));
    }
    void record(int records) {
        for (int i = 0; i < records; ++i)
            ASSERT_TRUE(command(QStringLiteral("record")));
    }
    /// The recorder's memory as libmodbus's own master reads it.
    std::vector<Record> memory() {
        ModbusMaster master(sim.linkPath(), 21);
        EXPECT_TRUE(master.isConnected());
        // A download killed midway may leave the end of a reply on the line: a request that
        // meets it is asked again, after the line is emptied.
        const auto ask = [&master](const auto& request) {
            auto answer = request();
            for (int again = 0; again < 3 && !answer; ++again) {
                modbus_flush(master.context());
                answer = request();
            }
            return answer;
        };
        const std::optional<std::uint16_t> counted = ask([&] { return master.holding(0x79); });
        EXPECT_TRUE(counted.has_value()) << "the count";
        const int count = counted.value_or(0);
        std::vector<Record> records;
        for (int n = 1; n <= count; ++n) {
            const auto registers = ask([&] { return master.input((n - 1) * 23, 23); });
            EXPECT_TRUE(registers.has_value()) << "record " << n;
            QByteArray bytes;
            for (const std::uint16_t value : registers.value_or(std::vector<std::uint16_t>{}))
                bytes.append(char(value >> 8)).append(char(value & 0xFF));
            if (auto record = Record::FromData(n, bytes, 20)) records.push_back(*record);
        }
        // Its own reads are no download's.
        reads();
        return records;
    }

    CliResult download(const QString& recorder, const QStringList& more = {}) {
        return cli.run(QStringList{"download", "--new", "--recorder", recorder, "--fast"} + more,
                       {}, 120000);
    }

    /// The records of a series of the recorder, by number.
    std::vector<Record> series(const QString& recorder, int number) {
        auto archive = place->open();
        if (!archive) return {};
        auto all = archive->records(recorder, 0, std::numeric_limits<qint64>::max());
        std::vector<Record> found;
        if (auto* records = std::get_if<std::vector<ArchivedRecord>>(&all))
            for (const ArchivedRecord& archived : *records)
                if (archived.series == number) found.push_back(archived.record);
        std::sort(found.begin(), found.end(),
                  [](const Record& a, const Record& b) { return a.number < b.number; });
        return found;
    }
    /// Rows of the records table: each record once means as many as the records.
    qint64 rows() {
        auto archive = place->open();
        if (!archive) return -1;
        QSqlQuery query = archive->connection().prepare("SELECT count(*) FROM records");
        if (archive->connection().run(query) || !query.next()) return -1;
        return query.value(0).toLongLong();
    }

    std::unique_ptr<ArchivePlace> place;
    CliInstall cli;
    SimulatorProcess sim;
};
