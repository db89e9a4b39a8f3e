#pragma once

#include "RecordBoxes.h"

#include <QObject>

#include <memory>

class ArchiveGroup;
class CounterGroup;
class DownloadController;
class DownloadGroup;
class LinkStatus;
class Messages;
class MonitorGroup;
class NoticeBoxes;
class QuestionBoxes;
class QLabel;
class RecordCounter;
class RecordPage;
class RequestBoxes;
class TransactionEngine;

/// The record commands in the window: puts Frame14(1), Frame15 and the notice Label2(12) on
/// the record page, makes Frame8 for page 0, and wires their buttons to the counter and
/// download handlers. Handlers read and write the boxes through RecordBoxes and RecordView.
class RecordCommands : public QObject, private RecordBoxes, private RecordView {
    Q_OBJECT
public:
    /// requestBoxes (Frame10) and page belong to the window and outlive this object.
    RecordCommands(TransactionEngine& engine, LinkStatus& status, RequestBoxes* requestBoxes,
                   Messages& messages, RecordPage* page, QObject* parent = nullptr);
    ~RecordCommands() override;

    CounterGroup* Frame14() const { return Frame14_; }
    DownloadGroup* Frame15() const { return Frame15_; }
    /// "记录档案": the recorder's name and "读取新记录".
    ArchiveGroup* FrameArchive() const { return FrameArchive_; }
    QLabel* Label2_12() const { return Label2_12_; }
    /// The storage monitor; page 0 places it (RealTimePage::addStorageMonitor).
    MonitorGroup* Frame8() const { return Frame8_; }

    RecordCounter& counter() { return *counter_; }
    DownloadController& download() { return *download_; }
    /// Where a read clicked during another one is refused.
    NoticeBoxes& notices() { return *notices_; }
    /// The records the downloads of this run put into txtReceive since it was last emptied
    /// for a read-all, in the order of their pieces. Whether the box still holds just their
    /// pieces, unedited, is for the reader to check (IsRecordTextOf).
    const std::vector<Record>& downloadedRecords() const { return downloaded_; }

private:
    QString txtStationID() const override;
    QString txtRecord() const override;
    void setTxtRecord(const QString& text) override;
    QString txtSensorNum() const override;
    void setTxtSensorNum(const QString& text) override;
    QString txtRecCount() const override;
    void setTxtRecCount(const QString& text) override;
    void setLblStartCount(const QString& text) override;
    void setLblMinuterCount(const QString& text) override;

    void clearRecordText() override;
    void appendRecords(const std::vector<Record>& records) override;
    void showCounter() override;
    void setCounter(int number) override;
    void showProgress(int number, int total, const QString& timeLeft) override;
    void hideCounter() override;
    void setStatus(const QString& text) override;

    RequestBoxes* requestBoxes_;
    RecordPage* page_;
    CounterGroup* Frame14_;
    DownloadGroup* Frame15_;
    ArchiveGroup* FrameArchive_;
    QLabel* Label2_12_;
    MonitorGroup* Frame8_;
    std::unique_ptr<NoticeBoxes> notices_;
    std::unique_ptr<QuestionBoxes> questions_;
    std::unique_ptr<RecordCounter> counter_;
    std::unique_ptr<DownloadController> download_;
    std::vector<Record> downloaded_;
};
