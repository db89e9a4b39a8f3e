/*
 * These tests check how the collector's JSON settings and its password file are read.
 * CollectorFile::Parse takes the text and the folder from which relative paths count, and returns
 * a variant: the finished settings, or a text that says what is wrong and where. Tests of good
 * input look at the settings; tests of bad input look for a telling part of the text. ReadPassword
 * is tested apart, with real files whose permissions matter.
 */
#include "CollectorFile.h"
#include "LimitsFile.h"
#include "TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The first line gives a name and a baud rate but no replyComplete, the second the reverse, so one
// text shows both given values and defaults. It has no archive key, which the archive test relies
// on.
const char* const kGood = R"({
    "lines": [{"name": "hall1", "device": "/dev/ttyUSB0", "baud": 9600, "stations": [21, 22]},
              {"device": "tcp://10.0.0.5:4001", "stations": [3], "replyComplete": false}],
    "liveIntervalMs": 2000, "recordIntervalS": 600, "topicPrefix": "plant/rec",
    "stateFolder": "state", "maxWaitingRecords": 500,
    "broker": {"host": "mqtt.local", "port": 8883, "clientId": "c1", "user": "u",
               "passwordFile": "pass", "tls": false}
})";

// The folder /etc/rec need not exist: it is only put before the relative paths in the text.
TEST(CollectorFile, GoodFileGivesEveryValueWithPathsFromItsFolder) {
    const auto parsed = CollectorFile::Parse(kGood, QStringLiteral("/etc/rec"));
    // The text after << is evaluated only when the check fails. That matters because
    // std::get<QString> would throw if the variant held settings.
    ASSERT_TRUE(std::holds_alternative<CollectorSettings>(parsed))
        << std::get<QString>(parsed).toStdString();
    const auto& settings = std::get<CollectorSettings>(parsed);
    ASSERT_EQ(settings.lines.size(), 2u);
    EXPECT_EQ(settings.lines[0].name, "hall1");
    EXPECT_EQ(settings.lines[0].baud, 9600);
    EXPECT_EQ(settings.lines[0].stations, (std::vector<std::uint8_t>{21, 22}));
    // The first line does not give this key, so true is the default; the second line sets it to
    // false.
    EXPECT_TRUE(settings.lines[0].replyComplete);
    // A line without a name is named by its place.
    EXPECT_EQ(settings.lines[1].name, "line2");
    EXPECT_EQ(settings.lines[1].device, "tcp://10.0.0.5:4001");
    EXPECT_FALSE(settings.lines[1].replyComplete);
    EXPECT_EQ(settings.liveIntervalMs, 2000);
    EXPECT_EQ(settings.recordIntervalS, 600);
    EXPECT_EQ(settings.topicPrefix, "plant/rec");
    // "state" and "pass" are relative and so are taken from the folder handed to Parse, not from
    // the working folder of the process.
    EXPECT_EQ(settings.stateFolder, "/etc/rec/state");
    EXPECT_EQ(settings.maxWaitingRecords, 500);
    EXPECT_EQ(settings.broker.host, "mqtt.local");
    EXPECT_EQ(settings.broker.port, 8883);
    EXPECT_EQ(settings.broker.passwordFile, "/etc/rec/pass");
}

