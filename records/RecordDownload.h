#pragma once

#include "Record.h"
#include "RecorderModel.h"
#include "TransactionEngine.h"

#include <QString>

#include <cstdint>
#include <vector>

/// Which recorder the records come from and how long one record is.
struct RecordSource {
    std::uint8_t station = 2;
    int sensors = kBuiltRecorder.points;  ///< values per record, 1 to 122
};

/// How one record came.
struct RecordRead {
    enum class Outcome {
        Read,     ///< a whole record arrived; record holds it
        Failed,   ///< every try failed (silence, bad CRC, short, exception, no marker)
        LineLost  ///< the port is closed or gone: nothing could be sent
    };
    Outcome outcome = Outcome::Failed;
    Record record;
    int tries = 0;
};

/// What a read-all did.
struct DownloadReport {
    int count = 0;             ///< records asked for
    int first = 1;             ///< the first of them
    int read = 0;              ///< records that arrived whole
    int retries = 0;           ///< tries beyond the first, over all records
    std::vector<int> missing;  ///< records that still failed after their last try
    int lineLostAt = 0;        ///< first record not read because the line was gone; 0: never
    bool stopped = false;      ///< Stop ended it
    LateReplies late;          ///< replies that came after their limit and were dropped
};

/// Told how a read-all goes; the window shows it, a command-line caller prints it.
class DownloadObserver {
public:
    virtual ~DownloadObserver() = default;
    /// The records from..to are about to be read (1..count for a read-all).
    virtual void starting(int from, int to) {
        (void)from;
        (void)to;
    }
    /// Record number of the last one to read (count) is next; after a Stop, the number after
    /// the last one read.
    virtual void reading(int number, int count) = 0;
    /// A whole record arrived, decoded from its reply.
    virtual void recordRead(const Record& record) = 0;
};

/// ReadRecords: one function-4 transaction for one record at start. Call it from a command of
/// the engine.
RequestOutcome ReadRecords(TransactionEngine& engine, const RecordSource& source, int start);

/// Record number, taken only from a whole reply and asked again twice at most.
/// keepTrying is asked after a failed try; false ends the record there.
RecordRead ReadRecord(TransactionEngine& engine, const RecordSource& source, int number,
                      const bool* keepTrying = nullptr);

/// The read of all records: one after the other, each asked again when it fails, and a Stop
/// that acts before the next request. Without widgets, so that any caller can drive it.
class RecordDownload {
public:
    static constexpr int kTries = 3;

    explicit RecordDownload(TransactionEngine& engine) : engine_(engine) {}

    /// Reads records 1 to count. Run it as a command of the engine (submit), so that clicks
    /// meanwhile queue behind the whole download and polling ticks are skipped; called with
    /// the engine idle it makes itself that command. ContinueReading is set true first.
    DownloadReport readAll(const RecordSource& source, int count, DownloadObserver& observer);
    /// The same for the records from..to only, as a download of what is new reads them.
    DownloadReport readRange(const RecordSource& source, int from, int to,
                             DownloadObserver& observer);

    TransactionEngine& engine() { return engine_; }

    /// Stop: the record being read is finished, no further request goes out.
    void stop() { ContinueReading = false; }
    bool ContinueReading = false;

private:
    DownloadReport run(const RecordSource& source, int from, int to, DownloadObserver& observer);

    TransactionEngine& engine_;
};

/// The one message that ends a read-all which lacks records or whose replies came late: the
/// records that failed, from which record on nothing came because the line was gone, and
/// that the recorder answers later than the wait, by how much; then where the records read
/// are, keptIn ("数据区中"), unless keptIn is empty. Empty when all went well.
QString DownloadProblems(const DownloadReport& report, const QString& keptIn);

/// Record numbers as a short list: 3, 5, 7-9.
QString RecordList(const std::vector<int>& numbers);
