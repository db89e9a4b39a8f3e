#pragma once

#include <QString>

/// The boxes the channel parameter handlers read and write: the station box and the count
/// box of Frame10, the 101 channel boxes and the five preset boxes, and the line under each
/// group that follows its group write.
class ChannelBoxes {
public:
    virtual ~ChannelBoxes() = default;

    virtual QString txtStationID() const = 0;
    virtual void setTxtDataLength(const QString& text) = 0;
    virtual QString txtChannel(int i) const = 0;
    virtual void setTxtChannel(int i, const QString& text) = 0;
    virtual QString txtCurrent(int g) const = 0;

    /// The progress or outcome of group g's write, under the group.
    virtual void showGroupWrite(int g, const QString& text) = 0;
    /// The line under Frame13, which says when Esc cancelled its "更新到设备".
    virtual void showPolledDevicesNote(const QString& text) = 0;
    /// Marks the box being written; -1 marks none.
    virtual void markWriting(int i) = 0;
};