// The archive beside the broker: its settings inline, or archive.json's file by name; paths
// from the collector file's folder, where its archive.sqlite lies by default.
TEST(CollectorFile, AnArchiveIsGivenInlineOrByItsSettingsFile) {
    TempProgramFolder folder;
    // %1 stands where a JSON value belongs, without quotes of its own, so the same text can take
    // an object or, with its quotes, a file name.
    const QString base = R"({"lines": [{"device": "/dev/ttyS0", "stations": [1]}],
                             "broker": {"host": "h"}, "archive": %1})";
    // A relative sqlite name is taken from the folder handed to Parse, as the other paths are.
    const auto inline_ = CollectorFile::Parse(base.arg(R"({"sqlite": "plant.sqlite"})").toUtf8(),
                                              folder.path());
    ASSERT_TRUE(std::holds_alternative<CollectorSettings>(inline_))
        << std::get<QString>(inline_).toStdString();
    ASSERT_TRUE(std::get<CollectorSettings>(inline_).archive.has_value());
    EXPECT_EQ(std::get<CollectorSettings>(inline_).archive->sqliteFile,
              folder.filePath(QStringLiteral("plant.sqlite")));
    // An empty object still asks for an archive and gets the default file. That differs from
    // leaving the key out, which gives none, as the last check shows.
    const auto empty = CollectorFile::Parse(base.arg("{}").toUtf8(), folder.path());
    ASSERT_TRUE(std::holds_alternative<CollectorSettings>(empty));
    EXPECT_EQ(std::get<CollectorSettings>(empty).archive->sqliteFile,
              folder.filePath(QStringLiteral("archive.sqlite")));

    // This file has to be written before the call below, because Parse opens it to read the
    // archive's settings.
    folder.write(QStringLiteral("archive.json"),
                 R"({"postgresql": {"host": "db.local", "database": "plant", "user": "rec",
                     "passwordFile": "db.pass"}})");
    const auto named =
        CollectorFile::Parse(base.arg(R"("archive.json")").toUtf8(), folder.path());
    ASSERT_TRUE(std::holds_alternative<CollectorSettings>(named))
        << std::get<QString>(named).toStdString();
    // A reference into named, which outlives it in this test.
    const ArchiveSettings& server = *std::get<CollectorSettings>(named).archive;
    EXPECT_EQ(server.engine, ArchiveSettings::Engine::PostgreSQL);
    EXPECT_EQ(server.postgres.host, "db.local");
    // The password file named inside archive.json also ends up in this folder, where archive.json
    // itself lies.
    EXPECT_EQ(server.postgres.passwordFile, folder.filePath(QStringLiteral("db.pass")));
    // Without the key, none.
    EXPECT_FALSE(std::get<CollectorSettings>(CollectorFile::Parse(kGood, QStringLiteral("/etc/rec")))
                     .archive.has_value());
}

// Both paths begin with a colon and contain no leading slash, so they count as relative and must
// get the folder put before them. The caFile is accepted although tls is not given.
TEST(CollectorFile, APathStartingWithAColonIsAFileNameFromItsFolder) {
    // Qt reads ":name" as one of its built-in resources, which a state folder cannot be.
    const auto parsed = CollectorFile::Parse(
        R"({"lines": [{"device": "/dev/ttyS0", "stations": [1]}], "broker": {"host": "h",
            "caFile": ":ca.pem"}, "stateFolder": ":var/lib/recorder/collector-state"})",
        QStringLiteral("/etc/rec"));
    ASSERT_TRUE(std::holds_alternative<CollectorSettings>(parsed))
        << std::get<QString>(parsed).toStdString();
    const auto& settings = std::get<CollectorSettings>(parsed);
    EXPECT_EQ(settings.stateFolder, "/etc/rec/:var/lib/recorder/collector-state");
    EXPECT_EQ(settings.broker.caFile, "/etc/rec/:ca.pem");
}

// One settings text that must be refused. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct BadFile {
    const char* name;
    const char* json;
    const char* message;  ///< a part of the problem's text
};

class CollectorFileRefuses : public ::testing::TestWithParam<BadFile> {};

// Refusal means that the variant holds the text and no settings. Only a part of that text is
// compared, so its other wording may change without breaking a case.
TEST_P(CollectorFileRefuses, NamingTheKeyAndWhy) {
    const auto parsed = CollectorFile::Parse(GetParam().json, QStringLiteral("/tmp"));
    ASSERT_TRUE(std::holds_alternative<QString>(parsed));
    // The expected parts contain Chinese, so they are decoded as UTF-8 explicitly.
    EXPECT_TRUE(std::get<QString>(parsed).contains(QString::fromUtf8(GetParam().message)))
        << std::get<QString>(parsed).toStdString();
}

