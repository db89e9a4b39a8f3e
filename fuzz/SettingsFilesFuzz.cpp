// The settings files as a hand edit may leave them (comm.set, ModSet.set, ports.set,
// replyend.set) read as at the start, then written by the program and read back.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "FuzzFolder.h"
#include "LinkOptionsFile.h"
#include "PortTable.h"
#include "PortTableFile.h"
#include "RecordSyntax.h"
#include "SettingsFiles.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

// The longest settings file a run makes.
constexpr std::size_t kFileLength = 256;

bool HoldsLineEnd(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A record of quoted fields, as the program writes one, parses back to its fields.
void ExpectRecordRoundTrip(const QStringList& fields) {
    for (const QString& field : fields) {
        if (HoldsLineEnd(field)) return;
    }
    QStringList written;
    for (const QString& field : fields)
        written << RecordSyntax::Quoted(field);
    const QStringList lines = RecordSyntax::Lines(RecordSyntax::Record(written));
    FUZZ_EXPECT(lines.size() == 1, fields.join(QLatin1Char('|')));
    const std::optional<QStringList> parsed = RecordSyntax::ParseLine(lines[0]);
    FUZZ_EXPECT(parsed && *parsed == fields, fields.join(QLatin1Char('|')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const FuzzFolder& folder = FuzzFolder::Get();
    const QString path = folder.path();
    folder.put(QStringLiteral("comm.set"), FileOrNone(input, kFileLength));
    folder.put(QStringLiteral("ModSet.set"), FileOrNone(input, kFileLength));
    folder.put(QStringLiteral("ports.set"), FileOrNone(input, kFileLength));
    folder.put(QStringLiteral("replyend.set"), FileOrNone(input, kFileLength));

    // What the start-up reads: a value or a reason, never both or neither.
    QString why;
    const std::optional<CommSettings> comm = SettingsFiles::ReadComm(path, &why);
    FUZZ_EXPECT(comm.has_value() == why.isEmpty(), why);
    why.clear();
    const std::optional<ModSettings> modSet = SettingsFiles::ReadModSet(path, &why);
    FUZZ_EXPECT(modSet.has_value() == why.isEmpty(), why);
    QString problems;
    const QMap<int, QString> table = PortTable::Read(path, &problems);
    for (const QString& device : table) {
        FUZZ_EXPECT(!device.isEmpty(), problems);
        // The device the port opens: never one of Qt's resources, never nothing.
        const QString opened = DeviceOfName(device, path);
        FUZZ_EXPECT(!opened.isEmpty() && !opened.startsWith(QLatin1Char(':')), device);
    }
    (void)LinkOptionsFile::ReadEndOnWholeReply(path);

    // "保存" writes comm.set whole; it reads back as written.
    if (comm) {
        FUZZ_EXPECT(SettingsFiles::WriteComm(path, *comm, &why), why);
        const std::optional<CommSettings> again = SettingsFiles::ReadComm(path, &why);
        FUZZ_EXPECT(
            again && again->PortNumber == comm->PortNumber && again->BaudRate == comm->BaudRate,
            why);
    }

    // "设备…" gives a port its device: that port reads the new device, every other port
    // keeps its own.
    const int port = input.ConsumeIntegralInRange<int>(-2, 300);
    const QString device = FuzzText(input.ConsumeRandomLengthString(64));
    if (!device.isEmpty() && !HoldsLineEnd(device)) {
        // The folder is the run's own and every file in it readable: nothing may refuse.
        FUZZ_EXPECT(PortTableFile::SetDevice(path, port, device, &why), why);
        const QMap<int, QString> after = PortTable::Read(path, &problems);
        FUZZ_EXPECT(after.value(port) == device, device);
        for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
            if (entry.key() != port) FUZZ_EXPECT(after.value(entry.key()) == *entry, *entry);
        }
    }

    const bool on = input.ConsumeBool();
    FUZZ_EXPECT(LinkOptionsFile::WriteEndOnWholeReply(path, on, &why), why);
    FUZZ_EXPECT(LinkOptionsFile::ReadEndOnWholeReply(path) == on, why);

    // The record syntax alone, on a line and on fields of the fuzzer's own.
    const QString line = FuzzText(input.ConsumeRandomLengthString(128));
    if (const std::optional<QStringList> fields = RecordSyntax::ParseLine(line)) {
        FUZZ_EXPECT(!fields->isEmpty(), line);
        ExpectRecordRoundTrip(*fields);
    }
    QStringList fields;
    while (input.remaining_bytes() > 0 && fields.size() < 8)
        fields << FuzzText(input.ConsumeRandomLengthString(32));
    if (!fields.isEmpty()) ExpectRecordRoundTrip(fields);
    (void)RecordSyntax::UnrecognisedLines(QStringLiteral("ports.set"), QList<int>(40, 1));
    return 0;
}
