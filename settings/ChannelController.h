#pragma once

#include "ChannelOperations.h"
#include "TransactionEngine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class LinkStatus;
class ChannelBoxes;
class Messages;

/// The handlers of the channel parameter groups on pages 1 and 2. Every request reads its
/// boxes at the click and goes to the engine as one command; a box that gives no value
/// stops the request with one message naming every bad box, before anything is sent.
class ChannelController : private GroupWriteObserver {
public:
    ChannelController(TransactionEngine& engine, LinkStatus& status, ChannelBoxes& boxes,
                      Messages& messages);

    /// "读参数": reads box i's register.
    void cmdReadP_Click(int i);
    /// "写参数": writes box i's register.
    void cmdWriteP_Click(int i);
    /// "写所有" / "写入所有参数": writes the 20 boxes of group g as they read at the click,
    /// one row after the other; no update coil. When the write stops short of 20 rows, an
    /// update of the group that waits behind it is cancelled: it would commit half a table.
    void cmdSetAll_Click(int g);
    /// "读所有" / "读所有参数": reads the 20 registers of group g; sets txtDataLength to "20".
    void cmdReadAlarm_Click(int g);
    /// "统一预设" / "顺序预设": fills a group's boxes; sends nothing.
    void cmdCurrentSet_Click(int j);
    /// "更新到设备" / "更新硬件": switches the update coil of button u on.
    void cmdWriteEEp_Click(int u);

    /// Esc: the group write under way sends no further row, and the group writes and updates
    /// waiting for the port are cancelled; the line of each group says what was. Acts at once.
    void stopGroupWrite();
    /// The group whose write is under way, or -1.
    int writingGroup() const { return writingGroup_; }

private:
    CommandMark groupWriteMark(int g) const { return {this, g}; }
    CommandMark updateMark(int u) const { return {this, kUpdateKind + u}; }
    /// Takes the waiting commands chosen out of the queue and says so in their groups' lines.
    void cancelQueued(const std::function<bool(const CommandMark&)>& which);
    void runGroupWrite(int g, std::uint8_t station, const GroupValues& values);
    void writingRow(int k) override;
    bool readStation(QStringList& problems, std::uint8_t& station) const;
    void refuse(const QStringList& problems, const char* button);

    TransactionEngine& engine_;
    LinkStatus& status_;
    ChannelBoxes& boxes_;
    Messages& messages_;
    int writingGroup_ = -1;
    bool stopRequested_ = false;
    /// The buttons cancelled in the group whose write is under way, said when it ends.
    QStringList writingGroupCancelled_;

    static constexpr int kUpdateKind = 100;
};
