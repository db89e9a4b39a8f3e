#pragma once

#include "AcquisitionBoxes.h"
#include "ValueDecoder.h"

#include <array>

/// The boxes as plain texts, starting from the page's defaults (the data length as the
/// start-up leaves it). Values shown are kept, with the number of times a box was written.
struct AcquisitionBoxesForTests : AcquisitionBoxes {
    QString station = QStringLiteral("2");
    QString function = QStringLiteral("3");
    QString start = QStringLiteral("1");
    QString count = QStringLiteral("20");
    QString interval = QStringLiteral("1000");
    QString first = QStringLiteral("1");
    QString last = QStringLiteral("4");
    std::array<QString, kValueBoxCount> values;
    int writes = 0;

    AcquisitionBoxesForTests() { values.fill(QStringLiteral("0")); }

    QString txtStationID() const override { return station; }
    QString txtFunID() const override { return function; }
    QString txtStartID() const override { return start; }
    QString txtDataLength() const override { return count; }
    void setTxtDataLength(const QString& text) override { count = text; }
    QString txtTimerSet() const override { return interval; }
    QString txtStrarid() const override { return first; }
    QString txtEndId() const override { return last; }
    void showValue(int index, const QString& text) override {
        values.at(index) = text;
        ++writes;
    }
};
