/*
 * Turns the collector's JSON settings file into a CollectorSettings, or into one text that names
 * the problems found. Read() loads the bytes and Parse() checks them, passing a single Problems
 * list through the helpers for lines, broker, limits and archive. A helper that meets a bad value
 * notes it and mostly goes on with a fallback, so one run shows many mistakes at once; Parse()
 * gives out settings only when the list is empty. Relative paths are resolved against the file's
 * folder, not the working folder. ReadPassword() stands apart and reads the secret file that the
 * broker settings merely name.
 */
#include "CollectorFile.h"

#include "AlarmTexts.h"
#include "FileErrors.h"
#include "JsonKeys.h"
#include "LimitsFile.h"
#include "NetworkAddress.h"
#include "PortTexts.h"
#include "SecretFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace CollectorFile {

namespace {

// Gives the free functions here a tr() whose translation context is CollectorFile.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CollectorFile)
};

// A key read in Parse() must also stand in this list, or unknownKeys() refuses the file that uses
// it. The same holds for the broker and line keys below.
const QStringList kTopKeys{"lines",  "liveIntervalMs", "recordIntervalS",   "topicPrefix",
                           "broker", "stateFolder",    "maxWaitingRecords", "limits",
                           "archive"};
const QStringList kBrokerKeys{"host",         "port", "clientId", "user",
                              "passwordFile", "tls",  "caFile",   "keepAliveS"};
const QStringList kLineKeys{"name", "device", "baud", "replyComplete", "stations"};
const QList<int> kBauds{4800, 9600, 14400, 19200, 38400};

/// Collects the problems of one file, each naming where it is.
class Problems {
public:
    // where is the path of the value in the file, such as lines[0].baud, so that the message can
    // be found without a line number.
    void add(const QString& where, const QString& what) {
        lines_ << Texts::tr("%1：%2").arg(where, what);
    }
    bool any() const { return !lines_.isEmpty(); }
    QString text() const { return lines_.join(QLatin1Char('\n')); }

    // Without this a misspelt key would pass unseen and its default would be used in silence.
    void unknownKeys(const QJsonObject& object, const QStringList& known, const QString& where) {
        for (const QString& key : object.keys())
            if (!known.contains(key))
                add(where, Texts::tr("没有这个键“%1”（可用：%2）").arg(key, known.join(", ")));
    }

    /// A whole number from min to max, or fallback when the key is absent.
    int whole(const QJsonObject& object, const QString& key, const QString& where, int min, int max,
              int fallback) {
        // An absent key is no problem and gives the fallback. A wrong value gives it too, but only
        // so that the checks after it can run: the noted problem makes Parse() discard the
        // settings.
        if (!object.contains(key)) return fallback;
        const std::optional<qint64> number = JsonWhole(object.value(key), min, max);
        if (!number) {
            add(where + '.' + key, Texts::tr("应为 %1 到 %2 的整数").arg(min).arg(max));
            return fallback;
        }
        return int(*number);
    }

    // An empty string in the file is returned as it is, not replaced by the fallback, so callers
    // that need a value test for empty themselves.
    QString text(const QJsonObject& object, const QString& key, const QString& where,
                 const QString& fallback) {
        if (!object.contains(key)) return fallback;
        if (!object.value(key).isString()) {
            add(where + '.' + key, Texts::tr("应为带引号的文字"));
            return fallback;
        }
        return object.value(key).toString();
    }

    // Only a JSON true or false will do; "true" in quotes or a 1 is a problem.
    bool flag(const QJsonObject& object, const QString& key, const QString& where, bool fallback) {
        if (!object.contains(key)) return fallback;
        if (!object.value(key).isBool()) {
            add(where + '.' + key, Texts::tr("应为 true 或 false"));
            return fallback;
        }
        return object.value(key).toBool();
    }

private:
    QStringList lines_;
};

