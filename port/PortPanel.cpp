#include "PortPanel.h"

#include "ElidedLabel.h"
#include "NetworkAddress.h"
#include "NetworkLine.h"
#include "PortDevicesDialog.h"
#include "PortRecovery.h"
#include "PortSettings.h"
#include "SerialPort.h"
#include "WidgetNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

PortPanel::PortPanel(PortSettings& settings, SerialPort& port, QWidget* parent)
    : QGroupBox(tr("串口设置"), parent),
      settings_(settings),
      port_(port),
      Combo1_(Named(new QComboBox, QStringLiteral("Combo1"))),
      Combo2_(Named(new QComboBox, QStringLiteral("Combo2"))),
      lblPortDevice_(Named(new ElidedLabel(Qt::ElideMiddle), QStringLiteral("lblPortDevice"))),
      lblPortProblem_(Named(new ElidedLabel(Qt::ElideRight), QStringLiteral("lblPortProblem"))),
      lblRateNote_(Named(new ElidedLabel(Qt::ElideRight), QStringLiteral("lblRateNote"))),
      chkWholeReply_(Named(new QCheckBox(tr("应答完整即结束")), QStringLiteral("chkWholeReply"))) {
    setObjectName(QStringLiteral("Frame5"));
    for (int i = 0; i < PortLists::kPortEntries; ++i)
        Combo1_->addItem(PortLists::PortEntry(i));
    Combo1_->setPlaceholderText(QStringLiteral("COM4"));
    Combo1_->setCurrentIndex(-1);
    Combo1_->setAccessibleName(tr("串口"));
    for (const qint32 rate : PortLists::kRates)
        Combo2_->addItem(QString::number(rate), rate);
    Combo2_->setPlaceholderText(QStringLiteral("19200"));
    Combo2_->setCurrentIndex(-1);
    auto* rateLabel = Named(new QLabel(tr("波特率")), QStringLiteral("Label5(2)"));
    Label(rateLabel, Combo2_);

    auto* open = Named(new QPushButton(tr("打开端口")), QStringLiteral("cmdOpenComm"));
    auto* close = Named(new QPushButton(tr("关闭端口")), QStringLiteral("cmdCloseComm"));
    auto* save = Named(new QPushButton(tr("保存")), QStringLiteral("cmdCom"));
    auto* devices = Named(new QPushButton(tr("设备…")), QStringLiteral("cmdPortDevices"));
    devices->setToolTip(tr("列出串口设备，为所选串口号指定设备（写入 ports.set）"));

    lblPortDevice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPortProblem_->setStyleSheet(QStringLiteral("color: #b00000;"));

    // Every row keeps its place whatever is shown: the reason a port did not open has a line
    // of its own that is there (empty) when all is well, so a message never moves a button.
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    grid->addWidget(Combo1_, 0, 0);
    grid->addWidget(lblPortDevice_, 0, 1, 1, 3);
    grid->addWidget(devices, 0, 4);
    grid->addWidget(rateLabel, 1, 0);
    grid->addWidget(Combo2_, 1, 1);
    chkWholeReply_->setToolTip(
        tr("收到完整应答（长度与校验正确）即结束本次通讯，原固定等待时间作为超时上限"));
    grid->addWidget(chkWholeReply_, 1, 2);
    // Beside the rate: behind the network it sets only the quiet times.
    grid->addWidget(lblRateNote_, 1, 3, 1, 2);
    grid->addWidget(open, 2, 0);
    grid->addWidget(close, 2, 1);
    grid->addWidget(save, 2, 2);
    grid->addWidget(lblPortProblem_, 3, 0, 1, 5);
    // The room left goes to the device's name, not to the buttons.
    grid->setColumnStretch(3, 1);

    connect(Combo1_, &QComboBox::activated, this,
            [this](int position) { settings_.portChosen(position); });
    connect(Combo1_, &QComboBox::currentIndexChanged, this, &PortPanel::showPortStatus);
    connect(open, &QPushButton::clicked, this,
            [this] { settings_.openClicked(chosenPort(), chosenRate()); });
    connect(close, &QPushButton::clicked, this, [this] { settings_.closeClicked(); });
    connect(save, &QPushButton::clicked, this,
            [this] { settings_.saveClicked(chosenPort(), chosenRate()); });
    connect(devices, &QPushButton::clicked, this, &PortPanel::portDevicesClicked);
    // However the box changes (a click, the keyboard, a screen reader's toggle), the option
    // follows; showPortStatus sets it to what the option already is, which changes nothing.
    connect(chkWholeReply_, &QCheckBox::toggled, this, [this](bool on) {
        if (on != settings_.endOnWholeReply()) settings_.setEndOnWholeReply(on);
    });
    settings_.setStatusListener([this] { showPortStatus(); });
}

std::optional<int> PortPanel::chosenPort() const {
    const int index = Combo1_->currentIndex();
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::optional<int> PortPanel::chosenRate() const {
    const int index = Combo2_->currentIndex();
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

void PortPanel::selectRate(qint32 rate) {
    Combo2_->setCurrentIndex(PortLists::RatePosition(rate).value_or(-1));
}

void PortPanel::selectPort(int portNumber) {
    const std::optional<int> position = PortLists::PortPosition(portNumber);
    Combo1_->setCurrentIndex(position.value_or(-1));
    if (position) settings_.portChosen(*position);
}

void PortPanel::setPortTable(std::function<std::vector<SerialDevice>()> lister,
                             std::function<void()> reload) {
    lister_ = std::move(lister);
    reload_ = std::move(reload);
}

int PortPanel::shownPort() const {
    // The chosen entry, or the port in use before a choice.
    const int chosen = Combo1_->currentIndex();
    return chosen >= 0 ? chosen + 1 : port_.portNumber();
}

QString PortPanel::shownDevice(int portNumber) const {
    // The port in use names the device it has open: that is where requests go.
    if (port_.isOpen() && port_.portNumber() == portNumber) return port_.openDevice();
    return port_.deviceFor(portNumber);
}

void PortPanel::portDevicesClicked() {
    const int portNumber = shownPort();
    const PortDevicesDialog::PortDevice current{shownDevice(portNumber),
                                                port_.isOpen() && port_.portNumber() == portNumber};
    PortDevicesDialog dialog(portNumber, current, settings_.programFolder(), lister_,
                             settings_.messages(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (reload_) reload_();
    settings_.portTableChanged(portNumber);
}

void PortPanel::showPortStatus() {
    const int portNumber = shownPort();
    const QString device = shownDevice(portNumber);
    const bool open = port_.isOpen() && port_.portNumber() == portNumber;
    const QString state = open ? tr("已打开") : tr("已关闭");
    chkWholeReply_->setChecked(settings_.endOnWholeReply());
    // The state stands in the text, where the user sees it, not only in the tip.
    lblPortDevice_->setFullText(tr("COM%1 → %2（%3）").arg(portNumber).arg(device, state));
    QString problem = open ? QString() : settings_.openProblemFor(portNumber, device);
    bool red = true;
    const PortRecovery& recovery = settings_.recovery();
    if (!recovery.notice().isEmpty()) {
        problem = recovery.notice();
        red = recovery.noticeIsProblem();
    }
    lblRateNote_->setFullText(NetworkAddress::Names(device)
                                  ? tr("网络端口：波特率只决定静默时间，连接时限 %1 秒")
                                        .arg(NetworkLine::kConnectLimitMs / 1000)
                                  : QString());
    lblPortProblem_->setStyleSheet(red ? QStringLiteral("color: #b00000;")
                                       : QStringLiteral("color: #006000;"));
    lblPortProblem_->setFullText(problem);
}
