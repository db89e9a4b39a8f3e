#pragma once

#include "AlarmLimits.h"
#include "ArchiveSettings.h"
#include "RecorderModel.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

/// One line (an RS-485 bus, or a gateway) and the stations the collector reads on it.
struct CollectorLine {
    /// Names the line in topics and state files: letters, digits, '-' and '_'.
    QString name;
    /// A serial device path, or tcp://host:port, mbtcp://host:port for a gateway.
    QString device;
    qint32 baud = 19200;
    /// End each transaction as soon as its whole reply is in.
    bool replyComplete = true;
    std::vector<std::uint8_t> stations;
    /// The recorders' shape on the line: how many points a live read and a record hold.
    RecorderModel model = kBuiltRecorder;
};

/// Where the collector publishes.
struct BrokerSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 1883;
    QString clientId = QStringLiteral("recorder-collector");
    QString user;
    /// The password's own file, readable by the service's user alone; empty without a user.
    QString passwordFile;
    bool tls = false;
    QString caFile;
    int keepAliveS = 30;
};

/// The collector file, a small JSON object (see the README for every key).
struct CollectorSettings {
    std::vector<CollectorLine> lines;
    int liveIntervalMs = 1000;
    /// How often the stored records are fetched; 0: never.
    int recordIntervalS = 60;
    QString topicPrefix = QStringLiteral("recorder");
    BrokerSettings broker;
    /// The collector's own folder: the last acknowledged record of each station and the
    /// records that wait for the broker.
    QString stateFolder;
    /// Records of one station that may wait on disk for the broker; beyond that the
    /// collector leaves them in the recorder until the broker takes the ones waiting.
    int maxWaitingRecords = 10000;
    /// The limits file whose rules judge the stations' values; empty: no alarms.
    QString limitsFile;
    /// The limits it holds, read whole when the collector file was.
    AlarmLimits limits;
    /// The records archive the collector keeps beside publishing; nothing: none.
    std::optional<ArchiveSettings> archive;
};

namespace CollectorFile {

/// The settings the file's bytes give, with relative paths taken from folder; or every
/// problem found, one a line, naming the key.
std::variant<CollectorSettings, QString> Parse(const QByteArray& bytes, const QString& folder);

/// Reads and parses the file at path.
std::variant<CollectorSettings, QString> Read(const QString& path);

/// The broker password from its own file: the first line, without its line end. Refused when
/// the file can be read by its group or by others, or is not the user's own; why says so.
std::optional<QString> ReadPassword(const QString& path, QString* why);

/// True for a line device that names a gateway (tcp:// or mbtcp://).
bool IsGateway(const QString& device);

}  // namespace CollectorFile
