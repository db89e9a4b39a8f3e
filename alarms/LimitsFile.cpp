/*
 * Turns alarm limits into a fixed JSON text and back, and reads or replaces that text on disk. On
 * the way in, Load bounds the size and hands the bytes to Parse, which settles syntax, format and
 * version in turn and then lets a Reader walk the stations and gather its problems in one list.
 * The raw bytes travel along with Qt's parsed tree because the tree holds neither line numbers nor
 * repeated keys; a separate key scan supplies both and is matched to the tree by key path. Limits
 * come back only when that list stays empty. On the way out, Save writes what Text builds.
 */
#include "LimitsFile.h"

#include "JsonKeys.h"
#include "WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace LimitsFile {

namespace {

using Kind = LimitsProblem::Kind;

// A limits file of 247 stations with 20 rows each is about 400 KB.
constexpr qint64 kLargest = 4 << 20;

// Wraps the text in a one-element array so that Qt does the JSON escaping, then cuts off the two
// brackets: ["2"] becomes "2" with its quotes kept.
QByteArray Quoted(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray Key(const char* key) {
    return Quoted(QLatin1String(key)) + ": ";
}

// A null stands for a limit that is not set; Reader::row skips null like a missing key, so an
// unset limit survives writing and reading.
QByteArray LimitOrNull(const std::optional<qint32>& value) {
    return value ? LimitText(*value).toLatin1() : QByteArray("null");
}

// Holds no line break and no trailing comma; Text adds both, since only it knows whether another
// row came before.
QByteArray Row(int point, const PointLimits& limits) {
    return QByteArray(8, ' ') + Quoted(QString::number(point)) + ": {" + Key("low") +
           LimitOrNull(limits.low) + ", " + Key("high") + LimitOrNull(limits.high) + ", " +
           Key("hysteresis") + LimitText(limits.hysteresis).toLatin1() + ", " + Key("delay") +
           QByteArray::number(limits.delay) + "}";
}

// Strings keep their quotes, so that a message can tell the text "5" from the number 5, but are
// not escaped. Other values take the array detour of Quoted.
QString Shown(const QJsonValue& value) {
    if (value.isString()) return QStringLiteral("\"%1\"").arg(value.toString());
    const QByteArray compact = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(compact.mid(1, compact.size() - 2));
}

// Joins with a control character, so that a dot or slash inside a key cannot make two different
// paths look alike. Storing and looking up lines both go through here and must stay in step.
QString PathKey(const QStringList& path, const QString& key) {
    return (path + QStringList{key}).join(QChar(0x1F));
}

// The point of points a key of "points" names when it is spelt otherwise than the file writes
// it: "02", "+2", " 2"; nothing when it names none.
std::optional<int> LoosePoint(const QString& key, int points) {
    bool ok = false;
    // The conversion takes a sign and leading zeros, and trimming removes blanks, so "+2" and "
    // 02" both give 2. "2.0" fails to convert, and "0" or a number above points falls to the range
    // test.
    const int number = key.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > points) return std::nullopt;
    return number;
}

// Serves a single text: the limits, problems and station numbers gathered by read are never reset,
// so a second read would mix with the first.
class Reader {
public:
    Reader(const QByteArray& text, int points) : points_(points) {
        for (const JsonKey& key : ScanJsonKeys(text)) {
            const QString where = PathKey(key.path, key.key);
            // The first spelling keeps its line and later ones go to duplicates_. Which value Qt
            // kept does not matter, because each entry there becomes a problem that refuses the
            // file.
            if (lines_.contains(where)) {
                duplicates_.push_back(key);
            } else {
                lines_.insert(where, key.line);
            }
        }
    }

    std::variant<AlarmLimits, LimitsProblems> read(const QJsonObject& top) {
        only(top, {"format", "version", "stations"}, {}, 0, 0);
        const QJsonValue list = top.value(QLatin1String("stations"));
        // A missing or wrong list is noted without stopping: toArray then gives an empty array,
        // the loop does nothing, and repeated keys are still reported.
        if (!list.isArray()) {
            add({.kind = Kind::NoStations, .line = lineOf({}, QStringLiteral("stations"))});
        }
        const QJsonArray stations = list.toArray();
        for (qsizetype i = 0; i < stations.size(); ++i)
            station(int(i), stations[i]);
        // Has to follow the loop, because station fills stationOf_, from which repeated keys get
        // their station number.
        duplicateKeys();
        // By now limits_ may hold stations that were read in part; this test is what keeps them
        // from the caller.
        if (!problems_.empty()) return problems_;
        return limits_;
    }

private:
    void add(LimitsProblem problem) { problems_.push_back(std::move(problem)); }

    // Gives 0, the "unknown" line, for a key the scan did not meet, such as one that is missing.
    // Positions in a list are looked up as decimal text counted from 0.
    int lineOf(const QStringList& path, const QString& key) const {
        return lines_.value(PathKey(path, key), 0);
    }

