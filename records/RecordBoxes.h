#pragma once

#include "Record.h"

#include <QString>

#include <vector>

/// The boxes and labels the record commands read and write: the station box of Frame10, the
/// counter boxes of Frame14(1), the download boxes of Frame15 and the labels of Frame8.
class RecordBoxes {
public:
    virtual ~RecordBoxes() = default;

    virtual QString txtStationID() const = 0;
    /// "条数": the stored-record count.
    virtual QString txtRecord() const = 0;
    virtual void setTxtRecord(const QString& text) = 0;
    /// The values per record (hidden).
    virtual QString txtSensorNum() const = 0;
    virtual void setTxtSensorNum(const QString& text) = 0;
    /// The record the single read fetches next.
    virtual QString txtRecCount() const = 0;
    virtual void setTxtRecCount(const QString& text) = 0;
    virtual void setLblStartCount(const QString& text) = 0;
    virtual void setLblMinuterCount(const QString& text) = 0;
};

/// What a download shows on the record page: the record text in txtReceive, the status line
/// txtHaveDone and the progress box PicCounter.
class RecordView {
public:
    virtual ~RecordView() = default;

    /// Empties txtReceive and txtHaveDone.
    virtual void clearRecordText() = 0;
    /// Appends the pieces of records at the end of txtReceive, a line each; the text before
    /// them is not touched.
    virtual void appendRecords(const std::vector<Record>& records) = 0;
    virtual void showCounter() = 0;
    /// lblCountIC: the record being read.
    virtual void setCounter(int number) = 0;
    /// The bar at the record being read (lblCountIC's number) of total, and the time left.
    virtual void showProgress(int number, int total, const QString& timeLeft) = 0;
    virtual void hideCounter() = 0;
    /// txtHaveDone: a line that says how the download went.
    virtual void setStatus(const QString& text) { (void)text; }
};
