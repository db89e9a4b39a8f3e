#include "Progress.h"

Progress::Progress(Sink sink, bool terminal, QString label)
    : sink_(std::move(sink)), terminal_(terminal), label_(std::move(label)) {}

void Progress::update(int done, int total) {
    if (total <= 0) return;
    if (terminal_) {
        const int filled = static_cast<int>(qint64(done) * kBarWidth / total);
        sink_(QStringLiteral("\r%1 [%2%3] %4/%5")
                  .arg(label_, QString(filled, QLatin1Char('#')),
                       QString(kBarWidth - filled, QLatin1Char('.')))
                  .arg(done)
                  .arg(total));
        drawn_ = true;
        return;
    }
    const int tenth = static_cast<int>(qint64(done) * 10 / total);
    if (tenth == lastTenth_ && done != total) return;
    if (done == total && lastTenth_ == 10) return;
    lastTenth_ = tenth;
    sink_(QStringLiteral("%1 %2/%3\n").arg(label_).arg(done).arg(total));
}

void Progress::finish() {
    if (terminal_ && drawn_) sink_(QStringLiteral("\n"));
    drawn_ = false;
}
