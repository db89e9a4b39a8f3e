#pragma once

#include <QString>

/// The boxes the real-time read and the polling modes read and write: the request boxes of
/// Frame10, the polling boxes of Frame11 and the value boxes of Frame2(5).
class AcquisitionBoxes {
public:
    virtual ~AcquisitionBoxes() = default;

    virtual QString txtStationID() const = 0;
    virtual QString txtFunID() const = 0;
    virtual QString txtStartID() const = 0;
    virtual QString txtDataLength() const = 0;
    virtual void setTxtDataLength(const QString& text) = 0;
    /// txtTimerSet(0), the interval of both repeating modes.
    virtual QString txtTimerSet() const = 0;
    virtual QString txtStrarid() const = 0;
    virtual QString txtEndId() const = 0;

    /// txtValue1(index) shows a decoded value, in black.
    virtual void showValue(int index, const QString& text) = 0;
};
