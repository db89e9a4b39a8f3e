#pragma once

#include <QString>

#include <functional>
#include <memory>

class Ticker;
class TransactionEngine;

/// Brings back a port whose device went away. The port has closed itself; while the user
/// still wants it open, the device is looked for under the same name once a second and the
/// port is opened again as soon as it is back; a network line is connected again. The port
/// group shows what happened.
class PortRecovery {
public:
    /// Whether the user still wants the port open (PortIsOpen).
    using Wanted = std::function<bool()>;
    /// The notice changed; the port group shows it again.
    using Changed = std::function<void()>;

    PortRecovery(TransactionEngine& engine, Wanted wanted, Changed changed);
    ~PortRecovery();
    PortRecovery(const PortRecovery&) = delete;
    PortRecovery& operator=(const PortRecovery&) = delete;

    /// Once a second while the device is away.
    static constexpr int kLookEveryMs = 1000;

    /// The port lost its device.
    void lost(const QString& why);
    /// The user chose, opened or closed a port: what happened before no longer counts.
    void forget();

    /// The port group's line about a lost device: empty, the loss, or that it came back.
    const QString& notice() const { return notice_; }
    /// True while the notice tells of a loss (shown in red).
    bool noticeIsProblem() const { return problem_; }

private:
    void look();
    void setNotice(const QString& text);

    TransactionEngine& engine_;
    Wanted wanted_;
    Changed changed_;
    std::unique_ptr<Ticker> ticker_;
    QString notice_;
    QString lostWhy_;
    bool problem_ = false;
};
