#include "PortDevicesDialog.h"

#include "Messages.h"
#include "NetworkAddress.h"
#include "PortTableFile.h"
#include "PortTexts.h"
#include "WidgetNames.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

/// A device named by a path must be there; a bare name (COM3) is the lister's word.
bool IsPresent(const SerialDevice& device) {
    const QFileInfo info(device.device);
    return !info.isAbsolute() || info.exists();
}

/// Two names of one device: the same text, or links that lead to the same device file.
bool SameDevice(const SerialDevice& listed, const QString& device) {
    if (listed.device == device || listed.stableName == device) return true;
    const QString target = QFileInfo(device).canonicalFilePath();
    return !target.isEmpty() && QFileInfo(listed.device).canonicalFilePath() == target;
}

constexpr int kColumns = 6;

}  // namespace

PortDevicesDialog::PortDevicesDialog(int portNumber, PortDevice current, QString programFolder,
                                     Lister lister, Messages& messages, QWidget* parent)
    : QDialog(parent),
      portNumber_(portNumber),
      current_(std::move(current)),
      programFolder_(std::move(programFolder)),
      lister_(std::move(lister)),
      messages_(messages),
      table_(Named(new QTableWidget(0, kColumns), QStringLiteral("tblPortDevices"))),
      lblNoDevices_(Named(new QLabel(tr("没有找到串口设备。")), QStringLiteral("lblNoDevices"))),
      cmdAssignPort_(Named(new QPushButton(tr("指定给 COM%1").arg(portNumber)),
                           QStringLiteral("cmdAssignPort"))),
      txtNetworkPort_(Named(new QLineEdit, QStringLiteral("txtNetworkPort"))),
      cmdAssignNetwork_(Named(new QPushButton(tr("网络端口指定给 COM%1").arg(portNumber)),
                              QStringLiteral("cmdAssignNetwork"))) {
    setObjectName(QStringLiteral("frmPortDevices"));
    setWindowTitle(tr("串口设备"));
    table_->setHorizontalHeaderLabels({QStringLiteral("COM%1").arg(portNumber), tr("设备"),
                                       tr("描述"), tr("制造商"), tr("序列号"),
                                       tr("固定名称（by-id）")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    // A long device path keeps its start and its end on one line.
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    // The chosen row keeps the colours of a focused list when the focus moves to a button,
    // so it stays readable while the user decides.
    QPalette palette = table_->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    table_->setPalette(palette);

    auto* refreshButton = Named(new QPushButton(tr("刷新")), QStringLiteral("cmdRefreshPorts"));
    auto* cancel = Named(new QPushButton(tr("取消")), QStringLiteral("cmdCancelPorts"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refreshButton);
    buttons->addStretch();
    buttons->addWidget(cmdAssignPort_);
    buttons->addWidget(cancel);
    // Return gives the port the chosen row, which is the device in use when the dialog opens.
    cmdAssignPort_->setDefault(true);
    // A recorder behind a serial device server or a Modbus TCP gateway has no device to list:
    // its address is typed here.
    txtNetworkPort_->setPlaceholderText(
        tr("tcp://192.168.1.20:4001（串口服务器）或 mbtcp://192.168.1.20:502（Modbus TCP 网关）"));
    if (NetworkAddress::Names(current_.device)) txtNetworkPort_->setText(current_.device);
    auto* networkLabel = Named(new QLabel(tr("网络…")), QStringLiteral("lblNetworkPort"));
    networkLabel->setBuddy(txtNetworkPort_);
    auto* network = new QHBoxLayout;
    network->addWidget(networkLabel);
    network->addWidget(txtNetworkPort_, 1);
    network->addWidget(cmdAssignNetwork_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblNoDevices_);
    column->addWidget(table_, 1);
    column->addLayout(network);
    column->addLayout(buttons);
    resize(720, 300);

    connect(refreshButton, &QPushButton::clicked, this, &PortDevicesDialog::refresh);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAssignPort_, &QPushButton::clicked, this, &PortDevicesDialog::assignClicked);
    connect(cmdAssignNetwork_, &QPushButton::clicked, this,
            &PortDevicesDialog::assignNetworkClicked);
    connect(txtNetworkPort_, &QLineEdit::returnPressed, this,
            &PortDevicesDialog::assignNetworkClicked);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdAssignPort_->setEnabled(!table_->selectedItems().isEmpty()); });
    refresh();
}

void PortDevicesDialog::refresh() {
    offered_.clear();
    currentRow_ = -1;
    for (const SerialDevice& device : lister_ ? lister_() : std::vector<SerialDevice>{}) {
        if (!IsPresent(device)) continue;
        if (currentRow_ < 0 && !current_.device.isEmpty() && SameDevice(device, current_.device))
            currentRow_ = int(offered_.size());
        offered_.push_back(device);
    }
    // Not in the system's list, but there: it heads the list, so the user sees what is in use.
    if (currentRow_ < 0 && !current_.device.isEmpty()) {
        const SerialDevice device{current_.device, {}, {}, {}, {}};
        if (IsPresent(device)) {
            offered_.insert(offered_.begin(), device);
            currentRow_ = 0;
        }
    }
    table_->setRowCount(int(offered_.size()));
    for (int row = 0; row < int(offered_.size()); ++row) {
        const SerialDevice& device = offered_[row];
        const QString use = row != currentRow_ ? QString()
                            : current_.open    ? tr("正在使用")
                                               : tr("当前设定");
        const QString cells[kColumns] = {use,
                                         device.device,
                                         device.description,
                                         device.manufacturer,
                                         device.serialNumber,
                                         device.stableName};
        for (int column = 0; column < kColumns; ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
    lblNoDevices_->setVisible(offered_.empty());
    table_->clearSelection();
    cmdAssignPort_->setEnabled(false);
    // The device in use starts chosen, so the dialog opens on what the port has now.
    if (currentRow_ >= 0) table_->selectRow(currentRow_);
}

void PortDevicesDialog::keyPressEvent(QKeyEvent* event) {
    // Return in the address box gives the port that address (its own handler); the dialog's
    // default button, the chosen row, must not follow it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && txtNetworkPort_->hasFocus()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PortDevicesDialog::assignClicked() {
    const int row = table_->currentRow();
    if (row < 0 || row >= int(offered_.size()) || table_->selectedItems().isEmpty()) return;
    const SerialDevice device = offered_[row];
    if (!IsPresent(device)) {
        messages_.show({tr("设备 %1 已不在，未写入 ports.set。").arg(device.device),
                        tr("System Information"), Message::Icon::Exclamation});
        refresh();
        return;
    }
    QString why;
    if (!PortTableFile::SetDevice(programFolder_, portNumber_, device.nameToKeep(), &why)) {
        messages_.show({tr("COM%1 的设备未能保存：%2").arg(portNumber_).arg(why),
                        tr("System Information"), Message::Icon::Critical});
        return;
    }
    written_ = device.nameToKeep();
    accept();
}

void PortDevicesDialog::assignNetworkClicked() {
    const QString address = txtNetworkPort_->text().trimmed();
    if (AddressProblem refused; !NetworkAddress::Parse(address, &refused)) {
        messages_.show({AddressProblemText(refused), tr("System Information"),
                        Message::Icon::Exclamation});
        return;
    }
    QString why;
    if (!PortTableFile::SetDevice(programFolder_, portNumber_, address, &why)) {
        messages_.show({tr("COM%1 的设备未能保存：%2").arg(portNumber_).arg(why),
                        tr("System Information"), Message::Icon::Critical});
        return;
    }
    written_ = address;
    accept();
}
