#pragma once

#include "DownloadRunner.h"
#include "RecordDownload.h"

#include <QStringList>

#include <optional>

class Messages;
class RecordBoxes;
class RecordView;

/// The handlers of Frame15: the single read "单条", the read of all records "读取所有记录" and
/// "停止", and the read of what is new "读取新记录" beside the archive. A read-all is one
/// command of the engine; Stop acts at once, inside the wait; a second read clicked while one
/// is queued or running is refused with a message.
class DownloadController : private DownloadObserver {
public:
    /// notices, when given, tells of a click refused while a read runs without holding the
    /// read up; otherwise messages does.
    DownloadController(TransactionEngine& engine, RecordBoxes& boxes, RecordView& view,
                       Messages& messages, Messages* notices = nullptr);

    void cmdReadOneRec_Click();
    void cmdRedall_Click();
    void cmdStopGet_Click();
    /// "读取新记录": needs a runner; reads the count, then only the records it decides.
    void cmdReadNew_Click();

    /// Where the downloads keep their records besides the box; none (the default) keeps them
    /// in the box alone. It must outlive the controller or be replaced first.
    void setRunner(DownloadRunner* runner) { runner_ = runner; }

    /// A single read or a read-all is queued or running.
    bool busy() const { return pending_; }
    /// What the last read-all did.
    const std::optional<DownloadReport>& lastReport() const { return lastReport_; }
    const RecordDownload& download() const { return download_; }

private:
    struct Reading {
        std::optional<RecordSource> source;
        QStringList problems;
    };
    Reading readSource() const;
    bool refuseWhileBusy();
    void refuse(const QStringList& problems, const QString& outcome);
    void readOne(const RecordSource& source, int number);
    void readAll(const RecordSource& source, std::optional<int> count);
    void submitDownload(const RecordSource& source, std::optional<int> count);

    void starting(int from, int to) override;
    void reading(int number, int count) override;
    void recordRead(const Record& record) override;
    void showHeldRecords();

    TransactionEngine& engine_;
    RecordBoxes& boxes_;
    RecordView& view_;
    Messages& messages_;
    Messages& notices_;
    RecordDownload download_;
    DownloadRunner* runner_ = nullptr;
    bool pending_ = false;
    /// The first record of the download under way, for the time left.
    int first_ = 1;
    bool onlyNew_ = false;
    qint64 startedMs_ = 0;
    qint64 progressShownMs_ = 0;
    std::vector<Record> heldRecords_;
    // A fast download's bar and record box change four times a second: often enough to watch,
    // and each repaint of them holds the window's events up for a millisecond or more.
    static constexpr qint64 kProgressEveryMs = 250;
    std::optional<DownloadReport> lastReport_;
};
