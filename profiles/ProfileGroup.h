#pragma once

#include <QGroupBox>

class QCheckBox;
class QPushButton;

/// "配置文件" on the settings page: the recorder's whole set-up saved to a file, a file applied
/// to the recorder, and the two compared.
class ProfileGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ProfileGroup(QWidget* parent = nullptr);

    QPushButton* cmdSaveProfile() const { return save_; }
    QPushButton* cmdApplyProfile() const { return apply_; }
    QPushButton* cmdCompareProfile() const { return compare_; }
    /// "应用时提交所有组": an apply sends every group's update command, changed or not.
    QCheckBox* chkCommitAllGroups() const { return commitAll_; }

private:
    QPushButton* save_;
    QPushButton* apply_;
    QPushButton* compare_;
    QCheckBox* commitAll_;
};
