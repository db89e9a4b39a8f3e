#pragma once

#include "ProfileView.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

/// The difference view: the profile's file and source, one line a differing row (its name,
/// its register, what the recorder holds, what the profile holds), and either the buttons to
/// write the rows or to close.
class ProfileDifferenceDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Apply, Compare };

    ProfileDifferenceDialog(const ProfileView& view, Mode mode, QWidget* parent = nullptr);

    QLabel* lblProfileSource() const { return source_; }
    QTableWidget* lstProfileDifference() const { return table_; }
    QLabel* lblProfileSummary() const { return summary_; }
    /// Apply: "写入不同的行"; Compare: none.
    QPushButton* cmdWriteDifferences() const { return write_; }

private:
    QLabel* source_;
    QTableWidget* table_;
    QLabel* summary_;
    QPushButton* write_ = nullptr;
};

/// The questions of the window: the dialog above, modal over parent.
class DialogProfileQuestions : public ProfileQuestions {
public:
    explicit DialogProfileQuestions(QWidget* parent) : parent_(parent) {}
    bool confirmApply(const ProfileView& view) override;
    void showDifferences(const ProfileView& view) override;

private:
    QWidget* parent_;
};