    // Every key of object that is not one of known is refused, so a misspelt key never
    // passes unseen.
    void only(const QJsonObject& object, std::initializer_list<const char*> known,
              const QStringList& path, int station, int point) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool listed = false;
            for (const char* name : known)
                listed = listed || it.key() == QLatin1String(name);
            if (!listed)
                add({.kind = Kind::UnknownKey,
                     .line = lineOf(path, it.key()),
                     .station = station,
                     .point = point,
                     .key = it.key()});
        }
    }

    // A whole number in low to high; a problem named by station, point and key otherwise.
    std::optional<int> whole(const QJsonValue& value, int low, int high, const LimitsProblem& at) {
        // The caller's at already carries line, station, point and key; only the kind, the value
        // and the range are filled in here.
        LimitsProblem problem = at;
        problem.value = Shown(value);
        if (!value.isDouble()) {
            problem.kind = Kind::NotANumber;
            add(problem);
            return std::nullopt;
        }
        // Whatever makes JsonWhole return nothing is reported as OutOfRange together with the
        // permitted range.
        const std::optional<qint64> number = JsonWhole(value, low, high);
        if (!number) {
            problem.kind = Kind::OutOfRange;
            problem.low = low;
            problem.high = high;
            add(problem);
            return std::nullopt;
        }
        return int(*number);
    }

    // A number of at most two decimals within -bound to bound (0 to bound when not signed),
    // in hundredths.
    std::optional<qint32> hundredths(const QJsonValue& value, bool signedValue,
                                     const LimitsProblem& at) {
        const qint32 bound = LimitRange::kLimitBound;
        LimitsProblem problem = at;
        problem.value = Shown(value);
        if (!value.isDouble()) {
            problem.kind = Kind::NotANumber;
            add(problem);
            return std::nullopt;
        }
        // Decimal fractions are rarely exact in binary: 0.29 times 100 gives 28.999999999999996.
        // The tolerance of 1e-6 lets that round to 29, while 1.234 scales to 123.4, lies 0.4 from
        // a whole number and is refused for its decimals.
        const double scaled = value.toDouble() * 100.0;
        // The range is tested before rounding, so the later conversion to qint32 cannot overflow.
        // The tolerance keeps a value exactly at the bound from being refused for a rounding
        // error.
        if (!(scaled >= (signedValue ? -bound : 0) - 1e-6 && scaled <= bound + 1e-6)) {
            problem.kind = Kind::OutOfRange;
            problem.low = signedValue ? -bound : 0;
            problem.high = bound;
            problem.inHundredths = true;
            add(problem);
            return std::nullopt;
        }
        const double rounded = std::round(scaled);
        if (std::abs(scaled - rounded) > 1e-6) {
            problem.kind = Kind::TooManyDecimals;
            add(problem);
            return std::nullopt;
        }
        return qint32(rounded);
    }

    void station(int index, const QJsonValue& entry) {
        const QStringList path{QStringLiteral("stations"), QString::number(index)};
        const QJsonObject object = entry.toObject();
        const QJsonValue address = object.value(QLatin1String("station"));
        const auto number = entry.isObject() && address.isDouble()
                                ? std::optional<double>(address.toDouble())
                                : std::nullopt;
        // JSON has no separate integer type, so the address arrives as a double: 3.0 passes, 3.5
        // does not. Without a usable address the entry is left at once, because its further
        // problems could not be named by station.
        if (!number || std::floor(*number) != *number || *number < LimitRange::kFirstStation ||
            *number > LimitRange::kLastStation) {
            add({.kind = Kind::BadStation,
                 .line = lineOf(path, QStringLiteral("station")),
                 .index = index,
                 .value = entry.isObject() ? Shown(address) : Shown(entry)});
            return;
        }
        const int station = int(*number);
        // Recorded before the duplicate test, so that keys repeated inside a second entry for the
        // same station are still reported under its number.
        stationOf_.insert(index, station);
        const int line = lineOf(path, QStringLiteral("station"));
        // Must come before the subscript below, which creates the entry and would make every
        // station look like a duplicate.
        if (limits_.stations.contains(station)) {
            add({.kind = Kind::DuplicateStation, .line = line, .station = station});
            return;
        }
        StationLimits& limits = limits_.stations[station];
        // One empty slot for each point of the model, so rows can store by index without checking
        // the size; a slot left empty means the point has no row.
        limits.points.assign(size_t(points_), std::nullopt);
        only(object, {"station", "commsAfter", "points"}, path, station, 0);
        const QJsonValue comms = object.value(QLatin1String("commsAfter"));
        // Null and a missing key both leave commsAfter unset; Text writes the unset case as null.
        if (!comms.isNull() && !comms.isUndefined()) {
            limits.commsAfter =
                whole(comms, LimitRange::kFewestCommsReads, LimitRange::kMostCommsReads,
                      {.line = lineOf(path, QStringLiteral("commsAfter")),
                       .station = station,
                       .key = QStringLiteral("commsAfter")});
        }
        const QJsonValue points = object.value(QLatin1String("points"));
        // An empty object is accepted, as Text writes one for a station without rows, but a
        // missing one is refused. The line is that of the "station" key, since "points" may not be
        // there at all.
        if (!points.isObject()) {
            add({.kind = Kind::BadPoints, .line = line, .station = station});
            return;
        }
        rows(station, path + QStringList{QStringLiteral("points")}, points.toObject(), limits);
    }

    void rows(int station, const QStringList& path, const QJsonObject& rows,
              StationLimits& limits) {
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const QString& key = it.key();
            const int line = lineOf(path, key);
            const auto point = LoosePoint(key, points_);
            // A bad row is noted and skipped rather than ending the loop, so one pass reports the
            // problems of all the rows.
            if (!point) {
                add({.kind = Kind::UnknownPoint,
                     .line = line,
                     .station = station,
                     .key = key,
                     .high = points_});
                continue;
            }
            const QString written = QString::number(*point);
            if (key != written) {
                // "02" beside "2" is the same row twice; alone, it is still not how a row is
                // written, and a reader that took it would take a second spelling next time.
                if (rows.contains(written)) {
                    add({.kind = Kind::DuplicateKey,
                         .line = line,
                         .station = station,
                         .point = *point,
                         .key = key,
                         .other = written});
                } else {
                    add({.kind = Kind::PointSpeltOtherwise,
                         .line = line,
                         .station = station,
                         .point = *point,
                         .key = key});
                }
                continue;
            }
            if (!it.value().isObject()) {
                add({.kind = Kind::RowNotObject,
                     .line = line,
                     .station = station,
                     .point = *point});
                continue;
            }
            // The this-> is needed because the variable being declared is also called row and
            // hides the method. Points count from 1 and slots from 0, so point 3 goes to slot 2.
            if (auto row = this->row(station, *point, line, path + QStringList{key},
                                     it.value().toObject()))
                limits.points[size_t(*point - 1)] = *row;
        }
    }

    std::optional<PointLimits> row(int station, int point, int line, const QStringList& path,
                                   const QJsonObject& row) {
        // The list's length serves as the failure flag: if it has grown by the end, something in
        // this row was refused, even where a stand-by value was put in its place.
        const size_t before = problems_.size();
        only(row, {"low", "high", "hysteresis", "delay"}, path, station, point);
        // Problems with a row's values carry the line of the row's own key, not that of the single
        // value.
        const auto at = [&](const char* key) {
            return LimitsProblem{
                .line = line, .station = station, .point = point, .key = QLatin1String(key)};
        };
        PointLimits limits;
        for (const char* key : {"low", "high"}) {
            const QJsonValue value = row.value(QLatin1String(key));
            // Null or missing means no limit on that side. Hysteresis and delay below differ:
            // missing keeps the default of PointLimits, but null is passed on and refused as not a
            // number.
            if (value.isNull() || value.isUndefined()) continue;
            const auto limit = hundredths(value, true, at(key));
            (key[0] == 'l' ? limits.low : limits.high) = limit;
        }
        const QJsonValue hysteresis = row.value(QLatin1String("hysteresis"));
        if (!hysteresis.isUndefined())
            limits.hysteresis = hundredths(hysteresis, false, at("hysteresis")).value_or(0);
        const QJsonValue delay = row.value(QLatin1String("delay"));
        if (!delay.isUndefined())
            limits.delay = whole(delay, 0, LimitRange::kLongestDelay, at("delay")).value_or(1);
        // The checks between values run only once each value was readable; otherwise a refused low
        // would be judged as if no low were set.
        if (problems_.size() != before) return std::nullopt;
        // These checks see the values alone, so the line in the file is added here.
        for (LimitsProblem problem : CheckPointLimits(station, point, limits)) {
            problem.line = line;
            add(problem);
        }
        if (problems_.size() != before) return std::nullopt;
        return limits;
    }

    // Keys written twice, which Qt's reader folds into one: named by the station and point
    // they stand in where there is one.
    void duplicateKeys() {
        for (const JsonKey& key : duplicates_) {
            LimitsProblem problem{.kind = Kind::DuplicateKey, .line = key.line, .key = key.key};
            // The path's length tells where the key stands. With stations, 0, points, 3 and key
            // "low" the point is the last path part, 3; with stations, 0, points and key "3" the
            // key itself is the point. A station whose address was refused stays 0.
            if (key.path.size() >= 2 && key.path[0] == QLatin1String("stations")) {
                problem.station = stationOf_.value(key.path[1].toInt(), 0);
                if (key.path.size() == 4 && key.path[2] == QLatin1String("points"))
                    problem.point = LoosePoint(key.path[3], points_).value_or(0);
                else if (key.path.size() == 3 && key.path[2] == QLatin1String("points"))
                    problem.point = LoosePoint(key.key, points_).value_or(0);
            }
            add(problem);
        }
    }

    // The line of the first occurrence of each key, under its joined path.
    QHash<QString, int> lines_;
    std::vector<JsonKey> duplicates_;
    // From an entry's position in the list to its station address; positions without a valid
    // address are absent.
    QHash<int, int> stationOf_;
    int points_;
    AlarmLimits limits_;
    LimitsProblems problems_;
};

}  // namespace