// A macro and not a constant, because neighbouring string literals are joined by the compiler. It
// has neither outer braces nor a comma; each case adds those itself.
#define LINE R"("lines": [{"device": "/dev/ttyS0", "stations": [1]}])"
// The smallest broker entry that is accepted. A case that tests the broker writes its own in place
// of this one.
#define BROKER R"("broker": {"host": "h"})"

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectorFileRefuses,
    ::testing::Values(
        BadFile{"NotJson", "{\n\"lines\": [,]}", "第 2 行"},
        BadFile{"NoLines", "{" BROKER "}", "lines"}, BadFile{"NoBroker", "{" LINE "}", "broker"},
        BadFile{"UnknownKey", "{" LINE "," BROKER ", \"liveInterval\": 5}", "liveInterval"},
        BadFile{"StationOutOfRange",
                R"({"lines": [{"device": "/dev/ttyS0", "stations": [0]}],)" BROKER "}",
                "lines[0].stations[0]"},
        BadFile{"StationTwice",
                R"({"lines": [{"device": "/dev/ttyS0", "stations": [4, 4]}],)" BROKER "}", "重复"},
        BadFile{"BaudTheRecorderLacks",
                R"({"lines": [{"device": "/dev/ttyS0", "baud": 115200, "stations": [1]}],)" BROKER
                "}",
                "lines[0].baud"},
        BadFile{
            "TwoLinesOneDevice",
            R"({"lines": [{"device": "/dev/ttyS0", "stations": [1]}, {"device": "/dev/ttyS0", "stations": [2]}],)" BROKER
            "}",
            "一条线路只能有一个主站"},
        BadFile{"NameNotTopicSafe",
                R"({"lines": [{"name": "a/b", "device": "/dev/ttyS0", "stations": [1]}],)" BROKER
                "}",
                "lines[0].name"},
        BadFile{"GatewayWithoutPort",
                R"({"lines": [{"device": "tcp://gw", "stations": [1]}],)" BROKER "}",
                "tcp://主机:端口"},
        BadFile{"OtherScheme",
                R"({"lines": [{"device": "udp://gw:1", "stations": [1]}],)" BROKER "}", "mbtcp://"},
        BadFile{"WildcardInPrefix", "{" LINE "," BROKER ", \"topicPrefix\": \"a/#\"}",
                "topicPrefix"},
        BadFile{"PortOutOfRange", "{" LINE R"(, "broker": {"host": "h", "port": 70000}})",
                "broker.port"},
        BadFile{"TlsWithoutCa", "{" LINE R"(, "broker": {"host": "h", "tls": true}})",
                "broker.caFile"},
        BadFile{"PasswordFileWithoutUser",
                "{" LINE R"(, "broker": {"host": "h", "passwordFile": "p"}})", "user"},
        BadFile{"PasswordInTheFile", "{" LINE R"(, "broker": {"host": "h", "password": "secret"}})",
                "password"},
        // Beyond any integer: refused without a cast that would overflow.
        BadFile{"HugeInterval", "{" LINE "," BROKER ", \"liveIntervalMs\": 1e300}",
                "liveIntervalMs"},
        BadFile{"HugeStation",
                R"({"lines": [{"device": "/dev/ttyS0", "stations": [-1e30]}],)" BROKER "}",
                "lines[0].stations[0]"},
        BadFile{"IntervalNotWhole", "{" LINE "," BROKER ", \"liveIntervalMs\": 1.5}",
                "liveIntervalMs"},
        // Empty it would be the working folder, "/" under systemd.
        BadFile{"StateFolderEmpty", "{" LINE "," BROKER ", \"stateFolder\": \"\"}",
                "stateFolder：是空的"},
        // QtCore keeps the second of two values; the first, often the hand edit, went unseen.
        BadFile{"KeyTwiceAtTheTop",
                "{" LINE "," BROKER ", \"liveIntervalMs\": 500, \"liveIntervalMs\": 2000}",
                "liveIntervalMs：这个键写了两次"},
        BadFile{"KeyTwiceInTheBroker", "{" LINE R"(, "broker": {"host": "a", "host": "b"}})",
                "broker.host：这个键写了两次"},
        BadFile{"KeyTwiceInALine",
                R"({"lines": [{"device": "/dev/ttyS0", "stations": [1], "stations": [2]}],)" BROKER
                "}",
                "lines[0].stations：这个键写了两次"},
        BadFile{"KeyTwiceOnceWithAnEscape",
                R"({"lines": [{"device": "/dev/ttyS0", "stations": [1], "stations": [2]}],)" BROKER
                "}",
                "lines[0].stations：这个键写了两次"},
        // "$" in a pattern matches before a final line feed.
        BadFile{"NameEndingInALineFeed",
                R"({"lines": [{"name": "hall1
", "device": "/dev/ttyS0", "stations": [1]}],)" BROKER "}",
                "lines[0].name"},
        BadFile{"DeviceEndingInALineFeed",
                R"({"lines": [{"device": "tcp://10.0.0.5:4001
", "stations": [1]}],)" BROKER "}",
                "控制字符"},
        BadFile{"PrefixWithALineFeed", "{" LINE "," BROKER R"(, "topicPrefix": "plant
rec"})",
                "topicPrefix"},
        BadFile{"ArchiveNeitherFileNorSettings", "{" LINE "," BROKER R"(, "archive": 5})",
                "archive：应为档案设置文件的名字"},
        BadFile{"ArchiveKeyUnknown", "{" LINE "," BROKER R"(, "archive": {"sqlit": "a.sqlite"}})",
                "archive.sqlit"},
        BadFile{"ArchiveOnBothEngines",
                "{" LINE "," BROKER
                R"(, "archive": {"sqlite": "a", "postgresql": {"host": "h", "database": "d", "user": "u"}}})",
                "只能选一个"},
        BadFile{"ArchiveServerWithoutDatabase",
                "{" LINE "," BROKER R"(, "archive": {"postgresql": {"host": "h", "user": "u"}}})",
                "archive.postgresql.database"},
        BadFile{"ArchiveFileMissing", "{" LINE "," BROKER R"(, "archive": "nowhere.json"})",
                "档案设置文件“/tmp/nowhere.json”不能打开"},
        BadFile{
            "OneGatewaySpeltTwoWays",
            R"({"lines": [{"device": "TCP://10.0.0.5:04001", "stations": [1]}, {"device": "tcp://10.0.0.5:4001", "stations": [2]}],)" BROKER
            "}",
            "一条线路只能有一个主站"},
        BadFile{
            "OneGatewayWithBothFramings",
            R"({"lines": [{"device": "tcp://GW.local:502", "stations": [1]}, {"device": "mbtcp://gw.local:502", "stations": [2]}],)" BROKER
            "}",
            "一条线路只能有一个主站"},
        BadFile{
            "OneIpv6GatewaySpeltTwoWays",
            R"({"lines": [{"device": "tcp://[::1]:502", "stations": [1]}, {"device": "tcp://[0:0::1]:502", "stations": [2]}],)" BROKER
            "}",
            "一条线路只能有一个主站"},
        BadFile{
            "OneSerialDeviceSpeltTwoWays",
            R"({"lines": [{"device": "/dev//ttyUSB0", "stations": [1]}, {"device": "/dev/./ttyUSB0", "stations": [2]}],)" BROKER
            "}",
            "一条线路只能有一个主站"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two names that differ as text can still lead to one device, and two lines on it would mean two
// masters. Comparing the paths alone would let this through, so the link has to be followed.
TEST(CollectorFile, OneDeviceThroughALinkOfItsOwnIsOneDevice) {
    // As /dev/serial/by-id/… beside the /dev/ttyUSB0 it leads to.
    TempProgramFolder folder;
    // An empty ordinary file can stand in for the serial device, since Parse has only the path to
    // judge. It is written first so that the link leads to something that exists.
    folder.write(QStringLiteral("ttyUSB0"), "");
    // QFile::link takes the existing file first and the name of the new link second.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("ttyUSB0")),
                            folder.filePath(QStringLiteral("usb-FTDI-port0"))));
    // Both paths are filled in by one arg() call, so a percent sign in the first path cannot be
    // taken for the place of the second.
    const QByteArray json = QStringLiteral(R"({"lines": [{"device": "%1", "stations": [1]},
        {"device": "%2", "stations": [2]}], "broker": {"host": "h"}})")
                                .arg(folder.filePath(QStringLiteral("usb-FTDI-port0")),
                                     folder.filePath(QStringLiteral("ttyUSB0")))
                                .toUtf8();
    const auto parsed = CollectorFile::Parse(json, folder.path());
    ASSERT_TRUE(std::holds_alternative<QString>(parsed));
    // The message must show the device as the settings spell it, by the link's name, so that the
    // user finds it in the file.
    EXPECT_TRUE(std::get<QString>(parsed).contains(QStringLiteral("usb-FTDI-port0")))
        << std::get<QString>(parsed).toStdString();
}

