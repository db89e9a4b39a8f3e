#pragma once

#include <QGroupBox>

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

private:
    QPushButton* save_;
    QPushButton* apply_;
    QPushButton* compare_;
};