QString PathIn(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kFileName));
}

// Separators are written before each element except the first, so no comma is left dangling and an
// empty list needs no special case.
QByteArray Text(const AlarmLimits& limits) {
    QByteArray text = "{\n";
    text += "  " + Key("format") + Quoted(QLatin1String(kFormat)) + ",\n";
    text += "  " + Key("version") + QByteArray::number(kVersion) + ",\n";
    text += "  " + Key("stations") + "[";
    bool firstStation = true;
    for (const auto& [address, station] : limits.stations) {
        text += firstStation ? "\n" : ",\n";
        firstStation = false;
        text += "    {\n";
        text += "      " + Key("station") + QByteArray::number(address) + ",\n";
        text += "      " + Key("commsAfter") +
                (station.commsAfter ? QByteArray::number(*station.commsAfter) : "null") + ",\n";
        text += "      " + Key("points") + "{";
        bool firstRow = true;
        for (int point = 1; point <= station.pointCount(); ++point) {
            const PointLimits* row = station.point(point);
            // A point without a row is left out altogether, which Reader turns back into an empty
            // slot.
            if (!row) continue;
            text += firstRow ? "\n" : ",\n";
            firstRow = false;
            text += Row(point, *row);
        }
        // With no rows the braces close on the same line as "{}"; otherwise the closing brace gets
        // its own line.
        text += firstRow ? "}\n" : "\n      }\n";
        text += "    }";
    }
    text += firstStation ? "]\n" : "\n  ]\n";
    text += "}\n";
    return text;
}

