/*
 * Describes a profile as a flat list of rows and answers, for each kind of row, what it is called,
 * where it is written, what it holds and which values it may take. ProfileRows gives the list, and
 * the other functions switch on the kind, so a new kind needs a case in each of them.
 */
#include "ProfileRow.h"

#include "ProfileTexts.h"
#include "RecorderMap.h"

QString ProfileRow::caption() const {
    switch (kind) {
        case Kind::Channel:
            return RowCaption(box);
        case Kind::RecordInterval:
            return ProfileTexts::tr("记录时间间隔");
        case Kind::BaudCode:
            return ProfileTexts::tr("波特率");
    }
    return {};
}

QString ProfileRow::key() const {
    switch (kind) {
        case Kind::Channel:
            // Rows count from 1: a box three past the firstBox of group 1 is "group 1 row 4". A
            // box outside the groups is the polled devices box.
            if (const ParameterGroup* group = GroupOfBox(box))
                return QStringLiteral("group %1 row %2")
                    .arg(group->number)
                    .arg(box - group->firstBox + 1);
            return QStringLiteral("polledDevices");
        case Kind::RecordInterval:
            return QStringLiteral("recordInterval");
        case Kind::BaudCode:
            return QStringLiteral("baudCode");
    }
    return {};
}

std::optional<std::uint16_t> ProfileRow::reg() const {
    switch (kind) {
        case Kind::Channel:
            return ChannelRegister(box);
        case Kind::RecordInterval:
            return RecorderMap::kRecordInterval;
        case Kind::BaudCode:
            break;
    }
    return std::nullopt;
}

std::optional<int> ProfileRow::valueIn(const RecorderProfile& profile) const {
    switch (kind) {
        case Kind::Channel:
            return profile.channels.at(std::size_t(box));
        case Kind::RecordInterval:
            return profile.recordInterval;
        // The profile's code is itself optional, so an unknown one passes through as no value.
        case Kind::BaudCode:
            return profile.baudCode;
    }
    return std::nullopt;
}

// Both ends are allowed. Channels use the full span of a 16-bit register, so a value in range
// survives the cast when it is written.
ValueRange RangeOf(const ProfileRow& row) {
    switch (row.kind) {
        case ProfileRow::Kind::Channel:
            return {0, 65535};
        case ProfileRow::Kind::RecordInterval:
            return {0, kLongestRecordInterval};
        case ProfileRow::Kind::BaudCode:
            return {1, 5};
    }
    return {};
}

std::vector<ProfileRow> ProfileRows() {
    std::vector<ProfileRow> rows;
    for (const ParameterGroup& group : ParameterGroups()) {
        for (int k = 0; k < kGroupSize; ++k)
            rows.push_back({ProfileRow::Kind::Channel, group.firstBox + k});
    }
    rows.push_back({ProfileRow::Kind::Channel, kPolledDevicesBox});
    // box keeps its default 0 in this row and the next, so operator== tells them apart by kind
    // alone.
    rows.push_back({ProfileRow::Kind::RecordInterval});
    rows.push_back({ProfileRow::Kind::BaudCode});
    return rows;
}
