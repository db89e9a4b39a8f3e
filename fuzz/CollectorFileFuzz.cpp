// The collector file as a hand edit may leave it: refused with words, or settings that keep
// every rule the collector relies on.
#include "CollectorFile.h"
#include "FuzzCheck.h"

#include <QSet>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Parses the input as a collector file in /srv/collector and stops at the first broken rule. A
// refusal ends the run early, since there are no settings to check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto parsed = CollectorFile::Parse(bytes, QStringLiteral("/srv/collector"));
    if (const QString* why = std::get_if<QString>(&parsed)) {
        FUZZ_EXPECT(!why->isEmpty(), QString::fromUtf8(bytes));
        return 0;
    }
    const CollectorSettings& settings = std::get<CollectorSettings>(parsed);
    FUZZ_EXPECT(!settings.lines.empty(), QString::fromUtf8(bytes));
    QSet<QString> names;
    QSet<QString> devices;
    // Control characters here are those below 0x20, such as tab and line feed; 0x7F passes.
    const auto control = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
    };
    for (const CollectorLine& line : settings.lines) {
        // In an MQTT topic a slash starts a new level, and + and # are wildcards, so a line name
        // with one of them could not stand as a single level.
        FUZZ_EXPECT(!line.name.isEmpty() && !line.name.contains('/') && !line.name.contains('+') &&
                        !line.name.contains('#') && !control(line.name),
                    line.name);
        FUZZ_EXPECT(!control(line.device), line.device);
        // Spelt alike, a device is one device: a gateway in any case, a path with its slashes
        // doubled.
        const QString device = CollectorFile::IsGateway(line.device)
                                   ? line.device.toLower()
                                   : QString(line.device).replace(QStringLiteral("//"), "/");
        // Looked up before it is inserted, so "/dev//ttyS0" after "/dev/ttyS0" fails as the same
        // device.
        FUZZ_EXPECT(!devices.contains(device), line.device);
        devices.insert(device);
        // Names are compared exactly, so two that differ in case count as different.
        FUZZ_EXPECT(!names.contains(line.name), line.name);
        names.insert(line.name);
        FUZZ_EXPECT(!line.device.isEmpty(), QString::fromUtf8(bytes));
        FUZZ_EXPECT(!line.stations.empty(), line.name);
        for (std::uint8_t station : line.stations)
            FUZZ_EXPECT(station >= 1 && station <= 247, line.name);
    }
    FUZZ_EXPECT(settings.broker.port >= 1 && settings.broker.port <= 65535,
                QString::fromUtf8(bytes));
    // Unlike a line name, the prefix may contain slashes and so span several topic levels.
    FUZZ_EXPECT(!settings.topicPrefix.contains('#') && !settings.topicPrefix.contains('+'),
                settings.topicPrefix);
    // The state folder must come out absolute, and not as the collector's own folder.
    FUZZ_EXPECT(settings.stateFolder.startsWith('/') &&
                    settings.stateFolder != QStringLiteral("/srv/collector"),
                settings.stateFolder);
    FUZZ_EXPECT(!control(settings.topicPrefix), settings.topicPrefix);
    return 0;
}
