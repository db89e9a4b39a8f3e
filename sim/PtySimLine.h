#pragma once

#include "FrameSplitter.h"
#include "PtyLink.h"
#include "SimLine.h"

/// The pseudo-terminal as a line: requests cut by their length and at a silence, at the
/// rate the program set on the terminal.
class PtySimLine : public SimLine {
public:
    explicit PtySimLine(PtyLink& link) : link_(link) {}

    void watch(std::vector<pollfd>& fds) const override;
    std::vector<SimRequest> read(qint64 nowMs) override;
    std::vector<SimRequest> flushIfSilent(qint64 nowMs) override;
    qint64 silenceDeadline() const override { return splitter_.silenceDeadline(); }
    void send(const QByteArray& bytes, quint16 transaction) override;
    int lineRate() const override { return link_.lineRate(); }
    QString name() const override { return link_.device(); }

private:
    PtyLink& link_;
    FrameSplitter splitter_;
};
