#pragma once

#include "Clock.h"
#include "FakeSerialPort.h"
#include "RecordBoxes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

/// The record boxes as plain texts, starting from the window's defaults.
struct RecordBoxesForTests : RecordBoxes {
    QString station = QStringLiteral("2");
    QString record = QStringLiteral("0");
    QString sensors = QStringLiteral("20");
    QString recCount = QStringLiteral("1");
    QString startCount = QStringLiteral("0");
    QString minuterCount = QStringLiteral("0");

    QString txtStationID() const override { return station; }
    QString txtRecord() const override { return record; }
    void setTxtRecord(const QString& text) override { record = text; }
    QString txtSensorNum() const override { return sensors; }
    void setTxtSensorNum(const QString& text) override { sensors = text; }
    QString txtRecCount() const override { return recCount; }
    void setTxtRecCount(const QString& text) override { recCount = text; }
    void setLblStartCount(const QString& text) override { startCount = text; }
    void setLblMinuterCount(const QString& text) override { minuterCount = text; }
};

/// The record page as texts: the record text, whether the box is up, what it counted.
struct RecordViewForTests : RecordView {
    QString txtReceive;
    QString txtHaveDone = QStringLiteral("status");
    bool counterShown = false;
    int counter = 0;
    std::vector<int> counted;
    int progressNumber = -1;
    int progressTotal = -1;
    QStringList timesLeft;
    int appends = 0;
    /// When given, changes tells at what time each change came.
    const Clock* clock = nullptr;
    struct Change {
        QString what;  ///< "append" or "progress"
        qint64 atMs;
    };
    std::vector<Change> changes;

    void clearRecordText() override {
        txtReceive.clear();
        txtHaveDone.clear();
    }
    void appendRecordText(const QString& piece) override {
        txtReceive += piece;
        ++appends;
        changes.push_back({QStringLiteral("append"), clock ? clock->nowMs() : 0});
    }
    void showCounter() override { counterShown = true; }
    void setCounter(int number) override {
        counter = number;
        counted.push_back(number);
    }
    void showProgress(int number, int total, const QString& timeLeft) override {
        progressNumber = number;
        progressTotal = total;
        timesLeft << timeLeft;
        changes.push_back({QStringLiteral("progress"), clock ? clock->nowMs() : 0});
    }
    void hideCounter() override { counterShown = false; }
};

/// A recorder's record memory behind the fake port: records of 20 values whose bytes tell
/// which record they are, the count in register 0079, and faults aimed at single records.
class FakeRecorder {
public:
    enum class Fault { BadCrc, Silent, Exception, NoMarker, Short };

    explicit FakeRecorder(int records, int station = 2) : records_(records), station_(station) {}

    /// Record n answers with the fault for its next times tries (-1: always).
    void fault(int number, Fault kind, int times = -1) { faults_[number] = {kind, times}; }
    /// Register 0079 answers with this raw value in place of the count.
    void setCountRegister(int value) { countRegister_ = value; }

    /// The 46 data bytes of record n: 5B, date 26-12-05 09:mm, then point p holds n * 100 + p.
    static QByteArray RecordData(int number);
    /// The reply to one frame, as the port's responder.
    std::vector<FakeSerialPort::Arrival> operator()(const QByteArray& frame);

    /// Function-4 requests, as record numbers, in order.
    std::vector<int> asked;

private:
    struct Aimed {
        Fault kind;
        int times;
    };
    int records_;
    int station_;
    int countRegister_ = -1;
    std::map<int, Aimed> faults_;
};
