/*
 * Shows the last command and its reply from a LinkStatus and offers a button beside them. The
 * constructor builds the widgets, copies the current texts and then follows the change signals, so
 * data flows only from the status to the boxes. The button is not connected here.
 */
#include "CommandPanel.h"

#include "LinkStatus.h"
#include "OwnBackground.h"
#include "WidgetNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CommandPanel::CommandPanel(LinkStatus& status, QWidget* parent)
    : QGroupBox(tr("命令状态"), parent),
      txtCommand_(Named(new QLineEdit, QStringLiteral("txtCommand"))),
      txtState_(Named(new QPlainTextEdit, QStringLiteral("txtState"))),
      cmdMonitor_(Named(new QPushButton(tr("通讯监视")), QStringLiteral("cmdMonitor"))) {
    setObjectName(QStringLiteral("Frame1"));
    auto* commandLabel = Named(new QLabel(tr("发送命令")), QStringLiteral("Label7(0)"));
    auto* stateLabel = Named(new QLabel(tr("响应命令")), QStringLiteral("Label7(1)"));
    Label(commandLabel, txtCommand_);
    Label(stateLabel, txtState_);

    // The hex texts are the program's record of the line; the user may select and copy them.
    txtCommand_->setReadOnly(true);
    txtState_->setReadOnly(true);
    txtState_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtState_->setFixedHeight(48);
    PaintOwnBackground(txtCommand_);
    PaintOwnBackground(txtState_);
    QFont mono(QStringLiteral("monospace"));
    // The hint picks a fixed-width substitute on systems with no family called "monospace".
    mono.setStyleHint(QFont::TypeWriter);
    txtCommand_->setFont(mono);
    txtState_->setFont(mono);

    // Installing the grid on the panel makes it the parent of the widgets added, which were
    // created without one.
    auto* grid = new QGridLayout(this);
    grid->addWidget(commandLabel, 0, 0);
    grid->addWidget(txtCommand_, 0, 1);
    grid->addWidget(stateLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(txtState_, 1, 1);
    grid->addWidget(cmdMonitor_, 0, 2);

    // The signals report only later changes, so the present texts have to be fetched once;
    // otherwise the boxes would stay empty until the next command.
    txtCommand_->setText(status.command());
    txtState_->setPlainText(status.state());
    connect(&status, &LinkStatus::commandChanged, txtCommand_, &QLineEdit::setText);
    connect(&status, &LinkStatus::stateChanged, txtState_, &QPlainTextEdit::setPlainText);
}
