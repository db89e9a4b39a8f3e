#pragma once

#include "CliLineFixture.h"

#include <QFile>

/// recorder-cli profile against two stations of the simulator: station 21 set up apart from
/// the factory defaults both stations start with and saved to a.json, station 22 at those
/// defaults. Rows 1 and 2 of "RS485轮循设备地址" (registers 44, 45), the multiplier of point 7
/// (90), the polled devices (104) and the interval (116) differ.
class ProfileOnALine : public ::testing::Test, public CliLineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(startSimulator(0, {"--station", "22", "--trace"}));
        for (const char* set : {"set 44 9 station 21", "set 45 8 station 21", "set 90 5 station 21",
                                "set 104 12 station 21", "set 116 300 station 21"}) {
            ASSERT_TRUE(sim.command(QString::fromUtf8(set))) << set;
        }
        path = cli.folder.filePath(QStringLiteral("a.json"));
        const CliResult saved = cli.run({"profile", "save", path, "--station", "21", "--fast"});
        ASSERT_EQ(saved.exitCode, 0) << saved.errText().toStdString();
        sim.output();
    }

    static QStringList Lines(const QByteArray& out) {
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString show(const QString& what) {
        const auto answer = sim.query(QStringLiteral("show ") + what);
        EXPECT_TRUE(answer) << what.toStdString() << ": " << sim.why().toStdString();
        return answer.value_or(QString());
    }
    // The functions of the requests station 22 got since the last look.
    QList<int> functionsSent() {
        show(QStringLiteral("coil 0"));  // every request traced before is printed by now
        QList<int> functions;
        for (const QString& line : sim.output()) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() > 3 && words[0] == QLatin1String("request") &&
                words[1] == QLatin1String("22")) {
                functions << words[3].toInt(nullptr, 16);
            }
        }
        return functions;
    }
    // Replaces one piece of the saved file; false (with a failure) when it is not there.
    bool edit(const QByteArray& from, const QByteArray& to) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        QByteArray text = file.readAll();
        file.close();
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        if (!text.contains(from)) return false;
        text.replace(from, to);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        return file.write(text) == text.size();
    }

    QString path;
};
