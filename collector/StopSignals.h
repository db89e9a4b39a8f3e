#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

/// SIGTERM and SIGINT as a signal of the event loop, so a service ends between two steps of
/// its work rather than in the middle of one.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    /// False when the signals could not be caught (no pipe); they then end the process.
    bool caught() const { return notifier_ != nullptr; }

signals:
    void stopRequested(int signal);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};
