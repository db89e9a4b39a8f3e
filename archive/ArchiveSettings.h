#pragma once

#include "ArchiveProblem.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

struct ProgramFolder;

/// A shared archive on a PostgreSQL server.
struct PostgresSettings {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    /// The password's own file, readable by its owner alone; empty for a server that needs
    /// none (a trusted local account).
    QString passwordFile;
    int connectTimeoutS = 10;
};

/// Where the archive lives: an SQLite file (the default), or a PostgreSQL database.
struct ArchiveSettings {
    enum class Engine { SQLite, PostgreSQL };
    Engine engine = Engine::SQLite;
    QString sqliteFile;
    PostgresSettings postgres;
    /// How long a write waits for another program that holds the archive.
    int busyTimeoutS = 60;

    /// The file for SQLite, "user@host:port/database" for PostgreSQL, for messages.
    QString where() const;
};

namespace ArchiveSettingsFile {

/// The settings file's name in the program folder.
inline constexpr char kName[] = "archive.json";
/// The archive's own file name in its folder.
inline constexpr char kSQLiteName[] = "archive.sqlite";

/// The folder of the default archive.sqlite: the program folder in a build tree or where
/// a folder was given (--folder), $XDG_DATA_HOME/recorder-companion for an installed program.
QString ArchiveFolder(const ProgramFolder& folder);

/// archive.sqlite in archiveFolder.
ArchiveSettings Default(const QString& archiveFolder);

/// The settings an object gives (`{"sqlite": FILE}` or `{"postgresql": {...}}`), with
/// relative paths taken from folder; the collector's file holds the same object under a key
/// of its own. An empty object is the default. Every fault, naming its key.
std::variant<ArchiveSettings, ArchiveProblem> Parse(const QJsonObject& object,
                                                    const QString& folder,
                                                    const QString& archiveFolder,
                                                    const QString& keyPrefix = {});

/// archive.json of the program folder when there is one, else the default.
std::variant<ArchiveSettings, ArchiveProblem> Read(const QString& programFolder,
                                                   const QString& archiveFolder);

/// Parse() of a file's bytes (where names the file in a problem).
std::variant<ArchiveSettings, ArchiveProblem> ParseBytes(const QByteArray& bytes,
                                                         const QString& where,
                                                         const QString& folder,
                                                         const QString& archiveFolder);

}  // namespace ArchiveSettingsFile

/// The password from its own file: the first line, without its line end. Refused when the
/// file can be read by its group or by others, or is not the user's own.
std::variant<QString, ArchiveProblem> ReadPasswordFile(const QString& path);
