#pragma once

#include "ProfileDifference.h"
#include "RecorderProfile.h"

#include <QString>

#include <set>
#include <vector>

/// What the difference view shows: the file, the set-up it holds, what the recorder holds now
/// and the rows where they differ.
struct ProfileView {
    QString path;
    RecorderProfile wanted;
    RecorderProfile held;
    std::vector<RowDifference> differences;
    /// Parts (cmdWriteEEp indices) whose commit an earlier apply left unconfirmed: an apply
    /// commits them again.
    std::set<int> waiting;
    /// "应用时提交所有组" was checked: an apply commits every part.
    bool commitAll = false;
    /// Why the record of those parts could not be trusted, or empty.
    QString logWarning;
};

/// Asks what the user makes of a profile's differences, so that tests answer without a dialog.
class ProfileQuestions {
public:
    virtual ~ProfileQuestions() = default;
    /// "应用配置…": the rows that will change; true when the user confirms the writes.
    virtual bool confirmApply(const ProfileView& view) = 0;
    /// "比较配置…": the differences, only shown.
    virtual void showDifferences(const ProfileView& view) = 0;
};
