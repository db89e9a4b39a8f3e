/*
 * Asks for the administrator's password twice and hands it back once both entries agree. Ask runs
 * the dialog modally, and OK goes through accept, which either closes it or shows a problem in red
 * and leaves it open. Cancel and the close button give no password, so the caller can tell a
 * refusal from a choice.
 */
#include "FirstPasswordDialog.h"

#include "ProgramIcon.h"
#include "WidgetNames.h"
#include "WindowPlacement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FirstPasswordDialog::FirstPasswordDialog(QWidget* parent)
    : QDialog(parent),
      txtNewPassword_(Named(new QLineEdit, QStringLiteral("txtNewPassword"))),
      txtConfirmPassword_(Named(new QLineEdit, QStringLiteral("txtConfirmPassword"))),
      lblProblem_(Named(new QLabel, QStringLiteral("lblProblem"))) {
    setObjectName(QStringLiteral("frmFirstPassword"));
    setWindowTitle(tr("设定管理员密码"));
    setWindowIcon(ProgramIcon());
    // CustomizeWindowHint drops the default title bar buttons, leaving the title and the close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* intro =
        new QLabel(tr("还没有用户文件 login.set，也没有安装初始密码。\n"
                      "请为用户“admin”设定登录密码："));
    txtNewPassword_->setEchoMode(QLineEdit::Password);
    txtConfirmPassword_->setEchoMode(QLineEdit::Password);
    auto* lblNew = new QLabel(tr("密码(&P):"));
    auto* lblConfirm = new QLabel(tr("再输一次(&A):"));
    Label(lblNew, txtNewPassword_);
    Label(lblConfirm, txtConfirmPassword_);
    QPalette warning = lblProblem_->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    lblProblem_->setPalette(warning);
    // Keeps one line free for a problem text, because the size fixed below is worked out while the
    // label is still empty.
    lblProblem_->setMinimumHeight(lblProblem_->fontMetrics().height());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstPasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FirstPasswordDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(lblNew, txtNewPassword_);
    form->addRow(lblConfirm, txtConfirmPassword_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(lblProblem_);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

std::optional<QString> FirstPasswordDialog::Ask(QWidget* parent) {
    FirstPasswordDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The text is copied out before the dialog and its fields are destroyed on return.
    return dialog.password();
}

void FirstPasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; centring only the first time leaves it where the
    // operator moved it.
    if (centred_) return;
    centred_ = true;
    CentreOnScreen(*this);
}

QString FirstPasswordDialog::password() const {
    return txtNewPassword_->text();
}

void FirstPasswordDialog::accept() {
    if (txtNewPassword_->text().isEmpty()) {
        lblProblem_->setText(tr("密码不能为空。"));
        txtNewPassword_->setFocus();
        return;
    }
    // Compared exactly, so "Kiln1" and "kiln1" differ. Both fields are cleared because hidden
    // characters do not show which entry was mistyped.
    if (txtNewPassword_->text() != txtConfirmPassword_->text()) {
        lblProblem_->setText(tr("两次输入的密码不一致，请重新输入。"));
        txtNewPassword_->clear();
        txtConfirmPassword_->clear();
        txtNewPassword_->setFocus();
        return;
    }
    QDialog::accept();
}
