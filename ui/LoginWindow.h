#pragma once

#include "LoginSession.h"

#include <QWidget>

class Messages;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RememberedPassword;
struct ProgramValues;

/// frmLogin, the first window of the program. start() makes sure the user files exist,
/// pre-fills the remembered login and loads the user table; a successful login runs the
/// main-window opener, then hides this window and emits loggedIn(). Cancel or closing the
/// window emits cancelled(); as the only window open, closing it also ends the program.
class LoginWindow : public QWidget {
    Q_OBJECT
public:
    LoginWindow(const QString& programFolder, ProgramValues& values, Messages& messages,
                RememberedPassword& remembered, LoginSession::OpenMainWindow openMainWindow,
                QWidget* parent = nullptr);

    /// Replaces the dialog that asks for the first password of "admin" (tests answer it).
    void setAdminPasswordChooser(LoginSession::ChooseAdminPassword choose);

    /// The window's Load: call it once before show(). False when the operator cancelled
    /// choosing the first password; the program should end then.
    bool start();

    QLineEdit* txtUserName() const { return txtUserName_; }
    QLineEdit* txtPassword() const { return txtPassword_; }
    QCheckBox* Check1() const { return Check1_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

signals:
    /// The main window came up and this window has hidden itself.
    void loggedIn();
    /// The window was closed without a login; the program ends.
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    LoginSession session_;
    LoginSession::OpenMainWindow openMainWindow_;
    LoginSession::ChooseAdminPassword chooseAdminPassword_;
    QLabel* Label1_;
    QLineEdit* txtUserName_;
    QLineEdit* txtPassword_;
    QCheckBox* Check1_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    bool attempting_ = false;
    bool loggedIn_ = false;
    bool centred_ = false;
};