// The counterpart of the cases that refuse one device twice. The gateways differ only in their
// port and the serial devices only in their last digit, and that must be enough to keep them
// apart. Station 1 may appear on all four lines, since a station number has to be unique only
// within its line.
TEST(CollectorFile, DevicesThatOnlyLookAlikeAreTwo) {
    const auto parsed = CollectorFile::Parse(
        R"({"lines": [{"device": "tcp://10.0.0.5:4001", "stations": [1]},
                      {"device": "tcp://10.0.0.5:4002", "stations": [1]},
                      {"device": "/dev/ttyUSB0", "stations": [1]},
                      {"device": "/dev/ttyUSB1", "stations": [1]}], "broker": {"host": "h"}})",
        QStringLiteral("/tmp"));
    ASSERT_TRUE(std::holds_alternative<CollectorSettings>(parsed))
        << std::get<QString>(parsed).toStdString();
    EXPECT_EQ(std::get<CollectorSettings>(parsed).lines.size(), 4u);
}

// The collector judges by the limits file only when every row of it stands: a file missing,
// damaged or with one bad row stops the start, naming the file and the row.
TEST(CollectorFile, NamesALimitsFileThatIsReadWholeOrRefusedNamingItsRow) {
    // The limits file needs a real folder, because Parse opens it, unlike the paths that are
    // merely put together.
    TempProgramFolder folder;
    AlarmLimits limits;
    limits.stations[21].commsAfter = 3;
    // Points count from 0 here and from 1 in messages, so key 3 is point 4 in the text expected
    // below. Limits are in hundredths: 3000 is written as 30.00. The low limit is left unset and
    // is written as null, which the bad row below replaces.
    limits.stations[21].points[3] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 3};
    folder.write(QStringLiteral("limits.json"), LimitsFile::Text(limits));
    // The same settings are used for the good file and for each bad one; only limits.json changes
    // between the calls.
    const QByteArray file = R"({"lines": [{"device": "/dev/ttyS0", "stations": [21]}],
        "broker": {"host": "h"}, "limits": "limits.json"})";
    const auto parsed = CollectorFile::Parse(file, folder.path());
    ASSERT_TRUE(std::holds_alternative<CollectorSettings>(parsed))
        << std::get<QString>(parsed).toStdString();
    EXPECT_EQ(std::get<CollectorSettings>(parsed).limitsFile, folder.filePath("limits.json"));
    // Limits written by LimitsFile::Text and read again by Parse must equal the ones started from,
    // so nothing may be lost or rounded on the way.
    EXPECT_EQ(std::get<CollectorSettings>(parsed).limits, limits);

    const struct {
        const char* name;
        QByteArray text;  ///< the limits file; empty: none there
        QStringList said;
    } refused[] = {
        {"missing", {}, {"limits：", "limits.json", "无法打开"}},
        // Line 9: point 4's low above its high.
        {"low above high",
         QByteArray(LimitsFile::Text(limits))
             .replace("\"low\": null, \"high\": 30.00", "\"low\": 40.00, \"high\": 30.00"),
         {"limits：", "limits.json", "第 9 行", "设备 21 测点 4", "下限 40.00 高于上限 30.00"}},
        {"not json", "{\"format\": ", {"limits：", "limits.json", "JSON"}},
    };
    // The checks inside name the case, since all cases run within one test.
    for (const auto& c : refused) {
        // The good limits.json from above is still there when the first case begins. Without
        // removing it, the case of the missing file would read it and succeed.
        QFile::remove(folder.filePath("limits.json"));
        if (!c.text.isEmpty()) folder.write(QStringLiteral("limits.json"), c.text);
        const auto result = CollectorFile::Parse(file, folder.path());
        // An ASSERT here ends the whole test, so the cases after a wrongly accepted file are not
        // run. It is needed because std::get<QString> below would throw on settings.
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.name;
        // Every part must occur, in whatever order: the key, the file's name and the reason, and
        // for a bad row also its line, station and point.
        for (const QString& part : c.said)
            EXPECT_TRUE(std::get<QString>(result).contains(part))
                << c.name << ": " << std::get<QString>(result).toStdString();
    }
}

