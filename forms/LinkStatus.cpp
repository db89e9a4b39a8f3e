/*
 * Holds what is shown of the link and signals real changes only: a setter ignores an equal value,
 * else stores before it emits, so a slot that reads back finds the new value.
 */
#include "LinkStatus.h"

void LinkStatus::setCommand(const QString& text) {
    if (text == command_) return;
    command_ = text;
    emit commandChanged(command_);
}

void LinkStatus::setState(const QString& text) {
    if (text == state_) return;
    state_ = text;
    emit stateChanged(state_);
}

void LinkStatus::bringToFront(Image image) {
    if (image == front_) return;
    front_ = image;
    emit frontChanged(front_);
}

void LinkStatus::setRequests(qint64 value) {
    if (value == requests_) return;
    requests_ = value;
    emit requestsChanged(requests_);
}

void LinkStatus::setReplies(qint64 value) {
    if (value == replies_) return;
    replies_ = value;
    emit repliesChanged(replies_);
}
