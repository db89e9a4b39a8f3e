// A program that writes to an archive, for the tests that kill it or run two at once:
//   archive-test-writer SETTINGS.json each RECORDER COUNT
//       stores records 1..COUNT one by one, saying "stored N" after each
//   archive-test-writer SETTINGS.json import RECORDER COUNT [hold] [ROUNDS]
//       imports a text export of records 1..COUNT (ROUNDS files of other series), saying
//       "inside N" once the import's transaction holds N records; hold waits there for a line
//       on standard input
#include "Archive.h"
#include "ArchiveFixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int Fail(const QString& why) {
    std::printf("problem %s\n", why.toUtf8().constData());
    std::fflush(stdout);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return Fail(QStringLiteral("usage: SETTINGS each|import RECORDER COUNT"));
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) return Fail(file.errorString());
    const QString folder = QFileInfo(args[1]).absolutePath();
    auto settings = ArchiveSettingsFile::ParseBytes(file.readAll(), args[1], folder, folder);
    if (auto* problem = std::get_if<ArchiveProblem>(&settings)) return Fail(Describe(*problem));
    auto opened =
        Archive::Open(std::get<ArchiveSettings>(settings), QStringLiteral("archive-test-writer"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) return Fail(Describe(*problem));
    Archive& archive = *std::get<std::unique_ptr<Archive>>(opened);
    std::printf("opened\n");
    std::fflush(stdout);
    const QString recorder = args[3];
    const int count = args[4].toInt();
    if (args[2] == QLatin1String("each")) {
        DownloadStart start;
        start.recorder = recorder;
        start.series = 1;
        start.program = QStringLiteral("archive-test-writer");
        auto began = archive.beginDownload(start);
        if (auto* problem = std::get_if<ArchiveProblem>(&began)) return Fail(Describe(*problem));
        ArchiveDownload download = std::get<ArchiveDownload>(began);
        for (int number = 1; number <= count; ++number) {
            const StoreReport report = archive.store(download, ArchiveFixtures::Made(number));
            if (report.problem) return Fail(Describe(report.problem));
            std::printf("stored %d\n", number);
            std::fflush(stdout);
        }
        return 0;
    }
    const bool hold = args.contains(QStringLiteral("hold"));
    const int rounds =
        args.size() > 5 && args.last() != QLatin1String("hold") ? args.last().toInt() : 1;
    for (int round = 0; round < rounds; ++round) {
        const QDateTime begins = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).addDays(7 * round);
        const QByteArray text =
            ArchiveFixtures::TextExport(ArchiveFixtures::MadeRange(1, count, begins, round));
        bool told = false;
        const ImportStart start{recorder, QStringLiteral("archive-test-writer"), QString(),
                                QStringLiteral("round-%1.txt").arg(round)};
        auto imported = archive.importTextExport(start, text, [&](int done, int) {
            if (done == 0 || told) return true;
            told = true;
            std::printf("inside %d\n", done);
            std::fflush(stdout);
            if (hold) {
                std::string line;
                std::getline(std::cin, line);
            }
            return true;
        });
        if (auto* problem = std::get_if<ArchiveProblem>(&imported)) return Fail(Describe(*problem));
        std::printf("imported %d\n", std::get<ImportReport>(imported).added);
        std::fflush(stdout);
    }
    return 0;
}
