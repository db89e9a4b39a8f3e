/*
 * Turns counts of finished work into text for the sink. On a terminal it redraws one bar over the
 * last one; elsewhere it passes on a line only when the tenth reached has changed. finish() ends
 * the bar's line and forgets its width, so that the next drawing starts fresh.
 */
#include "Progress.h"

namespace {

// Columns on a terminal: the Chinese characters of the labels and notes take two.
int Columns(const QString& text) {
    int columns = 0;
    for (QChar c : text)
        columns += c.unicode() >= 0x2E80 ? 2 : 1;
    return columns;
}

}  // namespace

Progress::Progress(Sink sink, bool terminal, QString label)
    : sink_(std::move(sink)), terminal_(terminal), label_(std::move(label)) {}

void Progress::update(int done, int total, const QString& note) {
    if (total <= 0) return;
    if (terminal_) {
        const int filled = static_cast<int>(qint64(done) * kBarWidth / total);
        QString bar = QStringLiteral("%1 [%2%3] %4/%5")
                          .arg(label_, QString(filled, QLatin1Char('#')),
                               QString(kBarWidth - filled, QLatin1Char('.')))
                          .arg(done)
                          .arg(total);
        if (!note.isEmpty()) bar += QLatin1Char(' ') + note;
        // Blanks over what a longer drawing left at the end of the line.
        const int width = Columns(bar);
        if (drawn_ && width < drawnWidth_) bar += QString(drawnWidth_ - width, QLatin1Char(' '));
        sink_(QLatin1Char('\r') + bar);
        drawn_ = true;
        drawnWidth_ = width;
        return;
    }
    // With a total of 40, done 1 prints as tenth 0, since lastTenth_ starts at -1; 2 and 3 are
    // silent, and 4 prints as tenth 1. The product is taken in 64 bits so that large counts do not
    // overflow.
    const int tenth = static_cast<int>(qint64(done) * 10 / total);
    if (tenth == lastTenth_ && done != total) return;
    if (done == total && lastTenth_ == 10) return;
    lastTenth_ = tenth;
    sink_(QStringLiteral("%1 %2/%3\n").arg(label_).arg(done).arg(total));
}

void Progress::finish() {
    if (terminal_ && drawn_) sink_(QStringLiteral("\n"));
    drawn_ = false;
    drawnWidth_ = 0;
}
