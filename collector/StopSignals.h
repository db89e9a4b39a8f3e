#pragma once

#include <QObject>

#include <memory>

/// The service's stop requests (SIGTERM and SIGINT) as a signal of the event loop, so a service
/// ends between two steps of its work rather than in the middle of one. The system's side
/// lies behind Platform::CatchStopRequests.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    /// False when the requests could not be caught; they then end the process.
    bool caught() const { return catcher_ != nullptr; }

signals:
    void stopRequested(int signal);

private:
    std::unique_ptr<QObject> catcher_;
};
