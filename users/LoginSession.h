#pragma once

#include <QString>

#include <functional>
#include <optional>

class Messages;
class RememberedPassword;
struct Message;
struct ProgramValues;

/// What the login window does, apart from its boxes: the start-up that makes sure the user
/// files exist, reads the remembered login and loads the user table, and the login attempt.
class LoginSession {
public:
    /// Asks the operator for the password of "admin" when login.set is missing and no
    /// initial password is installed; empty when the operator cancels.
    using ChooseAdminPassword = std::function<std::optional<QString>()>;
    /// Runs the main window's start-up and shows it; false, with why in words, when that
    /// start-up failed and the main window did not come up.
    using OpenMainWindow = std::function<bool(QString* why)>;

    /// The texts start-up puts into txtUserName and txtPassword.
    struct Prefill {
        QString userName;
        QString password;
    };

    LoginSession(QString programFolder, ProgramValues& values, Messages& messages,
                 RememberedPassword& remembered);

    /// Start-up: creates login.set when it is missing (admin with the installed initial
    /// password, else with the one the operator chooses), creates startlogin.set when it is
    /// missing, reads the remembered login and loads the user table. A file that cannot be
    /// created or read is reported and start-up goes on. A remembered password that cannot
    /// be opened leaves only the name filled in, and says why. Once login.set exists, the
    /// initial password is taken out of install.set, or the start says it is still there. Empty
    /// only when the operator cancelled choosing the first password: login.set is still missing,
    /// the program ends.
    std::optional<Prefill> start(const ChooseAdminPassword& chooseAdminPassword);

    /// One login attempt with the typed texts. Every entry whose name and password match
    /// sets CurrentUser and, with remember, appends a line to startlogin.set; then the main
    /// window is opened. True when it came up; otherwise the reason has been shown and
    /// CurrentUser is empty. A login.set that could not be read is read again first; when
    /// it still cannot be, the message names it.
    bool attempt(const QString& userName, const QString& password, bool remember,
                 const OpenMainWindow& openMainWindow);

    /// "用户名不能为空!"
    static Message EmptyNameMessage();
    /// "用户名或密码错误!"
    static Message WrongLoginMessage();
    /// " 登录失败，请检查您是否有此权限或与系统管理员联系！"
    static Message LoginFailedMessage();
    /// login.set cannot be read: the file named, with the reason.
    static Message UnreadableUserTableMessage(const QString& path, const QString& why);

private:
    void failLogin(const QString& why);

    QString programFolder_;
    ProgramValues& values_;
    Messages& messages_;
    RememberedPassword& remembered_;
    bool userTableRead_ = false;
};