// Googletest builds a new fixture for each test, so each has its own folder and never sees a
// password file left by another.
class PasswordFile : public ::testing::Test {
protected:
    // Writes broker.pass and then sets its permissions, which must come second because a newly
    // made file gets its permissions from the process's defaults. Returns the full path, ready for
    // ReadPassword. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString write(const QByteArray& bytes, QFileDevice::Permissions permissions) {
        const QString path = folder.filePath(QStringLiteral("broker.pass"));
        folder.write(QStringLiteral("broker.pass"), bytes);
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
        return path;
    }
    TempProgramFolder folder;
};

// Only the first line is the password, and both characters of its "\r\n" ending are dropped, so a
// file saved with Windows line ends gives "s3cret" and not "s3cret\r". The second line is ignored.
TEST_F(PasswordFile, OwnerOnlyFileGivesItsFirstLine) {
    QString why;
    const auto password = CollectorFile::ReadPassword(
        write("s3cret\r\nsecond\n", QFile::ReadOwner | QFile::WriteOwner), &why);
    ASSERT_TRUE(password) << why.toStdString();
    EXPECT_EQ(*password, "s3cret");
}

// Reading by the group, reading by others and writing by others are each enough for a refusal,
// even though the owner's own rights are in order.
TEST_F(PasswordFile, FileOthersCanReadIsRefusedWithoutItsContents) {
    for (const auto permissions :
         {QFile::ReadOwner | QFile::ReadGroup, QFile::ReadOwner | QFile::ReadOther,
          QFile::ReadOwner | QFile::WriteOther}) {
        QString why;
        EXPECT_FALSE(CollectorFile::ReadPassword(write("s3cret\n", permissions), &why));
        // The message names the command that puts the permissions right, and must do so without
        // quoting what is in the file.
        EXPECT_TRUE(why.contains(QStringLiteral("chmod 600"))) << why.toStdString();
        EXPECT_FALSE(why.contains(QStringLiteral("s3cret")));
    }
}

// A missing file and an empty password are told apart by their messages, so the user knows which
// one to mend.
TEST_F(PasswordFile, MissingOrEmptyFileIsRefused) {
    QString why;
    EXPECT_FALSE(CollectorFile::ReadPassword(folder.filePath(QStringLiteral("none")), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("不存在")));
    // The first line is empty and the second is not: the reader must refuse and not go on to take
    // "x". The permissions are acceptable here, so the refusal can only come from the empty line.
    EXPECT_FALSE(CollectorFile::ReadPassword(write("\nx\n", QFile::ReadOwner), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("空")));
}

}  // namespace
