#pragma once

#include <QString>

#include <functional>

/// Progress of a long job on standard error: a bar redrawn in place on a terminal, plain
/// lines otherwise (a log or a mail from a scheduled job), about one every tenth of the way.
class Progress {
public:
    using Sink = std::function<void(const QString& text)>;

    Progress(Sink sink, bool terminal, QString label);

    /// done of total are finished; the bar shows the note after the count ("剩余 约 45 秒").
    void update(int done, int total, const QString& note = {});
    /// Ends the bar's line; the lines need no end of their own.
    void finish();

    static constexpr int kBarWidth = 30;

private:
    Sink sink_;
    bool terminal_;
    QString label_;
    int lastTenth_ = -1;
    bool drawn_ = false;
    int drawnWidth_ = 0;
};
