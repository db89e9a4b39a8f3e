#pragma once

#include <QString>

/// The boxes of the clock, record interval and baud-rate groups on page 1, with the station
/// box of Frame10.
class InstrumentBoxes {
public:
    virtual ~InstrumentBoxes() = default;

    virtual QString txtStationID() const = 0;
    virtual void setTxtTime(int i, const QString& text) = 0;
    virtual QString txtRecInt() const = 0;
    virtual void setTxtRecInt(const QString& text) = 0;
    virtual QString txtCurrentBuad() const = 0;
    virtual QString txtObjectBuad() const = 0;
};
