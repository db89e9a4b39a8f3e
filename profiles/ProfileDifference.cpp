/*
 * Compares two profiles row by row over the ProfileRows() table and turns the differing rows into
 * text, either a tab-separated line or joined captions.
 */
#include "ProfileDifference.h"

#include "ProfileTexts.h"

std::vector<RowDifference> Differences(const RecorderProfile& held, const RecorderProfile& wanted,
                                       bool withBaud) {
    std::vector<RowDifference> differences;
    for (const ProfileRow& row : ProfileRows()) {
        if (row.kind == ProfileRow::Kind::BaudCode && !withBaud) continue;
        const auto from = row.valueIn(held);
        const auto to = row.valueIn(wanted);
        // A row counts only when both sides hold a value: a baud code missing on one side is no
        // difference, even with withBaud.
        if (from && to && *from != *to) differences.push_back({row, *from, *to});
    }
    return differences;
}

QString DifferenceLine(const RowDifference& difference) {
    const auto reg = difference.row.reg();
    // The two-argument arg fills %1 and %2 in one pass.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5")
        .arg(difference.row.key(), reg ? QString::number(*reg) : QStringLiteral("-"))
        .arg(difference.held)
        .arg(difference.wanted)
        .arg(difference.row.caption());
}

QString RowCaptions(const std::vector<RowDifference>& differences) {
    QStringList captions;
    for (const RowDifference& difference : differences)
        captions << difference.row.caption();
    return captions.join(ProfileTexts::tr("、"));
}
