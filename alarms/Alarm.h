#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// What an alarm is about: a value beyond a limit, a point whose sensor is missing (its
/// "-00.01", never a value below a low limit), or a station that stopped answering.
enum class AlarmLimit { High, Low, NoSensor, Comms };

/// The one state a point shows and publishes. Unknown until a value tells: after a start,
/// and while a value stays between a limit and its hysteresis, where an alarm raised before
/// would still stand. Comms and NoSensor stand over the limits' own state, which a silent
/// station or a missing sensor can neither raise nor clear.
enum class PointState { Unknown, Inside, High, Low, NoSensor, Comms };

/// The hundredths a missing sensor reads: "-00.01".
inline constexpr qint32 kNoSensorHundredths = -1;

/// The point of the communication alarm, which is the whole station's.
inline constexpr int kStationPoint = 0;

/// One alarm, from its raise until it clears.
struct Alarm {
    int station = 0;
    int point = kStationPoint;  ///< 1 to 20; kStationPoint for Comms
    AlarmLimit limit = AlarmLimit::High;
    /// The limit crossed (High, Low) in hundredths, or the reads without a reply that raise
    /// the communication alarm; nothing for NoSensor.
    std::optional<qint32> limitValue{};
    /// The value that raised it (hundredths; for Comms the reads without a reply).
    qint32 value = 0;
    /// The value furthest beyond the limit while raised (for Comms the longest silence).
    qint32 extreme = 0;
    /// The first read (or record) outside of the run that raised it.
    QDateTime outsideSince{};
    /// The record of outsideSince when records were evaluated; 0 for live values.
    int firstRecordNumber = 0;
    QDateTime raisedAt{};
    /// Invalid while the alarm stands.
    QDateTime clearedAt{};
    /// The record that raised it when records were evaluated; 0 for live values.
    int recordNumber = 0;
    QString acknowledgedBy{};
    QDateTime acknowledgedAt{};

    bool active() const { return !clearedAt.isValid(); }
    bool acknowledged() const { return !acknowledgedBy.isEmpty(); }
    bool operator==(const Alarm&) const = default;
};

/// A raise, a clear or an acknowledgement, as the alarm log and the broker's event topic
/// carry it: the alarm as it stands after the event.
struct AlarmEvent {
    enum class Kind { Raised, Cleared, Acknowledged };
    Kind kind = Kind::Raised;
    QDateTime time{};
    /// The value of the read that made the event (hundredths; for Comms the reads without a
    /// reply); for an acknowledgement the alarm's furthest value.
    qint32 value = 0;
    /// The record that made it when records were evaluated; 0 for live values.
    int recordNumber = 0;
    Alarm alarm{};

    bool operator==(const AlarmEvent&) const = default;
};

/// A point whose shown state changed, with the alarm behind the new state (none for Inside
/// and Unknown): what the window colours and the broker keeps as the point's retained state.
struct PointChange {
    int station = 0;
    int point = 0;
    PointState state = PointState::Unknown;
    /// When the new state began.
    QDateTime since{};
    std::optional<Alarm> alarm{};

    bool operator==(const PointChange&) const = default;
};
