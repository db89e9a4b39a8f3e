/*
 * Takes the program from its stored user files to a logged-in user. start() comes first: it
 * creates missing files, clears the initial password, recovers a remembered login for the boxes
 * and loads the user table, gathering problems into one message at the end. attempt() then checks
 * a typed name and password against that table, sets CurrentUser in the shared program values and
 * opens the main window. Every path of attempt() that returns false leaves CurrentUser empty.
 */
#include "LoginSession.h"

#include "InstallSettings.h"
#include "Messages.h"
#include "PasswordHash.h"
#include "ProgramValues.h"
#include "RememberedPassword.h"
#include "UserFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(LoginSession)
};

QString ErrorTitle() {
    return Texts::tr("系统出错提示");
}

QString NoticeTitle() {
    return Texts::tr("提示");
}

}  // namespace

LoginSession::LoginSession(QString programFolder, ProgramValues& values, Messages& messages,
                           RememberedPassword& remembered)
    : programFolder_(std::move(programFolder)),
      values_(values),
      messages_(messages),
      remembered_(remembered) {}

Message LoginSession::EmptyNameMessage() {
    return {Texts::tr("用户名不能为空!"), ErrorTitle(), Message::Icon::Warning};
}

Message LoginSession::WrongLoginMessage() {
    return {Texts::tr("用户名或密码错误!"), ErrorTitle(), Message::Icon::Warning};
}

Message LoginSession::LoginFailedMessage() {
    return {Texts::tr(" 登录失败，请检查您是否有此权限或与系统管理员联系！"), NoticeTitle(),
            Message::Icon::Warning};
}

Message LoginSession::UnreadableUserTableMessage(const QString& path, const QString& why) {
    return {Texts::tr("无法读取用户文件 %1，无法核对用户名和密码。\n%2").arg(path, why),
            ErrorTitle(), Message::Icon::Warning};
}

std::optional<LoginSession::Prefill> LoginSession::start(
    const ChooseAdminPassword& chooseAdminPassword) {
    QStringList problems;
    // Clearing after showing lets start() report twice without repeating a problem: before the
    // password question and at the end.
    const auto report = [&] {
        if (problems.isEmpty()) return;
        messages_.show({problems.join(QLatin1Char('\n')), NoticeTitle(), Message::Icon::Warning});
        problems.clear();
    };

    const QString loginPath = UserFiles::LoginFilePath(programFolder_);
    if (!QFileInfo::exists(loginPath)) {
        std::optional<QString> password =
            InstallSettings::Read(programFolder_, &problems).InitialPassword;
        if (!password) {
            // Say first what is wrong with install.set, so the question makes sense.
            report();
            password = chooseAdminPassword ? chooseAdminPassword() : std::nullopt;
            // The one way start() returns no prefill: no password was chosen, and no file has been
            // created yet.
            if (!password) return std::nullopt;
        }
        const std::optional<QString> field = PasswordHash::Hash(*password);
        QString why;
        if (!field) {
            // This does not end the start. login.set stays missing, so the removal below is
            // skipped and the next start can use the password in install.set again.
            problems << Texts::tr("无法计算 admin 的密码散列，login.set 未创建。");
        } else if (!UserFiles::CreateLoginFile(programFolder_, QStringLiteral("admin"), *field,
                                               &why)) {
            problems << why;
        }
    }

    // Once login.set holds the first account's hash, the clear initial password has done
    // its work; while it cannot be taken out, every start says so.
    if (QFileInfo::exists(loginPath)) {
        QString why;
        if (!InstallSettings::RemoveInitialPassword(programFolder_, &why)) {
            problems << Texts::tr(
                            "install.set 中的初始密码仍是明文，请删除其中的 "
                            "InitialPassword 一行（无法自动删除：%1）。")
                            .arg(why);
        }
    }

    // Stays true when the file is already there; after a failed creation it is false and the
    // remembered login is not read.
    bool startLoginReady = true;
    if (!QFileInfo::exists(UserFiles::StartLoginFilePath(programFolder_))) {
        QString why;
        startLoginReady = UserFiles::CreateStartLoginFile(programFolder_, &why);
        if (!startLoginReady) problems << why;
    }

    Prefill prefill;
    if (startLoginReady) {
        if (const auto pair = UserFiles::ReadRememberedLogin(programFolder_, &problems)) {
            QString why;
            if (const auto password = remembered_.recover(pair->password, &why)) {
                prefill = {pair->userName, *password};
            } else {
                // The name is still the one remembered; only the password must be typed.
                prefill.userName = pair->userName;
                problems << Texts::tr("记住的密码未填入：%1").arg(why);
            }
        }
    }

    // Loaded after the first account may have been created, so a new admin can log in at once.
    // attempt() relies on the stored result.
    userTableRead_ = UserFiles::LoadUserTable(programFolder_, values_, &problems);
    report();
    return prefill;
}

bool LoginSession::attempt(const QString& userName, const QString& password, bool remember,
                           const OpenMainWindow& openMainWindow) {
    values_.CurrentUser.clear();
    if (userName.isEmpty()) {
        messages_.show(EmptyNameMessage());
        return false;
    }

    // Without the user table no name can match; saying so beats "用户名或密码错误!".
    if (!userTableRead_) {
        // Each attempt reads the table again until one succeeds, so a repaired login.set needs no
        // restart.
        QStringList problems;
        userTableRead_ = UserFiles::LoadUserTable(programFolder_, values_, &problems);
        if (!userTableRead_) {
            messages_.show(UnreadableUserTableMessage(UserFiles::LoginFilePath(programFolder_),
                                                      problems.join(QLatin1Char('\n'))));
            return false;
        }
    }

    // Names and passwords are paired by index, and the shorter list bounds the loop so neither is
    // read past its end: four names and three passwords give three entries.
    const int entries = std::min<int>(static_cast<int>(values_.UserNames.size()),
                                      static_cast<int>(values_.Passwords.size()));
    for (int i = 0; i < entries; ++i) {
        // The name is compared first, so only the typed user's entries cost a hash.
        if (values_.UserNames[i] != userName) continue;
        // On a mismatch the search goes on, so a second entry with the same name is still tried.
        if (!PasswordHash::Matches(password, values_.Passwords[i])) continue;
        values_.CurrentUser = values_.UserNames[i];
        if (remember) {
            QString why;
            const std::optional<QString> field = remembered_.protect(password, &why);
            // A failed protect() skips the append, and the reason goes to failLogin() through why.
            // A login that cannot be remembered as asked is refused, even though the password
            // matched.
            if (!field || !UserFiles::AppendRememberedLogin(programFolder_,
                                                            {values_.UserNames[i], *field}, &why)) {
                failLogin(why);
                return false;
            }
        }
    }

    if (values_.CurrentUser.isEmpty()) {
        messages_.show(WrongLoginMessage());
        return false;
    }
    QString why;
    if (!openMainWindow || !openMainWindow(&why)) {
        failLogin(why);
        return false;
    }
    return true;
}

void LoginSession::failLogin(const QString& why) {
    values_.CurrentUser.clear();
    messages_.show(LoginFailedMessage());
    // Without an openMainWindow handler why is empty, and the general message stands alone.
    if (!why.isEmpty()) messages_.show({why, NoticeTitle(), Message::Icon::Warning});
}
