/*
 * Shows the login form and passes what is typed to a LoginSession, which decides on it. The owner
 * calls start before showing the window, to fill the fields or learn that there is nothing to go
 * on with. The Login button and Enter both end in cmdOK_Click, which hides the window and emits
 * loggedIn after a success. Closing the window before that emits cancelled, so the owner can wait
 * for one of the two signals. Two flags keep attempts from overlapping and a finished login from
 * being cancelled.
 */
#include "LoginWindow.h"

#include "FirstPasswordDialog.h"
#include "ProgramIcon.h"
#include "WidgetNames.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The client area, 6255 x 3555 twips at 15 twips a pixel.
constexpr int kClientWidth = 417;
// In pixels, 6255 / 15 = 417 wide and 3555 / 15 = 237 high.
constexpr int kClientHeight = 237;

// Qt has separate codes for the main Enter key and the one on the number pad; both count.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

QFrame* Panel(const QString& name, QWidget* parent, QFrame::Shape shape) {
    auto* panel = Named(new QFrame(parent), name);
    panel->setFrameShape(shape);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Window);
    return panel;
}

}  // namespace

LoginWindow::LoginWindow(const QString& programFolder, ProgramValues& values, Messages& messages,
                         RememberedPassword& remembered,
                         LoginSession::OpenMainWindow openMainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      session_(programFolder, values, messages, remembered),
      openMainWindow_(std::move(openMainWindow)) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(tr("Login"));
    setWindowIcon(ProgramIcon());
    setFixedSize(kClientWidth, kClientHeight);
    // The default way to ask for a first password. It can be replaced through
    // setAdminPasswordChooser, but only before start, which is where it is used.
    chooseAdminPassword_ = [this] { return FirstPasswordDialog::Ask(this); };

    QFrame* Picture3 = Panel(QStringLiteral("Picture3"), this, QFrame::NoFrame);
    Label1_ =
        Named(new QLabel(tr("PX7735 temperature acquisition software")), QStringLiteral("Label1"));
    QFont title;
    title.setFamilies({QStringLiteral("黑体")});
    title.setPointSize(15);
    title.setBold(true);
    Label1_->setFont(title);
    Label1_->setAlignment(Qt::AlignCenter);
    // The title is wider than the window at 15 pt; it wraps rather than losing its ends.
    Label1_->setWordWrap(true);

    QFrame* Picture1 = Panel(QStringLiteral("Picture1"), Picture3, QFrame::Panel);
    auto* lblUserName = Named(new QLabel(tr("User Name(&U):")), QStringLiteral("lblLabels(0)"));
    auto* lblPassword = Named(new QLabel(tr("PassWord(&P):")), QStringLiteral("lblLabels(1)"));
    txtUserName_ = Named(new QLineEdit, QStringLiteral("txtUserName"));
    txtPassword_ = Named(new QLineEdit, QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    // One "*" for every character, whatever the style's own password character is.
    txtPassword_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Label(lblUserName, txtUserName_);
    Label(lblPassword, txtPassword_);
    Check1_ = Named(new QCheckBox(tr("Remember username and password")), QStringLiteral("Check1"));
    cmdOK_ = Named(new QPushButton(tr("Login")), QStringLiteral("cmdOK"));
    cmdCancel_ = Named(new QPushButton(tr("Cancle")), QStringLiteral("cmdCancel"));
    // Enter presses a button only while that button has the focus; there is no default
    // button, so Enter in the name box is left to move on to the password box.
    cmdOK_->setAutoDefault(true);
    cmdCancel_->setAutoDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(lblUserName, 0, 0);
    fields->addWidget(txtUserName_, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtPassword_, 1, 1);
    fields->addWidget(Check1_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* inner = new QVBoxLayout(Picture1);
    inner->addLayout(fields);
    inner->addLayout(buttons);

    auto* outer = new QVBoxLayout(Picture3);
    outer->addWidget(Label1_);
    outer->addWidget(Picture1, 1);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(Picture3);

    // Each call puts the second widget after the first, so the chain has to be built from front to
    // back. It comes after the layouts because setTabOrder needs both widgets in the same window.
    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, Check1_);
    setTabOrder(Check1_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    // The filter lets this window see a key before the text box handles it.
    txtUserName_->installEventFilter(this);
    txtPassword_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, &LoginWindow::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &LoginWindow::cmdCancel_Click);
}

void LoginWindow::setAdminPasswordChooser(LoginSession::ChooseAdminPassword choose) {
    chooseAdminPassword_ = std::move(choose);
}

// False means the session gave nothing to begin with, and the window should not be shown;
// RunCompanion then ends the program.
bool LoginWindow::start() {
    const std::optional<LoginSession::Prefill> prefill = session_.start(chooseAdminPassword_);
    if (!prefill) return false;
    txtUserName_->setText(prefill->userName);
    txtPassword_->setText(prefill->password);
    return true;
}

void LoginWindow::cmdOK_Click() {
    // A message box of an attempt runs its own event loop; a second attempt waits its turn.
    if (attempting_ || loggedIn_) return;
    // Set for the whole attempt, so a click or Enter that arrives through a nested event loop is
    // dropped, not queued.
    attempting_ = true;
    const bool ok = session_.attempt(txtUserName_->text(), txtPassword_->text(),
                                     Check1_->isChecked(), openMainWindow_);
    attempting_ = false;
    if (!ok) return;
    // Set before the window is hidden and the signal sent, so a close from here on no longer
    // counts as a cancel.
    loggedIn_ = true;
    hide();
    // Sent last, because a receiver may dispose of the window: RunCompanion answers with
    // deleteLater.
    emit loggedIn();
}

// Goes through closeEvent, so this button and the title bar's close button cancel in the same way.
void LoginWindow::cmdCancel_Click() {
    close();
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter is taken here, not left to propagate, so the window never sees it twice.
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == txtUserName_) {
            // With the Tab reason a line edit selects its text, so typing replaces a password
            // filled in from the last login.
            txtPassword_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == txtPassword_) {
            cmdOK_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LoginWindow::keyPressEvent(QKeyEvent* event) {
    // Enter on the window itself logs in only while no control holds the focus.
    QWidget* focus = QApplication::focusWidget();
    // A focused button handles Enter itself. The check box does not, so its Enter can arrive here
    // and must not start a login.
    if (IsEnter(event) && (focus == nullptr || focus == this)) {
        cmdOK_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LoginWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing centres the window; later ones keep the place the user gave it.
    if (centred_) return;
    centred_ = true;
    CentreOnScreen(*this);
}

void LoginWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // RunCompanion quits the program on cancelled, so a close after a successful login must stay
    // silent.
    if (!loggedIn_) emit cancelled();
}
