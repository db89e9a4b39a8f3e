#pragma once

#include <QGroupBox>

class ElidedLabel;
class QLabel;
class QLineEdit;
class QPushButton;

/// "记录档案" on the record page: the name the recorder's records are archived under, and
/// "读取新记录", which reads only the records the archive lacks. The name box stays empty
/// until the user gives a name; its grey text is the name used meanwhile. "报告…" prints a
/// recorder's records of a period from the archive.
class ArchiveGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ArchiveGroup(QWidget* parent = nullptr);

    QLabel* lblRecorderName() const { return lblRecorderName_; }
    QLineEdit* txtRecorderName() const { return txtRecorderName_; }
    QPushButton* cmdReadNew() const { return cmdReadNew_; }
    QPushButton* cmdReport() const { return cmdReport_; }
    /// Where the archive is, or why it is not.
    ElidedLabel* lblArchive() const { return lblArchive_; }

    /// The name typed, else the name shown in grey.
    QString recorderName() const;
    /// The name used while none is typed.
    void setDefaultName(const QString& name);

private:
    QLabel* lblRecorderName_;
    QLineEdit* txtRecorderName_;
    QPushButton* cmdReadNew_;
    QPushButton* cmdReport_;
    ElidedLabel* lblArchive_;
};
