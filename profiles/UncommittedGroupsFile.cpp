/*
 * Keeps, for each recorder, the parts whose commit is still outstanding, in one JSON file that
 * several recorders share. pending looks up this recorder's entry by line and station; keep
 * replaces that entry and rewrites the whole file under a lock. Both go through load and Parse,
 * which accept the file entirely or not at all. A refused file makes pending answer with every
 * part, since committing too much is the answer that misses none.
 */
#include "UncommittedGroupsFile.h"

#include "ChannelParameters.h"
#include "JsonKeys.h"
#include "ProfileTexts.h"
#include "WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

namespace {

constexpr int kVersion = 1;
// The file holds a few lines a recorder; anything larger is no log of ours.
constexpr qint64 kLargest = 1 << 20;
// Another program's keep is a write of a few hundred bytes.
constexpr int kLockWaitMs = 10000;

// Built from the commit table itself, so the answer for an unreadable log follows that table.
std::set<int> AllParts() {
    std::set<int> all;
    for (const CommitPart& part : CommitParts())
        all.insert(part.update);
    return all;
}

std::optional<UncommittedGroupsFile::Entry> EntryOf(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    UncommittedGroupsFile::Entry entry;
    entry.line = object.value(QLatin1String("line")).toString();
    const auto station = JsonWhole(object.value(QLatin1String("station")), 0, 247);
    const QJsonValue updates = object.value(QLatin1String("updates"));
    // toObject gives an empty object for any other kind of value, so these checks, done after the
    // fields are taken, also cover an entry that is no object.
    if (!value.isObject() || entry.line.isEmpty() || !station || !updates.isArray()) {
        return std::nullopt;
    }
    entry.station = *station;
    for (const QJsonValue& update : updates.toArray()) {
        const auto part = JsonWhole(update, 0, kUpdateButtonCount - 1);
        // One bad or doubled part refuses the entry, and with it the file: dropping just that part
        // would hide a commit that is still due.
        if (!part || entry.parts.contains(*part)) return std::nullopt;
        entry.parts.insert(*part);
    }
    return entry;
}

}  // namespace

UncommittedGroupsFile::UncommittedGroupsFile(const QString& folder, QString line, int station)
    : path_(QDir(folder).filePath(QLatin1String(kFileName))),
      line_(std::move(line)),
      station_(station) {}

std::optional<std::vector<UncommittedGroupsFile::Entry>> UncommittedGroupsFile::Parse(
    const QByteArray& text, QString* why) {
    const auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return refuse(ProfileTexts::tr("不是有效的 JSON"));
    }
    // Checked on the raw text, because the parsed document no longer shows that a key was there
    // twice.
    if (!RepeatedJsonKeys(text).empty()) return refuse(ProfileTexts::tr("有重复的键"));
    const QJsonObject top = document.object();
    // A missing or unusable version gives an empty optional, which compares unequal to kVersion
    // and is refused too.
    if (top.value(QLatin1String("format")).toString() != QLatin1String(kFormat) ||
        JsonWhole(top.value(QLatin1String("version")), kVersion, kVersion) != kVersion) {
        return refuse(ProfileTexts::tr("格式或版本不对"));
    }
    const QJsonValue recorders = top.value(QLatin1String("recorders"));
    if (!recorders.isArray()) return refuse(ProfileTexts::tr("缺少“recorders”"));
    std::vector<Entry> entries;
    for (const QJsonValue& value : recorders.toArray()) {
        const auto entry = EntryOf(value);
        if (!entry) return refuse(ProfileTexts::tr("有一项记录仪不完整"));
        // pending stops at the first match, so two entries for one recorder would leave the second
        // unseen. The same station on another line is a different recorder and passes.
        for (const Entry& earlier : entries) {
            if (earlier.line == entry->line && earlier.station == entry->station) {
                return refuse(ProfileTexts::tr("同一台记录仪出现了两次"));
            }
        }
        entries.push_back(*entry);
    }
    return entries;
}

QByteArray UncommittedGroupsFile::Text(const std::vector<Entry>& entries) {
    QJsonArray recorders;
    for (const Entry& entry : entries) {
        QJsonArray updates;
        // A std::set runs in ascending order, so equal sets give equal text.
        for (const int part : entry.parts)
            updates.append(part);
        recorders.append(QJsonObject{{QStringLiteral("line"), entry.line},
                                     {QStringLiteral("station"), entry.station},
                                     {QStringLiteral("updates"), updates}});
    }
    const QJsonObject top{{QStringLiteral("format"), QLatin1String(kFormat)},
                          {QStringLiteral("version"), kVersion},
                          {QStringLiteral("recorders"), recorders}};
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

std::optional<std::vector<UncommittedGroupsFile::Entry>> UncommittedGroupsFile::load(
    QString* why) const {
    QFile file(path_);
    // No file means that nothing was left uncommitted; this must stay distinct from nullopt, which
    // makes pending return all parts.
    if (!file.exists()) return std::vector<Entry>{};
    if (!file.open(QIODevice::ReadOnly)) {
        if (why) *why = file.errorString();
        return std::nullopt;
    }
    // Tested before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kLargest) {
        if (why) *why = ProfileTexts::tr("文件太大");
        return std::nullopt;
    }
    return Parse(file.readAll(), why);
}

CommitLog::Pending UncommittedGroupsFile::pending() {
    QString why;
    const auto entries = load(&why);
    if (!entries) {
        return {AllParts(),
                ProfileTexts::tr("记录未提交各组的文件“%1”已损坏（%2），不知道哪些组上次没有提交："
                                 "这次提交所有组。")
                    .arg(QDir::toNativeSeparators(path_), why)};
    }
    for (const Entry& entry : *entries) {
        if (entry.line == line_ && entry.station == station_) return {entry.parts, {}};
    }
    // A readable log without an entry for this recorder means nothing is pending and there is
    // nothing to warn about.
    return {};
}

bool UncommittedGroupsFile::keep(const std::set<int>& parts, QString* why) {
    const QString shown = QDir::toNativeSeparators(path_);
    // Held until the function returns, so it spans load, change and replacement. Without it, two
    // programs could both load the old entries and the later write would drop the other's change.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        if (why) {
            *why = lock.error() == QLockFile::LockFailedError
                       ? ProfileTexts::tr("另一个程序正在改写“%1”").arg(shown)
                       : ProfileTexts::tr("不能在“%1”旁建立锁文件").arg(shown);
        }
        return false;
    }
    auto entries = load(nullptr);
    if (!entries) {
        // Kept beside, so that a person can still read what the other recorders waited for.
        const QString aside = path_ + QStringLiteral(".damaged");
        // QFile::rename does not overwrite, so an earlier copy has to go first; only the latest
        // damaged file is kept.
        QFile::remove(aside);
        if (!QFile::rename(path_, aside)) {
            if (why) *why = ProfileTexts::tr("已损坏的“%1”不能移开").arg(shown);
            return false;
        }
        // The new log starts empty and receives only this recorder's entry below.
        entries.emplace();
    }
    // The old entry goes first, so the new set replaces it rather than being merged: {1, 3}
    // followed by keep({3}) leaves {3}, and an empty set leaves no entry at all.
    std::erase_if(*entries,
                  [&](const Entry& e) { return e.line == line_ && e.station == station_; });
    if (!parts.empty()) entries->push_back({line_, station_, parts});
    QString failed;
    if (!WholeFileWrite::Replace(path_, Text(*entries), &failed)) {
        if (why) *why = ProfileTexts::tr("“%1”没有写出：%2").arg(shown, failed);
        return false;
    }
    return true;
}