// Resolves a path against the folder: with /etc/c, "ca/../b.pem" becomes /etc/c/b.pem, while an
// absolute path keeps its place. An empty path stays empty, since resolving it would yield the
// folder itself and hide from the callers that nothing was given.
QString Absolute(const QString& path, const QString& folder) {
    if (path.isEmpty()) return path;
    // Qt takes a leading ':' for its built-in resources; in this file it is a name on disk
    // like any other, found from the file's folder.
    if (path.startsWith(QLatin1Char(':'))) return QDir::cleanPath(folder + QLatin1Char('/') + path);
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

// Keeps out the slash, + and #, which have a meaning of their own in MQTT topics, and the empty
// name.
bool TopicSafe(const QString& name) {
    // Anchored as a whole: "$" alone would let a final line feed through.
    static const QRegularExpression safe(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    return safe.match(name).hasMatch();
}

bool HasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

/// The device a line names, spelt one way, so that one device is not taken for two: a
/// gateway by its host (in lower case, an IP address as Qt writes it) and port, whatever the
/// framing; a serial device by its path without doubled slashes or dot parts, and where it
/// is there, the device its links lead to.
QString DeviceKey(const QString& device) {
    if (IsGateway(device)) {
        const std::optional<NetworkAddress> address = NetworkAddress::Parse(device, nullptr);
        if (!address) return device.toLower();
        const QHostAddress ip(address->host);
        const QString host = ip.isNull() ? address->host.toLower() : ip.toString();
        return QStringLiteral("%1 %2").arg(host).arg(address->port);
    }
    const QString clean = QDir::cleanPath(device);
    // canonicalFilePath() follows links, so a by-id link and the /dev/ttyUSB0 it leads to give the
    // same key. It is empty for a path that does not exist, such as an adapter not plugged in;
    // then the cleaned path serves.
    const QString target = QFileInfo(clean).canonicalFilePath();
    return target.isEmpty() ? clean : target;
}

// Checks each line by itself and against those before it. A line with a bad value is still checked
// to its end and appended, which does no harm because Parse() returns no settings once a problem
// is noted.
void ParseLines(const QJsonValue& value, CollectorSettings& settings, Problems& problems) {
    if (!value.isArray() || value.toArray().isEmpty()) {
        problems.add(QStringLiteral("lines"), Texts::tr("应为至少一条线路的列表"));
        return;
    }
    QSet<QString> names;
    /// Each device as DeviceKey spells it, and as the file did.
    QHash<QString, QString> devices;
    const QJsonArray lines = value.toArray();
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("lines[%1]").arg(i);
        if (!lines[i].isObject()) {
            problems.add(where, Texts::tr("应为对象 {…}"));
            continue;
        }
        const QJsonObject object = lines[i].toObject();
        problems.unknownKeys(object, kLineKeys, where);
        CollectorLine line;
        // The default counts from one: the first line is line1. It goes through the same checks as
        // a written name, so an unnamed second line clashes with a first one called "line2".
        line.name = problems.text(object, "name", where, QStringLiteral("line%1").arg(i + 1));
        if (!TopicSafe(line.name))
            problems.add(where + ".name",
                         Texts::tr("“%1”：只能用字母、数字、- 和 _（1 到 64 个）").arg(line.name));
        else if (names.contains(line.name))
            problems.add(where + ".name", Texts::tr("“%1”已被另一条线路使用").arg(line.name));
        names.insert(line.name);
        line.device = problems.text(object, "device", where, QString());
        // At most one of these problems is reported for a device, control characters first. Text
        // with "://" is taken for a gateway and must have a known scheme and a valid address;
        // anything else is a serial path, and whether it exists is not asked here.
        if (HasControl(line.device)) {
            problems.add(where + ".device",
                         Texts::tr("“%1”含有控制字符（如换行）").arg(line.device));
        } else if (line.device.isEmpty()) {
            problems.add(where + ".device", Texts::tr("缺少串口设备或网关（tcp://主机:端口）"));
        } else if (line.device.contains(QStringLiteral("://"))) {
            if (!IsGateway(line.device))
                problems.add(where + ".device",
                             Texts::tr("“%1”：网关只能是 tcp:// 或 mbtcp://").arg(line.device));
            else if (AddressProblem why; !NetworkAddress::Parse(line.device, &why))
                problems.add(where + ".device", Texts::tr("“%1”：%2（网关应写成 tcp://主机:端口）")
                                                    .arg(line.device, AddressProblemText(why)));
        }
        // Compared by key, not by spelling, since two lines on one device would be two masters on
        // it. The message quotes the spelling of the earlier line, which is why the hash keeps
        // that as its value.
        const QString device = DeviceKey(line.device);
        if (!line.device.isEmpty() && devices.contains(device))
            problems.add(where + ".device",
                         Texts::tr("“%1”已是另一条线路“%2”的设备：一条线路只能有一个主站")
                             .arg(line.device, devices.value(device)));
        else
            devices.insert(device, line.device);
        // Two steps: the range catches what is no sensible number, the list then names the rates
        // allowed. 57600 passes the first and fails the second; 0 fails the first and becomes
        // 19200, which is in the list, so it is reported once.
        line.baud = problems.whole(object, "baud", where, 1, 1000000, 19200);
        if (!kBauds.contains(line.baud))
            problems.add(
                where + ".baud",
                Texts::tr("%1：记录仪只用 4800、9600、14400、19200 或 38400").arg(line.baud));
        line.replyComplete = problems.flag(object, "replyComplete", where, true);
        const QJsonValue stations = object.value("stations");
        if (!stations.isArray() || stations.toArray().isEmpty()) {
            problems.add(where + ".stations", Texts::tr("应为至少一个设备地址的列表"));
        } else {
            const QJsonArray list = stations.toArray();
            for (int s = 0; s < list.size(); ++s) {
                // The range also makes the cast to std::uint8_t below lossless.
                const std::optional<qint64> number = JsonWhole(list[s], 1, 247);
                if (!number) {
                    problems.add(QStringLiteral("%1.stations[%2]").arg(where).arg(s),
                                 Texts::tr("设备地址应为 1 到 247 的整数"));
                    continue;
                }
                const auto station = std::uint8_t(*number);
                // A repeated address is named and left out; the order of the others stays as
                // written.
                if (std::find(line.stations.begin(), line.stations.end(), station) !=
                    line.stations.end()) {
                    problems.add(QStringLiteral("%1.stations[%2]").arg(where).arg(s),
                                 Texts::tr("设备地址 %1 重复").arg(station));
                    continue;
                }
                line.stations.push_back(station);
            }
        }
        settings.lines.push_back(std::move(line));
    }
}

// "archive": the name of an archive settings file (as archive.json), or the same settings
// inline; relative paths are taken from the collector file's folder, where an archive.sqlite
// of its own lies by default.
void ParseArchive(const QJsonObject& top, const QString& folder, CollectorSettings& settings,
                  Problems& problems) {
    // Without the key, settings.archive is left untouched and nothing is reported.
    if (!top.contains("archive")) return;
    const QJsonValue value = top.value("archive");
    std::variant<ArchiveSettings, ArchiveProblem> parsed = ArchiveProblem{};
    QString file;
    // An empty name is not a file: it falls through to the last branch and is reported there as a
    // wrong value.
    if (value.isString() && !value.toString().isEmpty()) {
        file = Absolute(value.toString(), folder);
        QFile read(file);
        if (!read.open(QIODevice::ReadOnly)) {
            problems.add(
                QStringLiteral("archive"),
                Texts::tr("档案设置文件“%1”不能打开：%2").arg(file, FileErrors::Reason(read)));
            return;
        }
        // Paths inside a separate archive file start from that file's own folder, which may differ
        // from the collector file's; only inline settings use the latter.
        const QString from = QFileInfo(file).absolutePath();
        parsed = ArchiveSettingsFile::ParseBytes(read.read(1 << 20), file, from, from);
    } else if (value.isObject()) {
        parsed = ArchiveSettingsFile::Parse(value.toObject(), folder, folder,
                                            QStringLiteral("archive."));
    } else {
        problems.add(QStringLiteral("archive"),
                     Texts::tr("应为档案设置文件的名字，或档案设置 {…}"));
        return;
    }
    if (auto* problem = std::get_if<ArchiveProblem>(&parsed)) {
        const QString where =
            file.isEmpty() ? QStringLiteral("archive") : Texts::tr("archive（%1）").arg(file);
        // A problem with a list of faults is reported fault by fault; one without is described as
        // a whole, so a refusal never goes by without a message.
        for (const SettingsFault& fault : problem->settings)
            problems.add(where, Describe(fault));
        if (problem->settings.empty()) problems.add(where, Describe(*problem));
        return;
    }
    settings.archive = std::get<ArchiveSettings>(parsed);
}

// Keys left out keep the defaults that broker came with. The password file is only named here; its
// contents are read by ReadPassword().
void ParseBroker(const QJsonValue& value, const QString& folder, BrokerSettings& broker,
                 Problems& problems) {
    const QString where = QStringLiteral("broker");
    if (!value.isObject()) {
        problems.add(where, Texts::tr("缺少代理服务器的设置 {\"host\": …}"));
        return;
    }
    const QJsonObject object = value.toObject();
    problems.unknownKeys(object, kBrokerKeys, where);
    broker.host = problems.text(object, "host", where, broker.host);
    if (broker.host.isEmpty()) problems.add(where + ".host", Texts::tr("主机名是空的"));
    broker.port = problems.whole(object, "port", where, 1, 65535, broker.port);
    broker.clientId = problems.text(object, "clientId", where, broker.clientId);
    // An MQTT string carries its length in two bytes, so the limit is on the UTF-8 bytes, not the
    // characters: 30000 Chinese characters take 90000 bytes and are refused.
    if (broker.clientId.isEmpty() || broker.clientId.toUtf8().size() > 65535)
        problems.add(where + ".clientId", Texts::tr("客户端标识是空的或太长"));
    broker.user = problems.text(object, "user", where, QString());
    broker.passwordFile = Absolute(problems.text(object, "passwordFile", where, QString()), folder);
    // Only this direction is a problem: a user without a password file is accepted.
    if (broker.user.isEmpty() && !broker.passwordFile.isEmpty())
        problems.add(where + ".passwordFile", Texts::tr("有密码文件却没有 user"));
    broker.tls = problems.flag(object, "tls", where, false);
    broker.caFile = Absolute(problems.text(object, "caFile", where, QString()), folder);
    // With tls a CA file must be named and be readable at this moment, so that a wrong path shows
    // at the start and not at the first connection. Without tls, caFile is not checked.
    if (broker.tls && broker.caFile.isEmpty())
        problems.add(where + ".caFile", Texts::tr("tls 为 true 时需要 CA 证书文件"));
    else if (broker.tls && !QFileInfo(broker.caFile).isReadable())
        problems.add(where + ".caFile",
                     Texts::tr("CA 证书文件“%1”不存在或不能读取").arg(broker.caFile));
    broker.keepAliveS = problems.whole(object, "keepAliveS", where, 5, 3600, broker.keepAliveS);
}

/// The limits file the key names, read whole: every row it refuses is named, so the collector
/// never starts judging by a file read in part.
void ParseLimits(const QJsonObject& top, const QString& folder, CollectorSettings& settings,
                 Problems& problems) {
    const QString where = QStringLiteral("limits");
    // Read before the test below so that a value that is no string gets its message from text().
    // The return after it is then silent both for that case and for an absent key, which means no
    // alarms are judged.
    const QString name = problems.text(top, "limits", Texts::tr("文件"), QString());
    if (!top.contains(where) || !top.value(where).isString()) return;
    if (name.isEmpty()) {
        problems.add(where, Texts::tr("是空的：请写限值文件，或去掉这个键（不判断报警）"));
        return;
    }
    settings.limitsFile = Absolute(name, folder);
    // One file for every line: its points are the built recorder's, which every line has.
    auto loaded = LimitsFile::Load(settings.limitsFile, kBuiltRecorder);
    if (auto* limits = std::get_if<AlarmLimits>(&loaded)) {
        settings.limits = std::move(*limits);
        return;
    }
    for (const LimitsProblem& problem : std::get<LimitsProblems>(loaded)) {
        // These two name the file themselves.
        const bool named = problem.kind == LimitsProblem::Kind::Unreadable ||
                           problem.kind == LimitsProblem::Kind::TooLarge;
        problems.add(where, named ? LimitsProblemText(problem)
                                  : Texts::tr("限值文件“%1”：%2")
                                        .arg(settings.limitsFile, LimitsProblemText(problem)));
    }
}

}  // namespace

