#pragma once

#include <QByteArray>

struct RequestOutcome;
struct TransactionSpec;

/// Sees each transaction's steps as they happen, for whoever shows the state of the link (the
/// window's status panel). The engine shows nothing itself; every step carries the
/// transaction's TransactionSpec, which says what the caller wants shown.
class TransactionWatcher {
public:
    virtual ~TransactionWatcher() = default;
    /// A transaction begins; nothing has touched the port yet.
    virtual void starting(const TransactionSpec& spec) = 0;
    /// The port is closed: nothing goes out, and the transaction ends here.
    virtual void portClosed(const TransactionSpec& spec) = 0;
    /// The transaction has the line: it waits for the line to be quiet, then sends.
    virtual void onTheLine(const TransactionSpec& spec) = 0;
    /// Its polling mode was stopped while it waited for the quiet: nothing went out, and the
    /// transaction ends here.
    virtual void withdrawn(const TransactionSpec& spec) = 0;
    /// The frame went out.
    virtual void sent(const QByteArray& frame, const TransactionSpec& spec) = 0;
    /// The first wait is over (in the indicator cycle, the moment the line shows connected).
    virtual void firstWaitOver(const TransactionSpec& spec) = 0;
    /// Every wait before the reply is taken is over.
    virtual void waitsOver(const TransactionSpec& spec) = 0;
    /// The reply was taken and checked.
    virtual void ended(const RequestOutcome& outcome, const TransactionSpec& spec) = 0;
};
