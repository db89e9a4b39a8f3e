/*
 * Turns the archive's settings, read from a JSON file or from an object inside another file, into
 * one ArchiveSettings, or into a problem that lists the faults found. Read loads the file and
 * hands its bytes to ParseBytes, which checks that they are one JSON object without repeated keys
 * before Parse takes the values out. Parse starts from Default, so an absent optional key keeps
 * its default, and gathers faults in a Faults object instead of stopping at the first. The
 * settings hold only the path of the password file; ReadPasswordFile fetches the password
 * separately.
 */
#include "ArchiveSettings.h"

#include "FileErrors.h"
#include "JsonKeys.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {

// A key that Parse reads must stand in these lists too, or unknownKeys reports it as a fault. The
// user sees them in this order as the usable keys.
const QStringList kTopKeys{"sqlite", "postgresql", "busyTimeoutS"};
const QStringList kPostgresKeys{"host", "port",         "database",
                                "user", "passwordFile", "connectTimeoutS"};

// Collects the faults of one Parse. Its readers return a usable value even after a fault, so
// parsing goes on, and the caller must check `all` before it uses the result.
class Faults {
public:
    explicit Faults(QString prefix) : prefix_(std::move(prefix)) {}

    void add(SettingsFault::What what, const QString& key) {
        SettingsFault fault;
        fault.what = what;
        fault.key = prefix_ + key;
        all.push_back(fault);
    }
    // Reports the keys of the object that are not in `known`. The `where` text is the path to the
    // object, so "prot" inside the server object is named "postgresql.prot".
    void unknownKeys(const QJsonObject& object, const QStringList& known, const QString& where) {
        for (const QString& key : object.keys()) {
            if (known.contains(key)) continue;
            add(SettingsFault::What::UnknownKey, where + key);
            all.back().known = known.join(QStringLiteral(", "));
        }
    }
    // An absent optional key gives an empty text and no fault, but a key that is present with ""
    // is NotText. An empty passwordFile is therefore refused, not taken as "no password".
    QString text(const QJsonObject& object, const QString& key, const QString& where,
                 bool required) {
        if (!object.contains(key)) {
            if (required) add(SettingsFault::What::Missing, where + key);
            return {};
        }
        if (!object.value(key).isString() || object.value(key).toString().isEmpty()) {
            add(SettingsFault::What::NotText, where + key);
            return {};
        }
        return object.value(key).toString();
    }
    // An absent key gives the fallback silently; a refused value gives it too, but with a fault
    // that carries the bounds for the message.
    int whole(const QJsonObject& object, const QString& key, const QString& where, int min, int max,
              int fallback) {
        if (!object.contains(key)) return fallback;
        const std::optional<qint64> number = JsonWhole(object.value(key), min, max);
        if (!number) {
            add(SettingsFault::What::NotWhole, where + key);
            all.back().min = min;
            all.back().max = max;
            return fallback;
        }
        return int(*number);
    }

    std::vector<SettingsFault> all;

private:
    QString prefix_;
};

// Makes a path absolute against folder and removes "." and ".." parts; a path that is already
// absolute keeps its place. With folder "/home/u", "../a.sqlite" becomes "/home/a.sqlite" and
// ":memory:" becomes the file "/home/u/:memory:".
QString Absolute(const QString& path, const QString& folder) {
    // Qt takes a leading ':' for its built-in resources; here it is a name on disk.
    if (path.startsWith(QLatin1Char(':'))) return QDir::cleanPath(folder + QLatin1Char('/') + path);
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

ArchiveProblem SettingsProblem(const QString& where, std::vector<SettingsFault> faults) {
    ArchiveProblem problem;
    problem.kind = ArchiveProblem::Kind::Settings;
    problem.where = where;
    problem.settings = std::move(faults);
    return problem;
}

ArchiveProblem PasswordProblem(const QString& path, PasswordFault fault) {
    ArchiveProblem problem;
    problem.kind = ArchiveProblem::Kind::PasswordFile;
    problem.name = path;
    problem.password = fault;
    return problem;
}

}  // namespace

QString ArchiveSettings::where() const {
    if (engine == Engine::SQLite) return QDir::toNativeSeparators(sqliteFile);
    // A host with a colon is an IPv6 address and needs brackets to set it apart from the port:
    // "::1" gives "user@[::1]:5432/database".
    const QString host = postgres.host.contains(QLatin1Char(':'))
                             ? QStringLiteral("[%1]").arg(postgres.host)
                             : postgres.host;
    return QStringLiteral("%1@%2:%3/%4")
        .arg(postgres.user, host)
        .arg(postgres.port)
        .arg(postgres.database);
}

namespace ArchiveSettingsFile {

QString ArchiveFolder(const ProgramFolder& folder) {
    // Only the user's configuration folder is swapped for the data folder below; a folder chosen
    // in another way holds the archive itself.
    if (folder.besideExecutable || folder.folder != ProgramFolders::UserConfigFolder())
        return folder.folder;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("recorder-companion"));
}