namespace {

// Sets the reason and gives the empty result in one expression. why is written without a test, so
// the callers of ReadPassword() must pass a valid pointer.
std::optional<QString> Refuse(QString* why, const QString& text) {
    *why = text;
    return std::nullopt;
}

}  // namespace

bool IsGateway(const QString& device) {
    return NetworkAddress::Names(device);
}

// A syntax error ends the parse at once with its place; from there on problems are gathered and
// returned together. folder is where relative paths start.
std::variant<CollectorSettings, QString> Parse(const QByteArray& bytes, const QString& folder) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const int line = int(bytes.left(error.offset).count('\n')) + 1;
        return Texts::tr("第 %1 行（第 %2 个字节）：不是正确的 JSON：%3")
            .arg(line)
            .arg(error.offset)
            .arg(error.errorString());
    }
    if (!document.isObject()) return Texts::tr("文件应为一个 JSON 对象 {…}");
    const QJsonObject top = document.object();
    // The check for repeated keys works on the raw bytes, because the parsed document no longer
    // shows that a key came twice.
    Problems problems;
    // QtCore keeps the last of two values without a word; the first is often the hand edit.
    for (const JsonKey& key : RepeatedJsonKeys(bytes))
        problems.add(key.where, Texts::tr("这个键写了两次：只能有一个"));
    problems.unknownKeys(top, kTopKeys, Texts::tr("文件"));
    CollectorSettings settings;
    const QString where = Texts::tr("文件");
    ParseLines(top.value("lines"), settings, problems);
    ParseBroker(top.value("broker"), folder, settings.broker, problems);
    // From a tenth of a second to one day.
    settings.liveIntervalMs =
        problems.whole(top, "liveIntervalMs", where, 100, 86400000, settings.liveIntervalMs);
    // Up to seven days, 604800 seconds; 0 is accepted too.
    settings.recordIntervalS =
        problems.whole(top, "recordIntervalS", where, 0, 86400 * 7, settings.recordIntervalS);
    settings.topicPrefix = problems.text(top, "topicPrefix", where, settings.topicPrefix);
    // Slashes inside are fine: "plant/hall" passes, "/plant" and "plant/" do not. + and # are
    // wildcards in MQTT and may not stand in a topic that is published to.
    const QString prefix = settings.topicPrefix;
    if (prefix.isEmpty() || prefix.contains('+') || prefix.contains('#') ||
        prefix.startsWith('/') || prefix.endsWith('/') || HasControl(prefix))
        problems.add(
            QStringLiteral("topicPrefix"),
            Texts::tr("“%1”：不能为空，不能含 + 或 # 或控制字符，不能以 / 开头或结尾").arg(prefix));
    // The default is resolved like a written value: for a file in /etc/c the folder is
    // /etc/c/collector-state.
    const QString stateFolder =
        problems.text(top, "stateFolder", where, QStringLiteral("collector-state"));
    // Empty it would be the working folder: "/" under systemd.
    if (stateFolder.isEmpty())
        problems.add(QStringLiteral("stateFolder"),
                     Texts::tr("是空的：请写采集目录，或去掉这个键（默认 collector-state）"));
    settings.stateFolder = Absolute(stateFolder, folder);
    settings.maxWaitingRecords =
        problems.whole(top, "maxWaitingRecords", where, 1, 1000000, settings.maxWaitingRecords);
    ParseLimits(top, folder, settings, problems);
    ParseArchive(top, folder, settings, problems);
    // All or nothing: a single problem withholds the settings, so no caller ever sees fallbacks
    // that stood in for bad values.
    if (problems.any()) return problems.text();
    return settings;
}

