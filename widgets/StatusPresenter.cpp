/*
 * Turns the steps of a transaction into changes of a LinkStatus. The command text is emptied at
 * the start and filled when the frame is sent; the state text follows the reply mode at the end.
 * Transactions of the Indicator variant alone move the counters and the connected or not connected
 * image, while the yellow image is shown for any variant.
 */
#include "StatusPresenter.h"

#include "Frames.h"
#include "RequestOutcome.h"
#include "TransactionEngine.h"

namespace {

bool Indicator(const TransactionSpec& spec) {
    return spec.variant == TransactionSpec::Variant::Indicator;
}

}  // namespace

void StatusPresenter::starting(const TransactionSpec& spec) {
    status_.setCommand(QString());
    if (!spec.keepState) status_.setState(QString());
}

void StatusPresenter::portClosed(const TransactionSpec& spec) {
    if (Indicator(spec)) status_.bringToFront(LinkStatus::Image::NotConnected);
}

void StatusPresenter::onTheLine(const TransactionSpec&) {
    // Read before yellow comes to the front, or withdrawn() would bring back yellow.
    imageBefore_ = status_.front();
    status_.bringToFront(LinkStatus::Image::Yellow);
}

void StatusPresenter::withdrawn(const TransactionSpec&) {
    // Nothing went out: the image goes back to what it was.
    status_.bringToFront(imageBefore_);
}

void StatusPresenter::sent(const QByteArray& frame, const TransactionSpec&) {
    status_.setCommand(CommandHex(frame));
}

void StatusPresenter::firstWaitOver(const TransactionSpec& spec) {
    if (Indicator(spec)) status_.bringToFront(LinkStatus::Image::Connected);
}

void StatusPresenter::waitsOver(const TransactionSpec& spec) {
    // Counted apart from the reply, so a request without an answer leaves the two counters one
    // further apart.
    if (Indicator(spec)) status_.advanceRequests();
}

void StatusPresenter::ended(const RequestOutcome& outcome, const TransactionSpec& spec) {
    // lblRecCount counts the requests answered: registers, an echo or an exception.
    if (Indicator(spec) && outcome.checked.answered()) status_.advanceReplies();
    switch (spec.reply) {
        case TransactionSpec::Reply::Show:
            status_.setState(ShowHex(outcome.reply));
            break;
        // A reply that is not intact leaves the state text as it stood.
        case TransactionSpec::Reply::ShowIfIntact:
            if (outcome.checked.intact) status_.setState(ShowHex(outcome.reply));
            break;
        case TransactionSpec::Reply::Return:
            break;
    }
}
