#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

/// Asks the operator for the password of "admin" on the first start, when there is no
/// login.set and no installed initial password: typed twice, the two must agree, and an
/// empty password is refused. The dialog stays open until a good choice or Cancel.
class FirstPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstPasswordDialog(QWidget* parent = nullptr);

    /// Shows the dialog modally; the chosen password, or empty when cancelled.
    static std::optional<QString> Ask(QWidget* parent);

    /// The chosen password once the dialog was accepted.
    QString password() const;

    QLineEdit* txtNewPassword() const { return txtNewPassword_; }
    QLineEdit* txtConfirmPassword() const { return txtConfirmPassword_; }
    QLabel* lblProblem() const { return lblProblem_; }

public slots:
    /// OK: accepts a good choice, otherwise says why and stays open.
    void accept() override;

protected:
    /// The first window of a first start: it opens in the middle of the screen.
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* txtNewPassword_;
    QLineEdit* txtConfirmPassword_;
    QLabel* lblProblem_;
    bool centred_ = false;
};
