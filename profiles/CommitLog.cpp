/*
 * Builds the list of parts from the parameter groups and looks captions up in it, so names and
 * order come from one place.
 */
#include "CommitLog.h"

#include "ChannelParameters.h"
#include "ProfileTexts.h"
#include "SettingsTexts.h"

#include <QStringList>

std::vector<CommitPart> CommitParts() {
    std::vector<CommitPart> parts;
    for (const ParameterGroup& group : ParameterGroups())
        parts.push_back({group.updateIndex, SettingsTexts::tr(group.caption)});
    parts.push_back({kUpdateButtonCount - 1, RowCaption(kPolledDevicesBox)});
    return parts;
}

QString CommitPartCaption(int update) {
    for (const CommitPart& part : CommitParts()) {
        if (part.update == update) return part.caption;
    }
    return {};
}

// Walks the parts, not the set, to get apply order; a number without a part is left out.
QString CommitPartCaptions(const std::set<int>& parts) {
    QStringList captions;
    for (const CommitPart& part : CommitParts()) {
        if (parts.contains(part.update)) captions << part.caption;
    }
    return captions.join(ProfileTexts::tr("、"));
}
