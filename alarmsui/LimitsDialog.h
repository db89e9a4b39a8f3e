#pragma once

#include "AlarmLimits.h"
#include "LimitsProblem.h"
#include "LimitsRow.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

/// "报警限值": the limits of one recorder at a time, a row a point with its caption, and its
/// communication alarm. Every box is checked as it is typed: a box that cannot stand is
/// coloured with its reason in its tip, the reasons of the rows are named below the table,
/// and "保存" waits until there is none.
class LimitsDialog : public QDialog {
    Q_OBJECT
public:
    /// Writes the limits; the reason in words when they could not be written.
    using Save = std::function<std::optional<QString>(const AlarmLimits&)>;

    /// limits are those in use, fileProblems why the file was refused (named above the
    /// table), station the recorder shown first.
    LimitsDialog(const AlarmLimits& limits, const LimitsProblems& fileProblems, int station,
                 Save save, QWidget* parent = nullptr);

    /// Shows a recorder's limits, keeping what was typed for the one shown; false, and the
    /// rows stay, while they hold a problem.
    bool showStation(int station);
    int station() const { return station_; }
    /// Every recorder's limits as typed; nothing while the rows shown hold a problem.
    std::optional<AlarmLimits> edited();
    /// The reasons of the rows shown, empty when they can stand.
    const LimitsProblems& problems() const { return problems_; }

    void cmdSaveLimits_Click();

    QSpinBox* spnLimitsStation() const { return spnLimitsStation_; }
    QLineEdit* txtCommsAfter() const { return txtCommsAfter_; }
    /// The box of a point (1 to 20) in a column.
    QLineEdit* box(int point, LimitsColumn column) const;
    QPushButton* cmdSaveLimits() const { return cmdSaveLimits_; }
    QLabel* lblLimitsProblems() const { return lblLimitsProblems_; }

private:
    void fill(int station);
    void check();
    void mark(QLineEdit* box, const QStringList& reasons);

    AlarmLimits edited_;
    int station_ = 0;
    Save save_;
    LimitsProblems problems_;
    std::optional<StationLimits> shown_;
    QSpinBox* spnLimitsStation_;
    QLineEdit* txtCommsAfter_;
    QTableWidget* tblLimits_;
    std::array<std::array<QLineEdit*, kLimitsColumns>, kBuiltRecorder.points> boxes_{};
    QLabel* lblFileProblems_;
    QLabel* lblLimitsProblems_;
    QPushButton* cmdSaveLimits_;
    QPushButton* cmdCancelLimits_;
    bool filling_ = false;
};
