#pragma once

#include "LinkStatus.h"
#include "TransactionWatcher.h"

/// The window's rules for what a transaction shows, applied to the status as the engine
/// reports each step: txtCommand holds the frame sent, txtState the reply as the caller asked
/// (TransactionSpec::Reply, keepState); the yellow image while the line is held, in the
/// indicator cycle the connected image after its first wait (or not connected when the port
/// is closed) and the two counters. QtCore only: the window and the tests drive it alike.
class StatusPresenter : public TransactionWatcher {
public:
    explicit StatusPresenter(LinkStatus& status) : status_(status) {}

    void starting(const TransactionSpec& spec) override;
    void portClosed(const TransactionSpec& spec) override;
    void onTheLine(const TransactionSpec& spec) override;
    void withdrawn(const TransactionSpec& spec) override;
    void sent(const QByteArray& frame, const TransactionSpec& spec) override;
    void firstWaitOver(const TransactionSpec& spec) override;
    void waitsOver(const TransactionSpec& spec) override;
    void ended(const RequestOutcome& outcome, const TransactionSpec& spec) override;

    LinkStatus& status() { return status_; }

private:
    LinkStatus& status_;
    /// The image in front when the transaction took the line, for a withdrawn one to restore.
    LinkStatus::Image imageBefore_ = LinkStatus::Image::NotConnected;
};
