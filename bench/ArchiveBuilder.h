#pragma once

// The archive of one recorder at one record a minute, built night by night as downloads
// would fill it: one download of a day's 1,440 records each, a clear between them. For the
// benchmarks of the archive, the report and the archive's exports.
#include "Archive.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ArchiveBuilder {

inline constexpr int kPerDay = 1440;
inline const QDateTime kStart(QDate(2025, 1, 1), QTime(0, 0));

inline std::uint8_t Bcd(int value) {
    return std::uint8_t((value / 10) << 4 | (value % 10));
}

/// Record number of a series at minute `minute` from kStart, dated at.
inline Record Made(int number, const QDateTime& at, int minute) {
    Record record;
    record.number = number;
    const QDate day = at.date();
    const QTime time = at.time();
    record.date = {Bcd(day.year() - 2000), Bcd(day.month()), Bcd(day.day()), Bcd(time.hour()),
                   Bcd(time.minute())};
    record.values.resize(20);
    for (int p = 0; p < 20; ++p)
        record.values[size_t(p)] =
            std::uint16_t(2500 + 300 * std::sin(minute / 500.0 + p) + 40 * std::sin(minute / 7.0));
    return record;
}

template <typename T>
T Take(std::variant<T, ArchiveProblem> result) {
    if (auto* problem = std::get_if<ArchiveProblem>(&result)) {
        std::fprintf(stderr, "%s\n", Describe(*problem).toUtf8().constData());
        std::exit(1);
    }
    return std::move(std::get<T>(result));
}

/// Fills the archive with `days` days of the recorder `name` (station 2, interval 60) from
/// kStart; returns the minutes filled, the next record's minute.
inline int Build(Archive& archive, const QString& name, int days) {
    int minute = 0;
    for (int day = 0; day < days; ++day) {
        DownloadStart start;
        start.recorder = name;
        start.station = 2;
        start.interval = 60;
        start.series = day + 1;
        start.program = QStringLiteral("bench");
        ArchiveDownload download = Take(archive.beginDownload(start));
        std::vector<Record> records;
        for (int number = 1; number <= kPerDay; ++number, ++minute)
            records.push_back(Made(number, kStart.addSecs(60LL * minute), minute));
        const StoreReport report = archive.store(download, records);
        if (report.problem) {
            std::fprintf(stderr, "%s\n", Describe(report.problem).toUtf8().constData());
            std::exit(1);
        }
    }
    return minute;
}

}  // namespace ArchiveBuilder