std::variant<AlarmLimits, LimitsProblems> Parse(const QByteArray& text,
                                                const RecorderModel& model) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        return LimitsProblems{{.kind = Kind::NotJson,
                               .line = int(text.left(error.offset).count('\n')) + 1,
                               .reason = error.errorString()}};
    }
    if (!document.isObject()) return LimitsProblems{{.kind = Kind::NotAnObject}};
    const QJsonObject top = document.object();
    const QJsonValue format = top.value(QLatin1String("format"));
    // A missing key or one that is not a string reads as an empty string and so fails here as
    // well.
    if (format.toString() != QLatin1String(kFormat)) {
        return LimitsProblems{{.kind = Kind::WrongFormat, .value = Shown(format)}};
    }
    const QJsonValue version = top.value(QLatin1String("version"));
    // Compared as a double without rounding, so 1 and 1.0 pass, while 1.5 and the text "1" are
    // refused.
    if (!version.isDouble() || version.toDouble() != kVersion) {
        return LimitsProblems{{.kind = Kind::UnknownVersion, .value = Shown(version)}};
    }
    return Reader(text, model.points).read(top);
}

std::variant<AlarmLimits, LimitsProblems> Load(const QString& path, const RecorderModel& model) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return LimitsProblems{
            {.kind = Kind::Unreadable, .path = path, .reason = file.errorString()}};
    }
    // Turns a huge file away before any of it is read into memory.
    if (file.size() > kLargest) return LimitsProblems{{.kind = Kind::TooLarge, .path = path}};
    // Asks for one byte more than allowed, so that a file that grew since the size test shows
    // itself: 4194304 bytes pass, 4194305 are too large.
    const QByteArray text = file.read(kLargest + 1);
    // A read that breaks off still returns what it got; without this test the cut text would be
    // reported as damaged JSON.
    if (file.error() != QFileDevice::NoError) {
        return LimitsProblems{
            {.kind = Kind::Unreadable, .path = path, .reason = file.errorString()}};
    }
    if (text.size() > kLargest) return LimitsProblems{{.kind = Kind::TooLarge, .path = path}};
    return Parse(text, model);
}

// An empty result means success here, the reverse of what an empty optional often says.
std::optional<LimitsProblem> Save(const QString& path, const AlarmLimits& limits) {
    QString why;
    if (WholeFileWrite::Replace(path, Text(limits), &why)) return std::nullopt;
    return LimitsProblem{.kind = Kind::WriteFailed, .path = path, .reason = why};
}

}  // namespace LimitsFile
