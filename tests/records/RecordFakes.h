#pragma once

#include "FakeRecorder.h"
#include "Clock.h"
#include "FakeSerialPort.h"
#include "RecordBoxes.h"
#include "RecordTextSource.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
    std::vector<Record> records;

    void clearRecordText() override {
        txtReceive.clear();
        txtHaveDone.clear();
        records.clear();
    }
    // One append a line of its own for each record, as the record box shows them.
    void appendRecords(const std::vector<Record>& added) override {
        QStringList pieces;
        for (const Record& record : added)
            pieces << RecordPiece(record);
        txtReceive += pieces.join(QLatin1Char('\n'));
        records.insert(records.end(), added.begin(), added.end());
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