ArchiveSettings Default(const QString& archiveFolder) {
    ArchiveSettings settings;
    settings.sqliteFile = QDir(archiveFolder).filePath(QLatin1String(kSQLiteName));
    return settings;
}

std::variant<ArchiveSettings, ArchiveProblem> Parse(const QJsonObject& object,
                                                    const QString& folder,
                                                    const QString& archiveFolder,
                                                    const QString& keyPrefix) {
    Faults faults(keyPrefix);
    faults.unknownKeys(object, kTopKeys, QString());
    ArchiveSettings settings = Default(archiveFolder);
    settings.busyTimeoutS = faults.whole(object, "busyTimeoutS", QString(), 1, 3600, 60);
    const bool sqlite = object.contains("sqlite");
    const bool postgres = object.contains("postgresql");
    // Giving both is a fault even if each is valid. The SQLite value is still checked after it,
    // while the server's keys are not looked at.
    if (sqlite && postgres)
        faults.add(SettingsFault::What::BothEngines, QStringLiteral("postgresql"));
    if (sqlite) {
        const QString file = faults.text(object, "sqlite", QString(), true);
        if (!file.isEmpty()) settings.sqliteFile = Absolute(file, folder);
    } else if (postgres) {
        settings.engine = ArchiveSettings::Engine::PostgreSQL;
        const QString where = QStringLiteral("postgresql.");
        if (!object.value("postgresql").isObject()) {
            faults.add(SettingsFault::What::NotObject, QStringLiteral("postgresql"));
        } else {
            const QJsonObject server = object.value("postgresql").toObject();
            faults.unknownKeys(server, kPostgresKeys, where);
            PostgresSettings& pg = settings.postgres;
            pg.host = faults.text(server, "host", where, true);
            pg.port = faults.whole(server, "port", where, 1, 65535, pg.port);
            pg.database = faults.text(server, "database", where, true);
            pg.user = faults.text(server, "user", where, true);
            const QString password = faults.text(server, "passwordFile", where, false);
            if (!password.isEmpty()) pg.passwordFile = Absolute(password, folder);
            pg.connectTimeoutS =
                faults.whole(server, "connectTimeoutS", where, 1, 300, pg.connectTimeoutS);
        }
    }
    // One fault is enough to discard the settings, including values that were replaced by
    // fallbacks. Parse does not know the file's name, so `where` stays empty for the caller to
    // fill in.
    if (!faults.all.empty()) return SettingsProblem(QString(), std::move(faults.all));
    return settings;
}

std::variant<ArchiveSettings, ArchiveProblem> ParseBytes(const QByteArray& bytes,
                                                         const QString& where,
                                                         const QString& folder,
                                                         const QString& archiveFolder) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    SettingsFault fault;
    if (error.error != QJsonParseError::NoError) {
        fault.line = int(bytes.left(error.offset).count('\n')) + 1;
        fault.offset = error.offset;
        fault.detail = error.errorString();
        return SettingsProblem(where, {fault});
    }
    if (!document.isObject()) {
        fault.what = SettingsFault::What::NotObject;
        return SettingsProblem(where, {fault});
    }
    // Qt's reader keeps one value of a key written twice: which archive is meant is unknown.
    if (const std::vector<JsonKey> twice = RepeatedJsonKeys(bytes); !twice.empty()) {
        fault.what = SettingsFault::What::Repeated;
        fault.key = twice.front().where;
        return SettingsProblem(where, {fault});
    }
    auto parsed = Parse(document.object(), folder, archiveFolder);
    if (auto* problem = std::get_if<ArchiveProblem>(&parsed)) problem->where = where;
    return parsed;
}

std::variant<ArchiveSettings, ArchiveProblem> Read(const QString& programFolder,
                                                   const QString& archiveFolder) {
    const QString path = QDir(programFolder).filePath(QLatin1String(kName));
    QFile file(path);
    // Only an absent file means the default. One that exists but cannot be opened is a problem,
    // since the default could be a different archive from the one it names.
    if (!file.exists()) return Default(archiveFolder);
    if (!file.open(QIODevice::ReadOnly)) {
        SettingsFault fault;
        fault.what = SettingsFault::What::NotJson;
        fault.detail = FileErrors::Reason(file);
        return SettingsProblem(path, {fault});
    }
    // A page of settings; anything far larger is not one.
    const QByteArray bytes = file.read(1 << 20);
    // Bytes left after the read mean more than 1048576 in the file; one of exactly that size still
    // passes.
    if (!file.atEnd()) {
        SettingsFault fault;
        fault.what = SettingsFault::What::TooLarge;
        return SettingsProblem(path, {fault});
    }
    return ParseBytes(bytes, path, programFolder, archiveFolder);
}

}  // namespace ArchiveSettingsFile

std::variant<QString, ArchiveProblem> ReadPasswordFile(const QString& path) {
    SecretFileRead read = ReadSecretFile(path);
    if (read.ok()) return std::move(read.secret);
    // The problem names the password file but not the server. Its wording quotes `where` as well,
    // which is left to the caller.
    ArchiveProblem problem = PasswordProblem(path, read.fault);
    problem.mode = read.mode;
    problem.detail = std::move(read.detail);
    return problem;
}