// Reads at most 1048576 bytes and then asks whether any are left: a file of just that size passes,
// one byte more is refused before it is parsed.
std::variant<CollectorSettings, QString> Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Texts::tr("采集文件“%1”不能打开：%2").arg(path, FileErrors::Reason(file));
    // A collector file is a page of settings; anything far larger is not one.
    const QByteArray bytes = file.read(1 << 20);
    if (!file.atEnd()) return Texts::tr("采集文件“%1”太大（超过 1 MB）").arg(path);
    // The file's absolute folder is handed on, so the settings mean the same whatever folder the
    // program is started from.
    auto parsed = Parse(bytes, QFileInfo(path).absolutePath());
    if (const QString* why = std::get_if<QString>(&parsed))
        return Texts::tr("采集文件“%1”有错：\n%2").arg(path, *why);
    return parsed;
}

// Returns the secret, or nothing with the reason in why. Each fault has its own text because each
// is mended differently, by a new path, other permissions or another owner.
std::optional<QString> ReadPassword(const QString& path, QString* why) {
    const SecretFileRead read = ReadSecretFile(path);
    switch (read.fault) {
        case SecretFault::None:
            return read.secret;
        case SecretFault::Missing:
            return Refuse(why, Texts::tr("密码文件“%1”不存在或不是普通文件").arg(path));
        case SecretFault::OpenToOthers:
            // The mode is shown in octal with four digits, as chmod takes it: a file readable by
            // everyone appears as 0644, not as 420.
            return Refuse(
                why, Texts::tr("密码文件“%1”的权限是 %2：同组或其他用户也能读写，"
                               "拒绝使用；请执行 chmod 600 \"%1\"")
                         .arg(path, QStringLiteral("%1").arg(read.mode, 4, 8, QLatin1Char('0'))));
        case SecretFault::NotOwn:
            return Refuse(why,
                          Texts::tr("密码文件“%1”不属于运行采集服务的用户，拒绝使用").arg(path));
        case SecretFault::Unreadable:
            return Refuse(why, Texts::tr("密码文件“%1”不能读取：%2").arg(path, read.detail));
        // Leaves the switch for the message at the end. A fault added to the enum without a case
        // here would end there too and be reported as an empty first line.
        case SecretFault::EmptyLine:
            break;
    }
    return Refuse(why, Texts::tr("密码文件“%1”的第一行是空的").arg(path));
}

}  // namespace CollectorFile
